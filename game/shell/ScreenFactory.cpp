#include "game/shell/ScreenFactory.h"

#include "game/shell/GameMain.h"
#include "game/shell/GameMenu.h"

engine::Node* buildScreen(int state) {
    switch (state) {
        case 1:
            return GameMenu::create();
        default:
            return nullptr;
    }
}

void finishScreen(int state, engine::Node* screen) {
    switch (state) {
        case 1:
            static_cast<GameMenu*>(screen)->GameMenuUI();
            break;
        default:
            break;
    }
}

void shopTimeShow(GameMain*, int) {}
void shopAddLife(GameMain*) {}
