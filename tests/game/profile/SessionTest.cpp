/*
 * Drives the shared Session against a profile store on disk and compares the values in memory with
 * those in the file. A test seeds the store first and asks for the Session afterwards, because the
 * profile is read and repaired when the Session is built; seeding later would not reach its
 * fields. To imitate a new start within one test, both the Session and the key-value store are
 * reset. The later parts use the same profile setup with an audio recorder, or with the screen
 * metrics loaded, to check sound choice and level preparation.
 */
#include <climits>
#include <functional>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/ScreenMetrics.h"
#include "game/profile/SoundEffects.h"
#include "tests/game/profile/ProfileFixture.h"
#include "tests/support/RecordedAudio.h"

namespace {

using SessionStartTest = ProfileTest;

// With an empty store the life count is handled differently from the other defaults: it is written
// back at once, so the refill and later starts find a number, while bombs, speed and the rest
// exist in memory only.
TEST_F(SessionStartTest, FirstRunStoresFiveLivesAndUsesDefaults) {
    Session* c = Session::shared();
    EXPECT_EQ(c->lifeCount, 5);
    EXPECT_EQ(c->bombCount, 3);
    EXPECT_EQ(c->speedCount, 1);
    EXPECT_EQ(c->coinBalance, 0);
    EXPECT_EQ(c->planeType, 1);
    EXPECT_EQ(c->supportUnitType, 0);
    EXPECT_EQ(c->topScore, 0);
    EXPECT_EQ(c->battleScore, 0);
    EXPECT_EQ(c->lifeRefillCountdown, 600);
    EXPECT_TRUE(c->lifeRefillPending);
    EXPECT_TRUE(c->soundOn);
    EXPECT_EQ(c->playMode, 0);
    EXPECT_FALSE(c->battleRunning);
    EXPECT_FALSE(c->bossDefeated);
    // Only the repaired life count is written; every other default stays unstored.
    engine::Value disk = onDisk();
    ASSERT_TRUE(disk.isDict());
    EXPECT_EQ(disk.size(), 1u);
    // The fallback -99 is not an expected value in these tests, so a missing key fails the check
    // instead of passing by chance.
    EXPECT_EQ(disk["life"].asInt(-99), 5);
}

// The value in memory and the value on disk are listed apart because a repair can leave them
// different. Stored lives of 150 give 10 in memory but 100 in the file, and a stored mini of 7
// gives 1 in memory while the file keeps 7.
struct RepairCase {
    const char* key;
    int stored;
    // A pointer to member lets one test body read a different int field for each row.
    int Session::*field;
    int inMemory;
    int onDiskAfter;
};

class ConfigRepairTest : public ProfileTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(ConfigRepairTest, RepairsOutOfRangeValuesAtStart) {
    const RepairCase& rc = GetParam();
    stored(rc.key, rc.stored);
    Session* c = Session::shared();
    EXPECT_EQ(c->*rc.field, rc.inMemory);
    EXPECT_EQ(onDisk()[rc.key].asInt(-99), rc.onDiskAfter);
}

// The rows sit on the edges of the accepted ranges. Lives of 0 and 100 are kept, while -1 becomes
// 5 and 101 is cut back. Bombs have a lower limit but 250 passes unchanged, and Speed is not
// checked at all: -3 stays -3 in both places.
INSTANTIATE_TEST_SUITE_P(Keys, ConfigRepairTest,
                         ::testing::Values(RepairCase{"life", -1, &Session::lifeCount, 5, 5},
                                           RepairCase{"life", 150, &Session::lifeCount, 10, 100},
                                           RepairCase{"life", 101, &Session::lifeCount, 10, 100},
                                           RepairCase{"life", 100, &Session::lifeCount, 100, 100},
                                           RepairCase{"life", 0, &Session::lifeCount, 0, 0},
                                           RepairCase{"bomb", -2, &Session::bombCount, 3, 3},
                                           RepairCase{"bomb", 0, &Session::bombCount, 0, 0},
                                           RepairCase{"bomb", 250, &Session::bombCount, 250, 250},
                                           RepairCase{"mini", -4, &Session::mini, 0, 0},
                                           RepairCase{"mini", 7, &Session::mini, 1, 7},
                                           RepairCase{"Speed", -3, &Session::speedCount, -3, -3},
                                           RepairCase{"gl_xx", 1234, &Session::coinBalance, 1234, 1234}));

// The repair takes two starts to show fully. The first start puts 10 in memory and writes 100 to
// the file; the second finds 100, which is in range, and loads it as it is. Dropping only the
// Session would leave the store's own copy in use, so the store is reset as well.
TEST_F(SessionStartTest, LivesAboveHundredStartWithTenThenReadHundredNextTime) {
    stored("life", 150);
    EXPECT_EQ(Session::shared()->lifeCount, 10);
    Session::resetForTests();
    engine::KeyValueStore::resetShared();  // a new process reads the file again
    EXPECT_EQ(Session::shared()->lifeCount, 100);
    EXPECT_EQ(onDisk()["life"].asInt(), 100);
}

TEST_F(SessionStartTest, StoredProfileIsLoaded) {
    stored("life", 3);
    stored("planeType", 4);
    stored("shmoType", 2);
    stored("TopSceol", 9000);
    // The refill flag is true by default, so storing false proves that it is read from the profile
    // and not merely left at its default.
    storedBool("GameStatr", false);
    engine::KeyValueStore::resetShared();
    Session* c = Session::shared();
    EXPECT_EQ(c->lifeCount, 3);
    EXPECT_EQ(c->planeType, 4);
    EXPECT_EQ(c->supportUnitType, 2);
    EXPECT_EQ(c->topScore, 9000);
    EXPECT_FALSE(c->lifeRefillPending);
}

// A stored planeType outside 1..4 opened the hangar on a plane that does not exist.
TEST_F(SessionStartTest, PlaneTypeOutsideOneToFourIsRepairedWithOneLine) {
    // 0 and 5 are the nearest values outside the range; 1000 and -3 lie further out. Each pass
    // drops the old Session first, since a Session that already exists would not read the new
    // value.
    for (int stored_ : {1000, 0, -3, 5}) {
        SCOPED_TRACE(stored_);
        Session::resetForTests();
        stored("planeType", stored_);
        stored("shmoType", 77);  // not a plane number: kept as it is
        engine::KeyValueStore::resetShared();
        // The log is emptied just before the Session is built, so the count of 1 covers this start
        // alone and not the earlier passes.
        engine::Log::clear();
        Session* c = Session::shared();
        EXPECT_EQ(c->planeType, 1);
        EXPECT_EQ(c->supportUnitType, 77);
        EXPECT_EQ(engine::Log::count("profile key planeType holds " + std::to_string(stored_) +
                                     ", outside 1..4: using 1"),
                  1);
        // The repaired plane number is also written to the store, so the next start finds a valid
        // value and has nothing to report.
        EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey("planeType"), 1);
        EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey("shmoType"), 77);
    }
}

