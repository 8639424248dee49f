// Enemy, interlude and boss records and the level builder, all assembled from the tables.
#include <algorithm>

#include "engine/base/Log.h"
#include "game/content/ContentTables.h"
#include "game/content/EnemyTables.h"
#include "game/profile/StrTools.h"

// Fills only what does not depend on the level. Hp, move time, attack mode, drop rule and score
// keep their defaults until fillEnemyStats runs, and that looks its row up by the kind set here.
// An unknown kind gives a default record.
EnemyPlaneData ContentTables::enemyKindRecord(int kind) {
    EnemyPlaneData r;
    const EnemyKindRow* row = enemyKindRow(kind);
    if (row == nullptr) return r;
    r.picture = row->picture;
    r.pickLow = row->pickLow;
    r.pickHigh = row->pickHigh;
    r.startBandLow = row->startBandLow;
    r.startBandHigh = row->startBandHigh;
    r.endBandLow = row->endBandLow;
    r.endBandHigh = row->endBandHigh;
    r.kind = row->kind;
    r.pickupPicture = row->pickupPicture;
    r.hitHalfWidth = row->hitHalfWidth;
    r.hitHalfHeight = row->hitHalfHeight;
    return r;
}

// Position 11 is row 0, so position 12 reads rows[1]. The range check must come before the
// subtraction is used as an index.
EnemyPlaneData ContentTables::interludeRecord(int position, int level) {
    EnemyPlaneData r;
    const auto rows = interludeRows();
    const int first = 11;
    if (position < first || position >= first + static_cast<int>(rows.size())) return r;
    const InterludeRow& row = rows[position - first];
    const InterludeCommon& c = interludeCommon();
    r.picture = c.picture;
    r.pickLow = c.pickLow;
    r.pickHigh = c.pickHigh;
    r.startBandLow = r.endBandLow = c.bandLow;
    r.startBandHigh = r.endBandHigh = c.bandHigh;
    r.moveTime = c.moveTime;
    // Grows linearly with the level, which is not checked here; getLevel passes one already
    // clamped.
    r.hp = c.hpPerLevel * level + c.hpBase;
    r.hitHalfWidth = c.hitHalfWidth;
    r.hitHalfHeight = c.hitHalfHeight;
    // Kind 0 records do not go through fillEnemyStats in getLevel, so hp, move time, drop rule and
    // score have to be complete here.
    r.kind = 0;
    r.dropRule = row.dropRule;
    r.pickupPicture = row.pickupPicture;
    r.score = row.score;
    return r;
}

// The 0 in the picture name is a fixed prefix, not padding: level 3 gives boss03.png and level 10
// gives boss010.png. Attack modes run from 108 at level 1 to 117 at level 10, and scores from 3000
// to 12000.
BossPlane ContentTables::bossRecord(int level) {
    BossPlane b;
    const BossRow* row = bossRow(level);
    if (row == nullptr) return b;
    b.picture = "plane/boss/boss0" + StrTools::toDecimal(level) + ".png";
    b.bossType = level;
    b.hp = row->hp;
    b.dropRule = row->dropRule;
    b.attackMode = 107 + level;
    b.score = 1000 * level + 2000;
    b.hitX = row->hitX;
    b.hitWidth = row->hitWidth;
    b.hitHeight = row->hitHeight;
    return b;
}

// Needs record.kind set beforehand. The per-level arrays start at 0, so level 1 reads element 0;
// the score is one value per kind, the same at each level.
void ContentTables::fillEnemyStats(EnemyPlaneData& record, int level) {
    const EnemyStatsRow* row = enemyStatsRow(record.kind);
    if (row == nullptr || level < 1 || level > kLevelCount) return;
    const int i = level - 1;
    record.hp = row->hp[i];
    record.moveTime = row->moveTime[i];
    record.attackMode = row->attackMode[i];
    record.dropRule = row->dropRule[i];
    record.score = row->score;
}

int ContentTables::enemyQuotaBase(int level) {
    return level <= 3 ? 50 : 100;
}

// Same fixed 0 as in the boss picture: level 10 gives ground010.jpg.
std::string ContentTables::groundPicturePath(int level) {
    return "plane/bg/ground0" + StrTools::toDecimal(level) + ".jpg";
}

LevelRecord ContentTables::getLevel(int level) {
    if (level < 1 || level > kLevelCount) {
        // Done before anything is built, since each later step uses the level: 0 becomes 1 and 14
        // becomes 10.
        const int clamped = std::clamp(level, 1, kLevelCount);
        engine::log("GameData::getLevel: level %d is outside 1..%d, building level %d", level, kLevelCount,
                    clamped);
        level = clamped;
    }
    LevelRecord r;
    r.levelNumber = level;
    r.groundPicture = groundPicturePath(level);
    r.enemyQuotaBase = enemyQuotaBase(level);

    // Roster positions 1..14: kinds 1..10, the three interlude pickups (kind 0), kind 14.
    static constexpr int kRosterKinds[LevelRecord::kRosterSize] = {1, 2, 3,  4, 5, 6, 7,
                                                                   8, 9, 10, 0, 0, 0, 14};
    r.roster.reserve(LevelRecord::kRosterSize);
    // Each position pushes exactly one record, even a default one, so position pos stays at
    // roster[pos - 1] and later positions do not shift.
    for (int pos = 1; pos <= LevelRecord::kRosterSize; ++pos) {
        const int kind = kRosterKinds[pos - 1];
        if (kind == 0) {
            // Takes the position, not the kind, because the three interludes share kind 0 and
            // differ only by their row.
            r.roster.push_back(interludeRecord(pos, level));
            continue;
        }
        EnemyPlaneData d = enemyKindRecord(kind);
        fillEnemyStats(d, level);
        r.roster.push_back(std::move(d));
    }

    r.boss = bossRecord(level);
    return r;
}

BulletRecord ContentTables::getBullet(std::string key) {
    if (bulletTable.empty()) {
        // No bullet list: a default record (empty picture, zero damage) keeps launchers going.
        if (reportedBulletKeys_.firstTime(key))
            engine::log("GameData::getGameBullet: bullet table is empty, \"%s\" gets a default bullet",
                        key.c_str());
        return {};
    }
    // Searches from the back, so the last of several records with the same key wins; the extra
    // bullets, appended last, therefore go before the listed ones.
    const auto it = std::find_if(bulletTable.rbegin(), bulletTable.rend(),
                                 [&key](const BulletRecord& b) { return b.key == key; });
    if (it != bulletTable.rend()) return *it;
    if (reportedBulletKeys_.firstTime(key))
        engine::log("GameData::getGameBullet: no bullet \"%s\", using \"%s\"", key.c_str(),
                    bulletTable.front().key.c_str());
    return bulletTable.front();
}
