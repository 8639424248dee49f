// Player plane and support-unit records, built from the fixed table and the stored levels on
// every call so that a level bought in the hangar or the shop is seen at once.
#include "game/content/ContentTables.h"
#include "game/content/PlaneTable.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/SaturatingMath.h"

PlaneRecord ContentTables::buildPlane(int plane) {
    PlaneRecord r;
    const PlaneRow* row = planeRow(plane);
    if (row == nullptr) return r;

    // The stored level is read against 1..maxLevel because it selects the attack mode, hit points
    // and shown attack below.
    const int level = ProfileKeys::readInRange(ProfileKeys::kPlaneLevel, plane, {1, row->maxLevel});
    r.picture = row->picture;
    r.maxLevel = row->maxLevel;
    r.planeLevel = level;
    // The sum gives each plane its own block of gun patterns: plane 2 at level 5 has mode 5 + 12 =
    // 17.
    r.attackMode = addSaturated(level, row->modeBase);
    r.hitWidth = row->hitWidth;
    r.hitHeight = row->hitHeight;
    // Computed in double because a step can be fractional: plane 4 at level 3 has 110 + 9.5 * 3 =
    // 138.5, stored as 138.
    r.baseHp = toIntSaturated(row->hpBase + row->hpPerLevel * level);
    r.hpStep = row->hpStep;
    r.hpShownMax = row->hpShownMax;
    r.attackSpeedShown = row->attackSpeedShown;
    r.attackShownMax = row->attackShownMax;
    const auto& shown = row->attackShownByLevel;
    // Level 1 is element 0, so plane 1 at level 3 shows 140. The bounds check gives 0 if a row's
    // table is shorter than its maxLevel.
    r.attackShown = level >= 1 && static_cast<std::size_t>(level) <= shown.size() ? shown[level - 1] : 0;
    r.bombDamageStep = row->bombDamageStep;
    r.bombBaseDamage = row->bombBaseDamage;
    r.supportPicture = row->supportPicture;
    r.supportOffsetLeft = row->supportOffsetLeft;
    r.supportOffsetRight = row->supportOffsetRight;

    const int hpLevel = ProfileKeys::read(ProfileKeys::kPlaneBloodLevel, plane);
    // A stored level above the maximum counts as none instead of being cut to the maximum: for
    // plane 1, 200 stays 200 but 201 becomes 0.
    r.hpLevel = hpLevel > r.hpShownMax ? 0 : hpLevel;
    const int bombLevel = ProfileKeys::read(ProfileKeys::kPlaneBombLevel, plane);
    // Same rule as for hit points: 10 is kept, 11 becomes 0.
    r.bombLevel = bombLevel > kBombLevelMax ? 0 : bombLevel;
    return r;
}

PlaneRecord ContentTables::getPlane1() {
    return buildPlane(1);
}
PlaneRecord ContentTables::getPlane2() {
    return buildPlane(2);
}
PlaneRecord ContentTables::getPlane3() {
    return buildPlane(3);
}
PlaneRecord ContentTables::getPlane4() {
    return buildPlane(4);
}

PlaneRecord ContentTables::getPlane(int plane) {
    switch (plane) {
        case 1:
            return getPlane1();
        case 2:
            return getPlane2();
        case 3:
            return getPlane3();
        case 4:
            return getPlane4();
        default:
            return {};
    }
}

SupportUnitRecord ContentTables::getSupportUnit(int unit) {
    SupportUnitRecord r;
    const SupportUnitRow* row = supportUnitRow(unit);
    if (row == nullptr) return r;
    r.picture = row->picture;
    r.unitNumber = unit;
    r.maxLevel = kSupportUnitMaxLevel;
    // Columns count from 0, so unit 3 uses column 2.
    r.priceColumn = unit - 1;
    // An always-owned unit ignores what the profile says about its purchase.
    r.owned = row->alwaysOwned ? 1 : ProfileKeys::read(ProfileKeys::kSupportUnitOwned, unit);
    r.level = ProfileKeys::readInRange(ProfileKeys::kSupportUnitLevel, unit, {1, kSupportUnitMaxLevel});
    // Unit 3 has mode 6 + 82 = 88 at level 6, but at level 7 the override gives 100 instead of 89.
    // An overrideLevel of 0 switches this off.
    r.attackMode = row->overrideLevel != 0 && r.level == row->overrideLevel
                       ? row->overrideMode
                       : addSaturated(r.level, row->modeBase);
    return r;
}