// Negative coins or a negative highest level cleared were kept without a word.
TEST_F(SessionStartTest, NegativeCountsAreRepairedToZeroWithOneLine) {
    // Both keys share the lower limit of 0 and have the full int range above it. -2147483647
    // checks a value close to the bottom of the int range, and -1 the first one below the limit.
    const struct {
        const char* key;
        int stored;
    } kCases[] = {{"gl_xx", -5}, {"gl_xx", -2147483647}, {"nowlevel", -1}, {"nowlevel", -300}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Session::resetForTests();
        stored(c.key, c.stored);
        // The key not under test gets 7, a valid value, so the later count of "outside" lines
        // shows that the repair reports only the bad key.
        stored(std::string(c.key) == "gl_xx" ? "nowlevel" : "gl_xx", 7);  // the other one is fine
        engine::KeyValueStore::resetShared();
        engine::Log::clear();
        Session* config = Session::shared();
        EXPECT_EQ(engine::Log::count(std::string("profile key ") + c.key + " holds " +
                                     std::to_string(c.stored) + ", outside 0..2147483647: using 0"),
                  1);
        EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey(c.key), 0);
        // Only the coin key has a Session field to compare here; for nowlevel the check on the
        // store above is the whole proof.
        if (std::string(c.key) == "gl_xx") {
            EXPECT_EQ(config->coinBalance, 0);
        }
        EXPECT_EQ(engine::Log::count("outside"), 1);  // the good key says nothing
    }
}

