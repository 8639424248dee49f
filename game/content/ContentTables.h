#pragma once
// The content tables: player planes and support units built from the profile, enemy and boss
// statistics, the bullet table and the level spawn lists read once at start-up.
#include <set>
#include <string>
#include <vector>

#include "engine/base/LoggedOnce.h"
#include "engine/base/Ref.h"
#include "game/content/BossPlane.h"
#include "game/content/BulletRecord.h"
#include "game/content/EnemyPlaneData.h"
#include "game/content/LevelRecord.h"
#include "game/content/LevelTimeline.h"
#include "game/content/PlaneRecord.h"
#include "game/content/SupportUnitRecord.h"

// The tables live for the life of the process (or until resetForTests).
class ContentTables : public engine::Ref {
  public:
    // The singleton; the first call reads the level files and the bullet list.
    static ContentTables* shared();
    // Test hook: drops the singleton so the next shared() reads the files afresh (from
    // whatever asset root is then set). Never called by the game.
    static void resetForTests();

    // Plane 1..4 at its stored upgrade levels; any other number gives an empty record.
    PlaneRecord getPlane(int plane);
    PlaneRecord getPlane1();
    PlaneRecord getPlane2();
    PlaneRecord getPlane3();
    PlaneRecord getPlane4();
    // Support unit 1..4 at its stored level; any other number gives an empty record.
    SupportUnitRecord getSupportUnit(int unit);

    // Copy of the last bullet with this key, the first bullet when none has it, and a default
    // record (empty key and picture, zero numbers) when the table is empty.
    BulletRecord getBullet(std::string key);
    // Writes hp, moveTime, attackMode, dropRule and score for the record's kind at level 1..10;
    // a kind without statistics or a level outside 1..10 leaves the record as it is.
    void fillEnemyStats(EnemyPlaneData& record, int level);
    // Level record of level 1..10 (a level outside is logged and clamped into the range).
    LevelRecord getLevel(int level);
    // The spawn list of that name (the last one when several share it), null when none.
    LevelTimeline* getTimeline(const std::string& name) const;

    // Level spawn lists in load order: the twenty timelines, present even when their file is
    // missing. Written once by the constructor; read by the battle's map.
    std::vector<engine::RefPtr<LevelTimeline>> timelines;
    // Bullet table in the bullet list's name order, one record per name, then the extra names the
    // file holds; written once by the
    // constructor; read through getBullet.
    std::vector<BulletRecord> bulletTable;

    // Names of the twenty level files and the 43 bullet names, comma-separated, in load order.
    static constexpr const char* kLevelNames = "1,2,3,4,5,6,7,8,9,10,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11";
    static constexpr const char* kBulletNames =
        "p1a,p1b,p1c,p1d,p2a,p2b,p2c,p2d,p2e,p2f,p3a,p3b,p3c,p3d,p3e,p3f,p3g,p4a,p4b,p4c,p4d,p4e,p4f,p4g,"
        "s1a,s1b,s1c,s2a,s2b,s2c,s3a,s3b,s4a,s4b,s4c,s4d,s4e,s4f,s4g,e1,e2,e3,e4";
    // Bullets the guns fire that are not among the 43 names: plane 1's two power-up modes fire
    // "p1e". Read after the others when the file holds them (no record otherwise), so those modes
    // do not fall back to the first, weakest record.
    static constexpr const char* kExtraBulletNames = "p1e";
    static constexpr const char* kLevelFolder = "plane/gamelevel/";
    static constexpr const char* kBulletListFile = "plane/gamebomb/bomblist.xml";

    // Path of a level file by timeline name.
    static std::string levelFilePath(const std::string& name);
    // Reads one level file from the asset root: a missing or damaged file, or one without the
    // entry array, gives a spawn list with no entries (and one log line). An entry whose roster
    // index is outside 1..14, whose tick comes before tick 1 or whose position is not a number
    // within SpawnEntry::kMaxPosition is left out, with one log line each.
    static engine::RefPtr<LevelTimeline> loadLevelFile(const std::string& name);
    // Reads the bullet list: one record per bullet name in name order, nothing when the file
    // does not load. A name without a complete group gives a record with an empty key.
    static std::vector<BulletRecord> loadBulletList();
    // Records of the enemy kinds and interludes before fillEnemyStats completes them.
    static EnemyPlaneData enemyKindRecord(int kind);
    static EnemyPlaneData interludeRecord(int position, int level);  // position 11..13
    static BossPlane bossRecord(int level);
    // Planes spawned before the boss comes, and the ground picture, of level 1..10.
    static int enemyQuotaBase(int level);
    static std::string groundPicturePath(int level);

  private:
    ContentTables();
    ~ContentTables() override;
    PlaneRecord buildPlane(int plane);
    void loadLevels();
    void loadBullets();

    engine::LoggedOnce<std::string> reportedBulletKeys_;  // each missing key is logged once
};
