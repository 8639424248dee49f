#pragma once
// The application fixture with the ways into the hangar and the shop (taps on the real
// buttons) and a finger drag for the shop's list.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/menus/HangarScreen.h"
#include "game/menus/ShopScreen.h"
#include "game/session/Session.h"
#include "game/shell/RootScreen.h"
#include "tests/support/AppFixture.h"

class MenusFixture : public AppFixture {
  protected:
    static constexpr int kSecond = 60;  // frames

    // Title menu start -> hangar.
    void openHangar(int width = 480, int height = 720) {
        launch(width, height);
        tapWidget("Button_Start");
        ASSERT_NE(hangar(), nullptr) << "the title's start button did not open the hangar";
    }
    // Hangar start -> shop (with the plane the hangar opens on).
    void openShop() {
        openHangar();
        tapWidget("Button_GameStart");
        ASSERT_NE(shop(), nullptr) << "the hangar's start button did not open the shop";
        step(kSecond / 2);  // the lives slide in
    }

    HangarScreen* hangar() const { return dynamic_cast<HangarScreen*>(screen()); }
    ShopScreen* shop() const { return dynamic_cast<ShopScreen*>(screen()); }
    ScreenState state() const { return root()->currentState; }
    int coins() const { return Session::shared()->coinBalance; }

    // Visible with every ancestor, and enabled when it is a widget: what a player can press.
    bool shown(const std::string& name) const {
        engine::Node* n = widget(name);
        if (!n) return false;
        for (engine::Node* p = n; p; p = p->getParent())
            if (!p->isVisible()) return false;
        auto* w = dynamic_cast<engine::ui::Widget*>(n);
        return !w || w->isEnabled();
    }
    std::string digits(const std::string& name) const {
        auto* label = dynamic_cast<engine::ui::AtlasLabel*>(widget(name));
        return label ? label->getStringValue() : "<no " + name + ">";
    }
    // The coin balance as the screen shows it.
    std::string coinsShown() const {
        auto* label = dynamic_cast<engine::ui::Label*>(widget("Label_StartNum"));
        return label ? label->getText() : "<no Label_StartNum>";
    }
    static std::string picture(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->sourcePath() : "";
    }

    // A finger from `from` to `to` in `moves` even steps, held still, then lifted; the list
    // then settles.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 10) {
        auto* touches = engine::Director::shared()->getTouchDispatcher();
        touches->touchesBegan(1, from);
        step();
        for (int i = 1; i <= moves; ++i) {
            float t = float(i) / float(moves);
            touches->touchesMoved(1, from + (to - from) * t);
            step();
        }
        touches->touchesMoved(1, to);  // still: no glide after the release
        step();
        touches->touchesEnded(1, to);
        step(kSecond);
    }
};
