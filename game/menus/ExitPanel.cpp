/*
 * Shows a modal-style question with a yes and a no button over a parent node. showOn attaches the
 * panel and then builds its contents, and the two button handlers end the application or close the
 * panel. The panel belongs to its parent, so closing means removing it from there.
 */
#include "game/menus/ExitPanel.h"

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "game/content/ScreenLayer.h"
#include "game/content/TextDictionary.h"
#include "game/profile/PlatformBridge.h"
#include "game/session/Session.h"

namespace {
constexpr const char* kLayoutFile = "Game_Exit.json";
constexpr int kClickSound = 10;
}  // namespace

ExitPanel* ExitPanel::showOn(engine::Node* parent, const TextDictionary& texts) {
    if (!parent) return nullptr;
    ExitPanel* panel = create();
    parent->addChild(panel, kZOrder, kTag);
    panel->build(texts);
    return panel;
}

void ExitPanel::build(const TextDictionary& texts) {
    ScreenLayer ui = addScreenLayer(this, kLayoutFile, 0, false);
    namespace eui = engine::ui;
    if (auto* question = eui::findWidgetAs<eui::Label>(ui.root, "Label_ExitQuestion"))
        question->setText(texts.getTextForKey("exit_question"));
    const std::pair<const char*, const char*> buttons[] = {{"Button_ExitYes", "exit_yes"},
                                                           {"Button_ExitNo", "exit_no"}};
    for (const auto& [name, key] : buttons)
        if (auto* button = eui::findWidgetAs<eui::Button>(ui.root, name)) {
            button->setTitleText(texts.getTextForKey(key));
            // Both names come from the same array, so comparing pointers is enough to tell the
            // first pair from the second.
            button->addTouchEventListener(
                this, name == buttons[0].first ? &ExitPanel::yesEvent : &ExitPanel::noEvent);
        }
    addFocusRing(this, ui.root, "Button_ExitYes");
}

void ExitPanel::close() {
    // close runs inside a callback of the panel's own button, and removal may drop the parent's
    // last reference. The extra reference, released later by the autorelease pool, keeps the panel
    // alive until the handler has returned.
    retain();
    autorelease();
    removeFromParent(true);
}

void ExitPanel::yesEvent(engine::Ref*, engine::ui::TouchPhase type) {
    // Other touch phases are ignored, so one tap acts once, on release.
    if (type != engine::ui::TouchPhase::Ended) return;
    Session::shared()->playSoundEffect(kClickSound);
    // When the platform does not allow exiting, yes only closes the panel, just as no does.
    if (PlatformBridge::shared()->mayExit()) {
        engine::Director::shared()->end();
        return;
    }
    close();
}

void ExitPanel::noEvent(engine::Ref*, engine::ui::TouchPhase type) {
    if (type != engine::ui::TouchPhase::Ended) return;
    Session::shared()->playSoundEffect(kClickSound);
    close();
}
