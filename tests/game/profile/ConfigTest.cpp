/*
 * Checks how the shared Config takes its values from the key-value store, which of them it repairs
 * at start, and what its operations leave in memory and in the store file. Config loads when
 * sharedConfig() first creates it, so a test seeds the store before that call, and one that needs
 * a second start drops the singleton first. Memory and file are checked separately because a
 * repair can leave different values in the two. Later groups cover score limits, the choice of
 * sound effect through a recording audio backend, and the preparation of a level.
 */
#include <climits>
#include <functional>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/scene/Director.h"
#include "game/profile/FFPublicData.h"
#include "game/profile/MuickEffects.h"
#include "game/profile/ProfileKeys.h"
#include "tests/game/profile/ProfileFixture.h"

namespace {

using ConfigStartTest = ProfileTest;

TEST_F(ConfigStartTest, FirstRunStoresFiveLivesAndUsesDefaults) {
    Config* c = Config::sharedConfig();
    EXPECT_EQ(c->lifeCount, 5);
    EXPECT_EQ(c->bombCount, 3);
    EXPECT_EQ(c->speedCount, 1);
    EXPECT_EQ(c->starCount, 0);
    EXPECT_EQ(c->planeType, 1);
    EXPECT_EQ(c->shmoType, 0);
    EXPECT_EQ(c->topScore, 0);
    EXPECT_EQ(c->scoreValue, 0);
    EXPECT_EQ(c->lifeRefillCountdown, 600);
    EXPECT_TRUE(c->gameStatr);
    EXPECT_TRUE(c->soundOn);
    EXPECT_EQ(c->playMode, 0);
    EXPECT_FALSE(c->isGameStart);
    EXPECT_FALSE(c->isGameOver);
    // Only the repaired life count is written; every other default stays unstored.
    engine::Value disk = onDisk();
    // onDisk() gives a null value when there is no file, so the test stops here instead of looking
    // up keys in nothing.
    ASSERT_TRUE(disk.isDict());
    EXPECT_EQ(disk.size(), 1u);
    // The fallback -99 is a value no case expects, so a missing key fails the check instead of
    // passing for a stored 0.
    EXPECT_EQ(disk["life"].asInt(-99), 5);
}

// One row per stored value. The member pointer lets a single test body read whichever int of
// Config the key feeds. Memory and disk have their own columns because they can differ: a stored
// life of 150 gives 10 in memory but 100 in the file.
struct RepairCase {
    const char* key;
    int stored;
    int Config::*field;
    int inMemory;
    int onDiskAfter;
};

class ConfigRepairTest : public ProfileTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(ConfigRepairTest, RepairsOutOfRangeValuesAtStart) {
    const RepairCase& rc = GetParam();
    stored(rc.key, rc.stored);
    Config* c = Config::sharedConfig();
    EXPECT_EQ(c->*rc.field, rc.inMemory);
    EXPECT_EQ(onDisk()[rc.key].asInt(-99), rc.onDiskAfter);
}

// The rows sit on both sides of the limits. A life of 100 is kept while 101 is already cut, and 0
// is valid for life and bomb while a negative count returns to the default, 5 or 3. Bombs have no
// cap at 250. A mini of 7 becomes 1 in memory, yet the file keeps 7, whereas -4 is corrected in
// both places. Speed is taken as stored, even when negative.
INSTANTIATE_TEST_SUITE_P(Keys, ConfigRepairTest,
                         ::testing::Values(RepairCase{"life", -1, &Config::lifeCount, 5, 5},
                                           RepairCase{"life", 150, &Config::lifeCount, 10, 100},
                                           RepairCase{"life", 101, &Config::lifeCount, 10, 100},
                                           RepairCase{"life", 100, &Config::lifeCount, 100, 100},
                                           RepairCase{"life", 0, &Config::lifeCount, 0, 0},
                                           RepairCase{"bomb", -2, &Config::bombCount, 3, 3},
                                           RepairCase{"bomb", 0, &Config::bombCount, 0, 0},
                                           RepairCase{"bomb", 250, &Config::bombCount, 250, 250},
                                           RepairCase{"mini", -4, &Config::mini, 0, 0},
                                           RepairCase{"mini", 7, &Config::mini, 1, 7},
                                           RepairCase{"Speed", -3, &Config::speedCount, -3, -3},
                                           RepairCase{"gl_xx", 1234, &Config::starCount, 1234, 1234}));

// The first start sees 150, plays with 10 and writes 100. The second start reads that 100, which
// is in range, so it is taken unchanged.
TEST_F(ConfigStartTest, LivesAboveHundredStartWithTenThenReadHundredNextTime) {
    stored("life", 150);
    EXPECT_EQ(Config::sharedConfig()->lifeCount, 10);
    Config::resetForTests();
    engine::KeyValueStore::resetShared();  // a new process reads the file again
    EXPECT_EQ(Config::sharedConfig()->lifeCount, 100);
    EXPECT_EQ(onDisk()["life"].asInt(), 100);
}

TEST_F(ConfigStartTest, StoredProfileIsLoaded) {
    stored("life", 3);
    stored("planeType", 4);
    stored("shmoType", 2);
    // The key must match the stored spelling letter for letter, or topScore would stay at its
    // default of 0.
    stored("TopSceol", 9000);
    storedBool("GameStatr", false);
    // Drops the store held in memory, so Config can only load what really reached the file.
    engine::KeyValueStore::resetShared();
    Config* c = Config::sharedConfig();
    EXPECT_EQ(c->lifeCount, 3);
    EXPECT_EQ(c->planeType, 4);
    EXPECT_EQ(c->shmoType, 2);
    EXPECT_EQ(c->topScore, 9000);
    EXPECT_FALSE(c->gameStatr);
}

// A stored planeType outside 1..4 opened the hangar on a plane that does not exist.
TEST_F(ConfigStartTest, PlaneTypeOutsideOneToFourIsRepairedWithOneLine) {
    // 0 and 5 lie directly beside the valid range, 1000 and -3 further out.
    for (int stored_ : {1000, 0, -3, 5}) {
        SCOPED_TRACE(stored_);
        // All passes share one fixture, so the singleton has to be dropped by hand. Otherwise
        // sharedConfig() would return the object of the pass before and no repair would run.
        Config::resetForTests();
        stored("planeType", stored_);
        stored("shmoType", 77);  // not a plane number: kept as it is
        engine::KeyValueStore::resetShared();
        // Cleared after the seeding and right before the start, so the count below covers the
        // messages of this start alone.
        engine::Log::clear();
        Config* c = Config::sharedConfig();
        EXPECT_EQ(c->planeType, 1);
        EXPECT_EQ(c->shmoType, 77);
        EXPECT_EQ(engine::Log::count("profile key planeType holds " + std::to_string(stored_) +
                                     ", outside 1..4: using 1"),
                  1);
        EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey("planeType"), 1);
        EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey("shmoType"), 77);
    }
}

