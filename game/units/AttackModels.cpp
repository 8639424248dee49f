/*
 * Turns the table rows of one attack mode into launcher objects and keeps a reference to each
 * until the next build.
 */
#include "game/units/AttackModels.h"

#include "game/units/AttackPatternTable.h"

AttackModels::AttackModels(const engine::Vec2& origin_) : origin(origin_) {}

int AttackModels::buildLaunchers(int mode, int side) {
    launchers.clear();
    for (const AttackPattern& row : attackPatternsOf(mode)) {
        BulletLauncher* launcher =
            BulletLauncher::create(origin, row.offsetX, row.offsetY, row.angle, float(row.intervalMs),
                                   float(row.spacingMs), row.count, row.bulletKey, row.ownerKind, row.aimed,
                                   row.startDelay, row.takesSide ? side : BulletLauncher::kSidePlane);
        // A launcher that could not be created is skipped, so the returned count can be lower than
        // the number of rows.
        if (launcher != nullptr) launchers.emplace_back(launcher);
    }
    return int(launchers.size());
}
