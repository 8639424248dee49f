#pragma once
// The battle fixture with what the display, power-up and result tests share: the buttons'
// places on the screen, pickups dropped onto the plane, the plane's attached guns.
#include "game/profile/ScreenMetrics.h"
#include "game/units/Pickup.h"
#include "game/units/PickupType.h"
#include "tests/game/battle/BattleFixture.h"

class ScreenFixture : public BattleFixture {
  protected:
    // A point of the design space on the screen (the battle places by sx and sy).
    static engine::Vec2 onScreen(float x, float y) {
        const ScreenMetrics* m = ScreenMetrics::shared();
        return {x * m->sx, y * m->sy};
    }
    void tapBomb() { tap(onScreen(50, 250)); }
    void tapSpeed() { tap(onScreen(50, 400)); }
    void tapPause() { tap(onScreen(600, 910)); }

    // A pickup of kind dropped onto the plane; the pickup pass takes it in the next frame.
    void pickUp(int kind) {
        ASSERT_NE(plane(), nullptr);
        Pickup* item = Pickup::create(PickupType::ofKind(kind, 0, 0, 0));
        ASSERT_NE(item, nullptr);
        item->stopAllActions();
        item->setPosition(plane()->getPosition());
        battle()->addChild(item);
        units()->pickups->addObject(item);
        step();
    }
    // Launchers now attached to the plane.
    int attachedGuns() const {
        int n = 0;
        for (int tag : plane()->launcherTags)
            if (plane()->getChildByTag(tag)) ++n;
        return n;
    }
};
