#pragma once
// Builds the guns of an attack mode: for a mode from 1 to 117 the fixed list of launchers of
// the attack-pattern table (AttackPatternTable.cpp). The caller attaches each launcher to the
// carrying unit (z-order BulletLauncher::kZOrder, a tag of its choice).
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/units/BulletLauncher.h"

class AttackModels {
  public:
    static constexpr int kFirstMode = 1;
    static constexpr int kLastMode = 117;

    explicit AttackModels(const engine::Vec2& origin);

    // Empties `launchers`, then appends the launchers of `mode` in table order, each built at
    // `origin`; support-unit modes take `side` (1 left, 2 right), the others side 0. A mode
    // outside 1..117 appends nothing. Returns the number of launchers built.
    int buildLaunchers(int mode, int side);

    // The launchers of the last mode built, in building order. Held here until the next build
    // (or this object's end), so a launcher the caller has not attached yet stays valid; the
    // carrier's child list is what keeps attached ones firing.
    std::vector<engine::RefPtr<BulletLauncher>> launchers;
    engine::Vec2 origin;  // the first launchPoint of every launcher built
};