// Building a second Session logs the assertion text but does not stop the program. The new object
// loads the same profile, and the shared pointer still leads to the first one after the second is
// destroyed.
TEST_F(SessionStartTest, SecondInstanceWritesTheSingletonAssertionAndGoesOn) {
    Session* first = Session::shared();
    engine::Log::clear();
    {
        // The inner scope destroys this object before the shared pointer is compared, which shows
        // that neither its construction nor its destruction replaces the shared instance.
        Session second;
        EXPECT_EQ(second.lifeCount, first->lifeCount);
        EXPECT_TRUE(second.soundOn);  // built with the session defaults
    }
    EXPECT_TRUE(engine::Log::contains(
        "Attempted to allocate a second instance of a singleton. (file jni/../../Classes/Config, function "
        "Config, line 22)"));
    EXPECT_EQ(Session::shared(), first);
}

// --- operations: the value in memory and the value in the file afterwards ------------------

struct OperationCase {
    const char* name;
    std::function<void()> seed;  // store contents before Session starts
    std::function<void(Session&)> op;
    // This is a function rather than a pointer to member because some operations change a value
    // that is read through ProfileKeys and not from a Session field.
    std::function<int(const Session&)> field;
    int expected;
    const char* key;  // key on disk afterwards
    int onDiskAfter;
};

class ConfigOperationTest : public ProfileTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(ConfigOperationTest, ChangesMemoryAndWritesThrough) {
    const OperationCase& oc = GetParam();
    // An empty seed means a first run, so the operation starts from the defaults: 5 lives plus 3
    // gives 8.
    if (oc.seed) oc.seed();
    Session* c = Session::shared();
    oc.op(*c);
    EXPECT_EQ(oc.field(*c), oc.expected);
    EXPECT_EQ(onDisk()[oc.key].asInt(-99), oc.onDiskAfter);
}

// Returns the writes as a function to be run later, inside the test body, because the rows are
// built before any test has set up its store. The list is copied into a vector since the array
// behind an initializer_list does not outlive the call expression.
auto store(std::initializer_list<std::pair<const char*, int>> kv) {
    return [kv = std::vector(kv)] {
        for (const auto& [k, v] : kv) engine::KeyValueStore::shared().setIntegerForKey(k, v);
    };
}
int lives(const Session& c) {
    return c.lifeCount;
}
int bombs(const Session& c) {
    return c.bombCount;
}
int coins(const Session& c) {
    return c.coinBalance;
}
int best(const Session& c) {
    return c.topScore;
}