// Negative coins or a negative highest level cleared were kept without a word.
TEST_F(ConfigStartTest, NegativeCountsAreRepairedToZeroWithOneLine) {
    const struct {
        const char* key;
        int stored;
    } kCases[] = {{"gl_xx", -5}, {"gl_xx", -2147483647}, {"nowlevel", -1}, {"nowlevel", -300}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Config::resetForTests();
        stored(c.key, c.stored);
        // Exactly one key per pass is out of range. A message about this valid one would raise the
        // count of "outside" at the end of the pass to 2.
        stored(std::string(c.key) == "gl_xx" ? "nowlevel" : "gl_xx", 7);  // the other one is fine
        engine::KeyValueStore::resetShared();
        engine::Log::clear();
        Config* config = Config::sharedConfig();
        EXPECT_EQ(engine::Log::count(std::string("profile key ") + c.key + " holds " +
                                     std::to_string(c.stored) + ", outside 0..2147483647: using 0"),
                  1);
        EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey(c.key), 0);
        // Only the coins are compared in a field of Config as well; for nowlevel the log and the
        // store carry the check.
        if (std::string(c.key) == "gl_xx") {
            EXPECT_EQ(config->starCount, 0);
        }
        EXPECT_EQ(engine::Log::count("outside"), 1);  // the good key says nothing
    }
}

