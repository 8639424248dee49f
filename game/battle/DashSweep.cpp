/*
 * Lays overlapping pushes over a node's own movement as one offset. Callers fetch the node's
 * single sweep through its tag and add pushes; each step then sums them and re-places the node.
 */
#include "game/battle/DashSweep.h"

#include <algorithm>

#include "engine/scene/Node.h"

DashSweep* DashSweep::create() {
    return engine::createAutoreleased<DashSweep>();
}

DashSweep* DashSweep::sweepOf(engine::Node* plane) {
    if (auto* sweep = dynamic_cast<DashSweep*>(plane->getActionByTag(kTag))) return sweep;
    DashSweep* sweep = create();
    sweep->setTag(kTag);
    plane->runAction(sweep);
    return sweep;
}

void DashSweep::push(const engine::Vec2& delta, float seconds) {
    // The floor on seconds keeps the division in step finite when a push has no duration.
    pushes_.push_back({delta, std::max(1e-6, double(seconds)), 0});
}

void DashSweep::step(float dt) {
    if (target_ == nullptr) return;
    engine::Vec2 total = settled_;
    for (Push& p : pushes_) {
        p.age = std::min(p.seconds, p.age + double(dt));
        total = total + p.delta * float(p.age / p.seconds);
    }
    // Settled after total is summed, so a push finishing now counts once in this step.
    for (const Push& p : pushes_)
        if (p.age >= p.seconds) settled_ = settled_ + p.delta;
    std::erase_if(pushes_, [](const Push& p) { return p.age >= p.seconds; });

    const engine::Vec2 now = target_->getPosition();
    // Moved by its flight since the last step: the flight's place carries none of the offset.
    const engine::Vec2 base = placed_ && now == lastSet_ ? now - applied_ : now;
    // With y 500, an applied offset of -20 and a new total of -30, an unmoved plane has base 520
    // and lands at 490.
    lastSet_ = base + total;
    applied_ = total;
    placed_ = true;
    target_->setPosition(lastSet_);
}

DashSweep* DashSweep::clone() const {
    return create();
}