// The counters have no floor while the game runs: spending a life at 0 gives -1, and paying 200
// from 100 coins gives -100, and both are written. Range checks belong to the start, not to these
// operations. A top score is replaced only by a higher one, so 301 beats 300 and 299 does not. The
// row name becomes part of the test name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, ConfigOperationTest,
    ::testing::Values(
        OperationCase{"addLifeCountEx", nullptr, [](Session& c) { c.addLives(3); }, lives, 8, "life", 8},
        OperationCase{"addLifeCount", store({{"life", 2}}), [](Session& c) { c.addLifeCount(); }, lives, 3,
                      "life", 3},
        OperationCase{"updateLifeCount", nullptr, [](Session& c) { c.spendLife(); }, lives, 4, "life", 4},
        OperationCase{"updateLifeCountBelowZero", store({{"life", 0}}), [](Session& c) { c.spendLife(); },
                      lives, -1, "life", -1},
        OperationCase{"updateBombCount", nullptr, [](Session& c) { c.spendBomb(); }, bombs, 2, "bomb", 2},
        OperationCase{"addBombCountEx", store({{"bomb", 1}}), [](Session& c) { c.addBombs(4); }, bombs, 5,
                      "bomb", 5},
        OperationCase{"addBombCount", nullptr, [](Session& c) { c.addBombCount(); }, bombs, 4, "bomb", 4},
        OperationCase{"updateXXEarn", store({{"gl_xx", 100}}), [](Session& c) { c.changeCoinBalance(250); },
                      coins, 350, "gl_xx", 350},
        OperationCase{"updateXXPayPastZero", store({{"gl_xx", 100}}),
                      [](Session& c) { c.changeCoinBalance(-200); }, coins, -100, "gl_xx", -100},
        OperationCase{"upDataTopSceolHigher", store({{"TopSceol", 300}}),
                      [](Session& c) { c.recordScore(301); }, best, 301, "TopSceol", 301},
        OperationCase{"upDataTopSceolLower", store({{"TopSceol", 300}}),
                      [](Session& c) { c.recordScore(299); }, best, 300, "TopSceol", 300},
        OperationCase{"setShipLevel", nullptr, [](Session& c) { c.setPlaneLevelShown(7); },
                      [](const Session&) { return ProfileKeys::read(ProfileKeys::kPlaneLevelShown); }, 7,
                      "gl_shipNowLevel", 7},
        OperationCase{"clearPerShimoInGame", store({{"shimogameper3", 1}}),
                      [](Session& c) { c.clearSupportUnitInBattle(3); },
                      [](const Session&) { return ProfileKeys::read(ProfileKeys::kSupportUnitInBattle, 3); },
                      0, "shimogameper3", 0}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

// Only the step down from the full count of 5 raises the flag. The stored false makes that change
// visible.
TEST_F(SessionStartTest, SpendingFromFullCountRaisesRefillFlag) {
    storedBool("GameStatr", false);
    stored("life", 5);
    Session* c = Session::shared();
    c->spendLife();
    EXPECT_TRUE(c->lifeRefillPending);

    // Cleared by hand so that the spend from 4 to 3 can show that it leaves the flag alone.
    c->lifeRefillPending = false;
    c->spendLife();  // from 4: no refill flag
    EXPECT_FALSE(c->lifeRefillPending);
    EXPECT_EQ(onDisk()["life"].asInt(), 3);
}

TEST_F(SessionStartTest, EqualTopScoreWritesNothing) {
    stored("TopSceol", 300);
    stored("life", 5);  // nothing to repair at start
    Session* c = Session::shared();
    // With the file removed after the start, any later save would create it again, so its absence
    // at the end proves that neither an equal nor a lower score writes.
    std::filesystem::remove(storeFile());
    c->recordScore(300);
    c->recordScore(12);
    EXPECT_EQ(c->topScore, 300);
    EXPECT_FALSE(std::filesystem::exists(storeFile()));
}

// The running score lives in memory only; equal amounts added twice both count, and no scoreValue
// key appears in the file.
TEST_F(SessionStartTest, ScoreAddsAcrossCallsAndResets) {
    Session* c = Session::shared();
    c->addScore(40);
    c->addScore(40);
    EXPECT_EQ(c->getScore(), 80);
    c->resetScore();
    EXPECT_EQ(c->getScore(), 0);
    EXPECT_FALSE(onDisk().contains("scoreValue"));
}

// The sum is held at the limits of int: INT_MAX - 5 plus 40 stays at INT_MAX instead of wrapping
// to a negative score. The reset between the halves lets the second one reach INT_MIN exactly
// before 1 is taken away.
TEST_F(SessionStartTest, ScoreStopsAtTheIntRangeInsteadOfOverflowing) {
    Session* c = Session::shared();
    c->addScore(INT_MAX - 5);
    c->addScore(40);
    EXPECT_EQ(c->getScore(), INT_MAX);
    c->resetScore();
    c->addScore(INT_MIN);
    c->addScore(-1);
    EXPECT_EQ(c->getScore(), INT_MIN);
}

// --- sound effects -----------------------------------------------------------------------

struct EffectCase {
    int planeType;
    int type;
    bool soundOn;
    const char* expected;  // null: nothing plays
};

// Prepares the effect files and puts a recorder in place of real playback, so that a test can read
// what was asked for.
class ConfigEffectTest : public ProfileTest, public ::testing::WithParamInterface<EffectCase> {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        for (const std::string& f : SoundEffects::allFiles()) asset(f);
        audio_ = std::make_unique<RecordedAudio>();
        recording_ = &audio_->backend();
    }
    // Releases in the reverse order of SetUp: the recorder goes before the profile setup it was
    // built on.
    void TearDown() override {
        audio_.reset();
        ProfileTest::TearDown();
    }
    std::unique_ptr<RecordedAudio> audio_;
    // Borrowed from audio_, so it is valid only until TearDown resets that object.
    engine::RecordingBackend* recording_ = nullptr;
};