// Building a second Config logs the assertion but still yields a usable object with its values
// loaded and its lists created. The inner braces destroy it before the last check, so the shared
// instance must survive both its construction and its destruction.
TEST_F(ConfigStartTest, SecondInstanceWritesTheSingletonAssertionAndGoesOn) {
    Config* first = Config::sharedConfig();
    engine::Log::clear();
    {
        Config second;
        EXPECT_EQ(second.lifeCount, first->lifeCount);
        EXPECT_NE(second.play_bullet, nullptr);
    }
    EXPECT_TRUE(engine::Log::contains(
        "Attempted to allocate a second instance of a singleton. (file jni/../../Classes/Config, function "
        "Config, line 22)"));
    EXPECT_EQ(Config::sharedConfig(), first);
}

TEST_F(ConfigStartTest, CreatesSixEmptyRetainingLists) {
    Config* c = Config::sharedConfig();
    RefArray* lists[] = {c->play_bullet, c->enemy_bullet,    c->enemy_items,
                         c->items,       c->enemy_buildings, c->boss_list};
    for (RefArray* l : lists) {
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->empty());
    }
    // create() leaves one reference with the autorelease pool and the handle adds its own, so the
    // list's reference makes three. The counts hold only while the pool is not drained within the
    // test; a drain would lower each by one.
    engine::RefPtr<RefArray> probe = RefArray::create();
    c->items->addObject(probe.get());
    EXPECT_EQ(probe->getReferenceCount(), 3);  // pool, handle, list
    EXPECT_TRUE(c->items->removeObject(probe.get()));
    EXPECT_EQ(probe->getReferenceCount(), 2);
}

// --- operations: the value in memory and the value in the file afterwards ------------------

struct OperationCase {
    // Becomes part of the generated test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    // Null starts from an empty profile, where Config begins with 5 lives and 3 bombs.
    std::function<void()> seed;  // store contents before Config starts
    std::function<void(Config&)> op;
    // A function rather than a member pointer, since some rows read their result through
    // ProfileKeys and not from a field of Config.
    std::function<int(const Config&)> field;
    int expected;
    const char* key;  // key on disk afterwards
    int onDiskAfter;
};

class ConfigOperationTest : public ProfileTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(ConfigOperationTest, ChangesMemoryAndWritesThrough) {
    const OperationCase& oc = GetParam();
    // Calling an empty std::function throws, so rows without a seed have to be skipped here.
    if (oc.seed) oc.seed();
    Config* c = Config::sharedConfig();
    oc.op(*c);
    EXPECT_EQ(oc.field(*c), oc.expected);
    EXPECT_EQ(onDisk()[oc.key].asInt(-99), oc.onDiskAfter);
}

// Returns the writing as a function instead of doing it at once: the table is built before any
// SetUp() has pointed the store at the test's private folder. The pairs are copied into a vector
// because the array behind an initializer_list is gone by the time the seed runs.
auto store(std::initializer_list<std::pair<const char*, int>> kv) {
    return [kv = std::vector(kv)] {
        for (const auto& [k, v] : kv) engine::KeyValueStore::shared().setIntegerForKey(k, v);
    };
}
int lives(const Config& c) {
    return c.lifeCount;
}
int bombs(const Config& c) {
    return c.bombCount;
}
int coins(const Config& c) {
    return c.starCount;
}
int best(const Config& c) {
    return c.topScore;
}

