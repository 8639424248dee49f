// Touches on the battle: the finger steers the plane by its movement, one to one (keys and
// controllers steer through the same steerBy).
#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Touch.h"
#include "game/battle/BattleScreen.h"
#include "game/session/Session.h"
#include "game/units/Ship.h"

namespace {

// The support units sway a little on every move: out and back, ending where they began.
constexpr float kSwaySeconds = 0.1f;
constexpr float kSwayStep = 5;
struct SupportSway {
    int tag;
    engine::Vec2 out;
};
constexpr SupportSway kSupportSways[] = {
    {Ship::kLeftSupportTag, {-kSwayStep, kSwayStep}},
    {Ship::kRightSupportTag, {kSwayStep, kSwayStep}},
};

}  // namespace

bool BattleScreen::touchBegan(engine::Touch* touch) {
    (void)touch;
    return !modal && Session::shared()->isBattleRunning();
}

void BattleScreen::touchMoved(engine::Touch* touch) {
    if (touch) steerBy(touch->getDelta());
}

void BattleScreen::steerBy(engine::Vec2 delta) {
    if (battleStopped || !ship) return;
    engine::Vec2 target = ship->getPosition() + delta;

    if (ship->getChildByTag(Ship::kLeftSupportTag) && ship->getChildByTag(Ship::kRightSupportTag)) {
        for (const SupportSway& sway : kSupportSways) {
            engine::Node* support = ship->getChildByTag(sway.tag);
            support->runAction(engine::Sequence::create(
                engine::DelayTime::create(kSwaySeconds), engine::MoveBy::create(kSwaySeconds, sway.out),
                engine::MoveBy::create(kSwaySeconds, sway.out * -1.0f)));
        }
    }

    target.x = std::clamp(target.x, 0.0f, winSize.width);
    target.y = std::clamp(target.y, 0.0f, winSize.height);
    ship->setPosition(target);
}

void BattleScreen::touchEnded(engine::Touch* touch) {
    (void)touch;
}