TEST_P(ConfigEffectTest, PlaysTheTableFileOnce) {
    const EffectCase& ec = GetParam();
    Session* c = Session::shared();
    // Set after the start, directly in the Session, so the start-time repair does not turn plane
    // types such as 0 or 5 into 1.
    c->planeType = ec.planeType;
    c->soundOn = ec.soundOn;
    c->playSoundEffect(ec.type);
    // A null row expects silence, and returning here also keeps back() from being called on a
    // record list that may be empty.
    if (ec.expected == nullptr) {
        EXPECT_TRUE(recording_->effectsPlayed().empty());
        return;
    }
    EXPECT_EQ(recording_->effectsPlayed(), std::vector<std::string>{ec.expected});
    EXPECT_EQ(recording_->records().back(), (engine::AudioRecord{"playEffect", ec.expected, false, 0}));
}

// Types 0, 1, 6 and 7 are voice lines chosen by plane, so plane 5 with type 0 and plane 0 with
// type 1 play nothing. The other types ignore the plane: type 2 plays for plane 5 too. Types 2 and
// 8 share one file, types 11 and -1 lie outside the table, and sound off silences both kinds.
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
    int n;
    int level;
    int quota;
    const char* ground;
};

class ConfigSetLevelTest : public ProfileTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ConfigSetLevelTest, PreparesLevelNPlusOne) {
    const LevelCase& lc = GetParam();
    engine::Director* d = engine::Director::shared();
    d->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::FixedHeight);
    d->setFrameSize(540, 960);
    // The metrics must be loaded before setLevel, because the play field is scaled by their
    // factors.
    ScreenMetrics::shared()->load();

    Session* c = Session::shared();
    // These fields are given leftover values first; otherwise the later checks could pass on
    // defaults without setLevel resetting anything.
    c->battleRunning = c->bossDefeated = true;
    c->scrollDistance = 77;
    c->scrollSpeed = 9;
    c->setLevel(lc.n);
    EXPECT_EQ(c->levelNumber, lc.level);
    EXPECT_EQ(c->battleLevel, lc.level);
    EXPECT_EQ(c->enemyQuota, lc.quota);
    EXPECT_EQ(c->groundPicture, lc.ground);
    EXPECT_EQ(c->enemyRoster, ContentTables::shared()->getLevel(lc.level).roster);
    EXPECT_EQ(c->bossPlane.bossType, lc.level);
    EXPECT_EQ(c->scrollSpeed, 2);
    EXPECT_EQ(c->scrollDistance, 0);
    EXPECT_FALSE(c->battleRunning);
    EXPECT_FALSE(c->bossDefeated);
    // The horizontal values follow the 540 / 640 factor: -100 becomes -84.375 and 900 becomes
    // 759.375. The vertical factor is 1, so -100 and 1320 stay as they are.
    EXPECT_FLOAT_EQ(c->playField.origin.x, -100 * 0.84375f);
    EXPECT_FLOAT_EQ(c->playField.origin.y, -100);
    EXPECT_FLOAT_EQ(c->playField.size.width, 900 * 0.84375f);
    EXPECT_FLOAT_EQ(c->playField.size.height, 1320);
    // The test set up the director itself, so it also shuts it down. The checks above are EXPECT
    // and not ASSERT, so a failed one does not skip this line.
    d->shutDown();
}

// Levels 3 and 4 stand on both sides of the step from 50 to 100 enemies. The picture name is a
// fixed "ground0" followed by the level number, so level 10 gives ground010 and not ground10.
INSTANTIATE_TEST_SUITE_P(Levels, ConfigSetLevelTest,
                         ::testing::Values(LevelCase{0, 1, 50, "plane/bg/ground01.jpg"},
                                           LevelCase{2, 3, 50, "plane/bg/ground03.jpg"},
                                           LevelCase{3, 4, 100, "plane/bg/ground04.jpg"},
                                           LevelCase{9, 10, 100, "plane/bg/ground010.jpg"}));

}  // namespace