// updateLifeCount() and updateBombCount() take one away, while the add functions raise the count.
// Spending does not stop at zero: 0 lives become -1, and 100 coins with updateXX(-200) become
// -100. The best score changes only upwards, so against 300 a 301 is stored and a 299 is ignored.
// The number passed to clearPerShimoInGame() is the suffix of the key, here shimogameper3.
INSTANTIATE_TEST_SUITE_P(
    Operations, ConfigOperationTest,
    ::testing::Values(
        OperationCase{"addLifeCountEx", nullptr, [](Config& c) { c.addLifeCountEx(3); }, lives, 8, "life", 8},
        OperationCase{"addLifeCount", store({{"life", 2}}), [](Config& c) { c.addLifeCount(); }, lives, 3,
                      "life", 3},
        OperationCase{"updateLifeCount", nullptr, [](Config& c) { c.updateLifeCount(); }, lives, 4, "life",
                      4},
        OperationCase{"updateLifeCountBelowZero", store({{"life", 0}}),
                      [](Config& c) { c.updateLifeCount(); }, lives, -1, "life", -1},
        OperationCase{"updateBombCount", nullptr, [](Config& c) { c.updateBombCount(); }, bombs, 2, "bomb",
                      2},
        OperationCase{"addBombCountEx", store({{"bomb", 1}}), [](Config& c) { c.addBombCountEx(4); }, bombs,
                      5, "bomb", 5},
        OperationCase{"addBombCount", nullptr, [](Config& c) { c.addBombCount(); }, bombs, 4, "bomb", 4},
        OperationCase{"updateXXEarn", store({{"gl_xx", 100}}), [](Config& c) { c.updateXX(250); }, coins, 350,
                      "gl_xx", 350},
        OperationCase{"updateXXPayPastZero", store({{"gl_xx", 100}}), [](Config& c) { c.updateXX(-200); },
                      coins, -100, "gl_xx", -100},
        OperationCase{"upDataTopSceolHigher", store({{"TopSceol", 300}}),
                      [](Config& c) { c.upDataTopSceol(301); }, best, 301, "TopSceol", 301},
        OperationCase{"upDataTopSceolLower", store({{"TopSceol", 300}}),
                      [](Config& c) { c.upDataTopSceol(299); }, best, 300, "TopSceol", 300},
        OperationCase{"setShipLevel", nullptr, [](Config& c) { c.setShipLevel(7); },
                      [](const Config&) { return ProfileKeys::read(ProfileKeys::kShipNowLevel); }, 7,
                      "gl_shipNowLevel", 7},
        OperationCase{"clearPerShimoInGame", store({{"shimogameper3", 1}}),
                      [](Config& c) { c.clearPerShimoInGame(3); },
                      [](const Config&) { return ProfileKeys::read(ProfileKeys::kShimoInGame, 3); }, 0,
                      "shimogameper3", 0}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

TEST_F(ConfigStartTest, SpendingFromFullCountRaisesRefillFlag) {
    // The flag is true by default, so it is stored as false; otherwise the first check would pass
    // without updateLifeCount() doing anything.
    storedBool("GameStatr", false);
    stored("life", 5);
    Config* c = Config::sharedConfig();
    c->updateLifeCount();
    EXPECT_TRUE(c->gameStatr);

    // Lowered by hand after the step from 5 to 4 raised it, so the step from 4 to 3 would be
    // caught if it raised it too.
    c->gameStatr = false;
    c->updateLifeCount();  // from 4: no refill flag
    EXPECT_FALSE(c->gameStatr);
    EXPECT_EQ(onDisk()["life"].asInt(), 3);
}

TEST_F(ConfigStartTest, EqualTopScoreWritesNothing) {
    stored("TopSceol", 300);
    stored("life", 5);  // nothing to repair at start
    Config* c = Config::sharedConfig();
    // Removed after the start, so any write by the two calls below would show up as a new file.
    std::filesystem::remove(storeFile());
    c->upDataTopSceol(300);
    c->upDataTopSceol(12);
    EXPECT_EQ(c->topScore, 300);
    EXPECT_FALSE(std::filesystem::exists(storeFile()));
}

// setScoreValue() adds to the score rather than replacing it, so 40 twice gives 80. The score
// lives in memory only and resetConfig() returns it to 0.
TEST_F(ConfigStartTest, ScoreAddsAcrossCallsAndResets) {
    Config* c = Config::sharedConfig();
    c->setScoreValue(40);
    c->setScoreValue(40);
    EXPECT_EQ(c->getScoreValue(), 80);
    c->resetConfig();
    EXPECT_EQ(c->getScoreValue(), 0);
    EXPECT_FALSE(onDisk().contains("scoreValue"));
}

// INT_MAX - 5 plus 40 would pass the top by 35, and signed overflow is undefined in C++, so the
// sum has to be held at the limit. The reset in between brings the score back to 0, from where
// INT_MIN is reached exactly and a further -1 changes nothing.
TEST_F(ConfigStartTest, ScoreStopsAtTheIntRangeInsteadOfOverflowing) {
    Config* c = Config::sharedConfig();
    c->setScoreValue(INT_MAX - 5);
    c->setScoreValue(40);
    EXPECT_EQ(c->getScoreValue(), INT_MAX);
    c->resetConfig();
    c->setScoreValue(INT_MIN);
    c->setScoreValue(-1);
    EXPECT_EQ(c->getScoreValue(), INT_MIN);
}

// --- sound effects -----------------------------------------------------------------------

struct EffectCase {
    int planeType;
    int type;
    bool soundOn;
    const char* expected;  // null: nothing plays
};

class ConfigEffectTest : public ProfileTest, public ::testing::WithParamInterface<EffectCase> {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        for (const std::string& f : MuickEffects::allFiles()) asset(f);
        auto backend = std::make_unique<engine::RecordingBackend>();
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
        recording_ = backend.get();
        engine::AudioEngine::shared().setBackend(std::move(backend));
    }
    void TearDown() override {
        // The audio engine is shared between tests, so the recorder must be taken out or it would
        // go on recording for later ones.
        engine::AudioEngine::shared().setBackend(nullptr);
        ProfileTest::TearDown();
    }
    // Not owned: the audio engine holds the backend, and the pointer is valid only until
    // TearDown() replaces it.
    engine::RecordingBackend* recording_ = nullptr;
};

TEST_P(ConfigEffectTest, PlaysTheTableFileOnce) {
    const EffectCase& ec = GetParam();
    Config* c = Config::sharedConfig();
    c->planeType = ec.planeType;
    c->soundOn = ec.soundOn;
    c->playMuickEffect(ec.type);
    if (ec.expected == nullptr) {
        EXPECT_TRUE(recording_->effectsPlayed().empty());
        // Leaves before expected is used as a string, which a null pointer cannot become.
        return;
    }
    EXPECT_EQ(recording_->effectsPlayed(), std::vector<std::string>{ec.expected});
    EXPECT_EQ(recording_->records().back(), (engine::AudioRecord{"playEffect", ec.expected, false, 0}));
}

// Types 0, 1, 6 and 7 are voice lines whose file depends on planeType; the rows with plane 5 or 0
// have no voice and stay silent. The other types ignore the plane, so type 2 plays the same file
// for planes 1 and 5. Types -1 and 11 lie just outside the table and play nothing. With soundOn
// false both kinds are silent.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigEffectTest,
    ::testing::Values(EffectCase{1, 0, true, "Music/efficet/cc_girl01.ogg"},
                      EffectCase{2, 0, true, "Music/efficet/cc_girl02.ogg"},
                      EffectCase{3, 1, true, "Music/efficet/gj_boy.ogg"},
                      EffectCase{4, 6, true, "Music/efficet/tg_girl03.ogg"},
                      EffectCase{3, 7, true, "Music/efficet/fh_boy.ogg"},
                      EffectCase{1, 2, true, "Music/efficet/effcet_ui_putongjiesuan.mp3"},
                      EffectCase{5, 2, true,
                                 "Music/efficet/effcet_ui_putongjiesuan.mp3"},  // not a voice line
                      EffectCase{1, 3, true, "Music/efficet/effcet_sfx_yujing.ogg"},
                      EffectCase{1, 4, true, "Music/efficet/effcet_sfx_dabaozha.ogg"},
                      EffectCase{1, 5, true, "Music/efficet/effcet_ui_jiesuan.ogg"},
                      EffectCase{1, 8, true, "Music/efficet/effcet_ui_putongjiesuan.mp3"},
                      EffectCase{1, 9, true, "Music/efficet/daoju.ogg"},
                      EffectCase{1, 10, true, "Music/efficet/anniu.ogg"}, EffectCase{5, 0, true, nullptr},
                      EffectCase{0, 1, true, nullptr}, EffectCase{1, 11, true, nullptr},
                      EffectCase{1, -1, true, nullptr}, EffectCase{1, 10, false, nullptr},
                      EffectCase{2, 0, false, nullptr}));

