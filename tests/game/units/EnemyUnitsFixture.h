#pragma once
// The test scene for enemy planes and bosses: units placed as the wave spawner places them
// (in the layer and in their global list), and the pickups they dropped.
#include <cmath>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/profile/RefArray.h"
#include "game/units/Pickup.h"
#include "tests/game/units/UnitsFixture.h"

class EnemyUnitsFixture : public UnitsFixture {
  protected:
    static constexpr int kGuardFrames = 12;  // the 0.2 s spawn guard

    // A unit of record at `at` in parent (the test layer by default), child z-order and tag as
    // the spawner gives them, added to list; with pastGuard the 0.2 s guard has run out.
    template <typename T, typename Record>
    T* spawnUnit(const Record& record, engine::Vec2 at, RefArray* list, int zOrder, int tag, bool pastGuard,
                 engine::Node* parent = nullptr) {
        T* unit = T::create(record);
        EXPECT_NE(unit, nullptr);
        if (unit == nullptr) return nullptr;
        unit->setPosition(at);
        unit->joinBattle(layer());  // told its battle as the spawner tells ground targets
        (parent != nullptr ? parent : layer())->addChild(unit, zOrder, tag);
        list->addObject(unit);
        if (pastGuard) {
            run(kGuardFrames);
            EXPECT_FALSE(unit->spawnGuard);
        }
        return unit;
    }
    // The pickups among host's children (the test layer by default), in child order.
    std::vector<Pickup*> pickupsIn(const engine::Node* host = nullptr) const {
        std::vector<Pickup*> out;
        for (engine::Node* n : (host != nullptr ? host : layer())->getChildren())
            if (auto* item = dynamic_cast<Pickup*>(n)) out.push_back(item);
        return out;
    }
    // Every drop has fallen to the end of its curve, y -150, and lies minDx..maxDx units sideways
    // of x: even offsets to the right, odd ones to the left.
    static void expectScatteredSideways(const std::vector<Pickup*>& drops, float x, float minDx,
                                        float maxDx) {
        for (Pickup* item : drops) {
            const float d = item->getPositionX() - x;
            EXPECT_NEAR(item->getPositionY(), -150, 1e-3);
            EXPECT_GE(std::abs(d), minDx);
            EXPECT_LE(std::abs(d), maxDx);
            EXPECT_EQ(int(std::lround(std::abs(d))) % 2 == 0, d > 0) << d;
        }
    }
};