// --- level preparation -------------------------------------------------------------------

struct LevelCase {
    // The argument of setLevel() counts from 0, while level counts from 1: 0 prepares level 1 and
    // 9 prepares level 10.
    int n;
    int level;
    int quota;
    const char* ground;
};

class ConfigSetLevelTest : public ProfileTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ConfigSetLevelTest, PreparesLevelNPlusOne) {
    const LevelCase& lc = GetParam();
    engine::Director* d = engine::Director::shared();
    // The play field asserted below depends on these sizes, so they have to be set before
    // setLevel().
    d->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::FixedHeight);
    d->setFrameSize(540, 960);
    FFPublicData::getFFPublicData()->load();

    Config* c = Config::sharedConfig();
    // Fills the fields with leftovers of an earlier battle, so the checks below show that
    // setLevel() itself resets them.
    c->isGameStart = c->isGameOver = true;
    c->scrollDistance = 77;
    c->scrollSpeed = 9;
    c->setLevel(lc.n);
    EXPECT_EQ(c->levelNumber, lc.level);
    EXPECT_EQ(c->battleLevel, lc.level);
    EXPECT_EQ(c->enemyQuota, lc.quota);
    EXPECT_EQ(c->groundPicture, lc.ground);
    EXPECT_EQ(c->enemyRoster, GameData::getGameData()->getLevel(lc.level).roster);
    EXPECT_EQ(c->bossPlane.bossType, lc.level);
    EXPECT_EQ(c->scrollSpeed, 2);
    EXPECT_EQ(c->scrollDistance, 0);
    EXPECT_FALSE(c->isGameStart);
    EXPECT_FALSE(c->isGameOver);
    // With a fixed height of 960 a frame 540 wide shows 540 of the 640 design units, and 540 / 640
    // is 0.84375. Only the horizontal values are scaled by it: x becomes -84.375 and the width
    // 759.375, while -100 and 1320 stay as they are.
    EXPECT_FLOAT_EQ(c->playField.origin.x, -100 * 0.84375f);
    EXPECT_FLOAT_EQ(c->playField.origin.y, -100);
    EXPECT_FLOAT_EQ(c->playField.size.width, 900 * 0.84375f);
    EXPECT_FLOAT_EQ(c->playField.size.height, 1320);
    // The Director is shared and the fixture does not reset it. The checks above are EXPECTs,
    // which carry on after a failure, so a failed one still leads here.
    d->shutDown();
}

// The quota rises from 50 to 100 between levels 3 and 4, and the rows cover both sides of that
// step. The picture's number is the level with a 0 in front, not padded to two digits, so level 10
// uses ground010.jpg.
INSTANTIATE_TEST_SUITE_P(Levels, ConfigSetLevelTest,
                         ::testing::Values(LevelCase{0, 1, 50, "plane/bg/ground01.jpg"},
                                           LevelCase{2, 3, 50, "plane/bg/ground03.jpg"},
                                           LevelCase{3, 4, 100, "plane/bg/ground04.jpg"},
                                           LevelCase{9, 10, 100, "plane/bg/ground010.jpg"}));

}  // namespace
