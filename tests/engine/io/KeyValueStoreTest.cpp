/*
 * Drives a key/value store through a temporary folder and compares what it keeps in memory with
 * what reaches its property list file. Most tests change one store and then read the file back,
 * either as raw text or through a second, short-lived store, so a passing check speaks for the
 * disk and not for memory. The failure switch, change hook and shared instance are static and
 * outlive a test, so the fixture resets them around each one.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "IoTestSupport.h"
#include "engine/io/FileWrite.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/PlistReader.h"

using engine::KeyValueStore;
using iotest::logCount;
using iotest::readFile;
using iotest::writeFile;

namespace {

class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::clear();
        // Set here as well as in TearDown, so a test starts with working writes whatever ran
        // earlier in the process.
        KeyValueStore::setFailBeforeRename(false);
    }
    void TearDown() override {
        KeyValueStore::setFailBeforeRename(false);
        KeyValueStore::setChangeHook({});
        // Runs before dir_ is destroyed, so the shared store is dropped while its folder still
        // exists.
        KeyValueStore::resetShared();
    }
    std::string file() const { return dir_ / "profile.plist"; }
    // Lists every entry in the folder, so a leftover temporary file shows up beside the profile.
    // Sorted because directory iteration has no defined order.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    iotest::TempDir dir_;
};

TEST_F(KeyValueStoreTest, EmptyStoreGivesDefaults) {
    KeyValueStore store(file());
    EXPECT_FALSE(store.hasKey("life"));
    EXPECT_EQ(store.getIntegerForKey("life", -1), -1);
    EXPECT_TRUE(store.getBoolForKey("GameStatr", true));
    EXPECT_FALSE(std::filesystem::exists(file()));  // reading alone writes nothing
}

TEST_F(KeyValueStoreTest, EveryChangeIsOnDiskAtOnceAndReadsBack) {
    {
        // The block ends this store before the file is opened again, so the later checks can only
        // be met from disk.
        KeyValueStore store(file());
        store.setIntegerForKey("gl_xx", 1250);
        // Written through: a second reader of the file sees it before anything else happens.
        EXPECT_EQ(KeyValueStore(file()).getIntegerForKey("gl_xx"), 1250);
        store.setIntegerForKey("life", -3);
        store.setBoolForKey("GameStatr", false);
        store.setIntegerForKey("gl_xx", 7);
    }
    KeyValueStore again(file());
    EXPECT_EQ(again.getIntegerForKey("gl_xx"), 7);
    EXPECT_EQ(again.getIntegerForKey("life"), -3);
    EXPECT_TRUE(again.hasKey("GameStatr"));
    // The default is the opposite of the stored value: a lost key would answer true and fail here.
    EXPECT_FALSE(again.getBoolForKey("GameStatr", true));
    // The file is a plain property list of integers and booleans.
    engine::Value v = engine::parsePlistString(readFile(file()));
    EXPECT_TRUE(v["gl_xx"].isInteger());
    EXPECT_TRUE(v["GameStatr"].isBool());
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"profile.plist"});  // no temporary left
}

TEST_F(KeyValueStoreTest, SettingTheSameValueWritesNothing) {
    KeyValueStore store(file());
    store.setIntegerForKey("TopSceol", 300);
    writeFile(file(), "sentinel");  // any write would replace this
    store.setIntegerForKey("TopSceol", 300);
    EXPECT_EQ(readFile(file()), "sentinel");
    // 300 would also read as true, so this shows that the comparison looks at the kind of the
    // value and not just at what it converts to.
    store.setBoolForKey("TopSceol", true);  // another kind is a change
    EXPECT_NE(readFile(file()), "sentinel");
}

TEST_F(KeyValueStoreTest, BatchWritesItsChangesOnceWhenTheOutermostEnds) {
    KeyValueStore store(file());
    store.setIntegerForKey("gl_xx", 500);
    {
        KeyValueStore::Batch outer(store);
        store.setIntegerForKey("per1_nowLv", 2);
        {
            // Ending the inner batch must not write. Memory goes from 500 to 300 here while the
            // file stays at 500; the end of the outer batch then saves 300 and per1_nowLv
            // together.
            KeyValueStore::Batch inner(store);
            store.setIntegerForKey("gl_xx", 300);
        }
        EXPECT_TRUE(store.isInBatch());
        EXPECT_EQ(store.getIntegerForKey("gl_xx"), 300);  // memory has it at once
        EXPECT_EQ(KeyValueStore(file()).getIntegerForKey("gl_xx"), 500);
        // The new key is missing as well, so neither of the two changes has leaked out early.
        EXPECT_FALSE(KeyValueStore(file()).hasKey("per1_nowLv"));
    }
    EXPECT_FALSE(store.isInBatch());
    KeyValueStore after(file());
    EXPECT_EQ(after.getIntegerForKey("gl_xx"), 300);
    EXPECT_EQ(after.getIntegerForKey("per1_nowLv"), 2);
    // A batch without changes writes nothing.
    writeFile(file(), "sentinel");
    { KeyValueStore::Batch nothing(store); }
    EXPECT_EQ(readFile(file()), "sentinel");
}

// A process killed (SIGKILL) at any change inside a batch leaves the file as it was before the
// batch; one that gets through leaves all of it. Without the batch, a kill after the first of
// two changes left half of them on disk.
TEST_F(KeyValueStoreTest, ProcessKilledInsideABatchLeavesTheOldFileWhole) {
    {
        // This store must be gone before the fork: a folder held by one store is not written by
        // another, and the child in the last round has to save.
        KeyValueStore store(file());
        store.setIntegerForKey("gl_xx", 500);
        store.setIntegerForKey("per1_nowLv", 1);
    }
    // The surviving round comes last because it alone changes the file; the rounds before it each
    // expect to find the old 1 and 500.
    for (int killAt : {1, 2, 3, 0}) {  // 0: not killed
        SCOPED_TRACE(killAt);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore store(file());
            int changes = 0;
            // The count is already 1 at the first comparison, so a killAt of 0 never matches and
            // the child runs to its end.
            KeyValueStore::setChangeHook([&](const std::string&) {
                if (++changes == killAt) raise(SIGKILL);
            });
            {
                KeyValueStore::Batch purchase(store);
                store.setIntegerForKey("per1_nowLv", 2);
                store.setIntegerForKey("gl_xx", 300);
                store.setIntegerForKey("spent", 200);
            }
            // The batch has closed by now, so its write is done. Leaving through _exit skips
            // destructors and exit handlers, which matters because the child's copy of dir_ would
            // otherwise delete the folder the parent still uses.
            _exit(0);
        }
        int status = 0;
        // Waiting comes before reading the file, otherwise the checks would race with the child.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(WIFSIGNALED(status), killAt != 0);
        KeyValueStore after(file());
        const bool done = killAt == 0;
        // Old values must appear together or new ones together: 1 and 500 without spent, or 2 and
        // 300 with it. Any mixture means the batch was split.
        EXPECT_EQ(after.getIntegerForKey("per1_nowLv"), done ? 2 : 1);
        EXPECT_EQ(after.getIntegerForKey("gl_xx"), done ? 300 : 500);
        EXPECT_EQ(after.hasKey("spent"), done);
    }
}

TEST_F(KeyValueStoreTest, WriteInterruptedBeforeRenameLeavesThePreviousFileIntact) {
    KeyValueStore store(file());
    store.setIntegerForKey("gl_xx", 100);
    // The whole text is kept, so even a partial rewrite that still parsed would be noticed.
    const std::string before = readFile(file());

    KeyValueStore::setFailBeforeRename(true);
    store.setIntegerForKey("gl_xx", 999);
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(logCount("could not save store"), 1);
    EXPECT_EQ(store.getIntegerForKey("gl_xx"), 999);  // memory stays the truth
    EXPECT_EQ(KeyValueStore(file()).getIntegerForKey("gl_xx"), 100);

    // Once writing works again, the next change carries the missed one too.
    KeyValueStore::setFailBeforeRename(false);
    // A different key is changed on purpose: it shows that a save writes everything in memory and
    // not just the latest change.
    store.setIntegerForKey("bomb", 3);
    KeyValueStore reread(file());
    EXPECT_EQ(reread.getIntegerForKey("gl_xx"), 999);
    EXPECT_EQ(reread.getIntegerForKey("bomb"), 3);
}

TEST_F(KeyValueStoreTest, RetriesAfterAFailedWriteEvenForAnEqualValue) {
    KeyValueStore store(file());
    KeyValueStore::setFailBeforeRename(true);
    store.setIntegerForKey("life", 4);
    KeyValueStore::setFailBeforeRename(false);
    // Memory already holds 4, so the rule that an equal value writes nothing would leave the file
    // without it for good. A failed save has to stay pending until one succeeds.
    store.setIntegerForKey("life", 4);
    EXPECT_EQ(KeyValueStore(file()).getIntegerForKey("life"), 4);
}

TEST_F(KeyValueStoreTest, WriteIntoAnUnwritableFolderFailsWithOneLineAndKeepsTheFile) {
    KeyValueStore store(file());
    store.setIntegerForKey("life", 5);
    const std::string before = readFile(file());
    // A folder where the temporary file should go makes creating it fail.
    std::filesystem::create_directory(engine::temporaryNameFor(file()));
    store.setIntegerForKey("life", 4);
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(logCount("could not save store"), 1);
}

TEST_F(KeyValueStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Cut off inside the integer, with no closing tags, so the text cannot be parsed as a property
    // list.
    const std::string damaged = "<plist><dict><key>gl_xx</key><integer>12";
    writeFile(file(), damaged);
    // Occupies the first name, so the new copy has to take number 2 and must not overwrite the
    // older one.
    writeFile(file() + ".damaged-1", "an earlier damaged copy");

    KeyValueStore store(file());
    EXPECT_FALSE(store.hasKey("gl_xx"));
    EXPECT_EQ(store.getIntegerForKey("gl_xx", 0), 0);
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(readFile(file() + ".damaged-1"), "an earlier damaged copy");
    EXPECT_EQ(readFile(file() + ".damaged-2"), damaged);
    EXPECT_EQ(logCount("damaged store"), 1);
    EXPECT_EQ(logCount("kept as " + file() + ".damaged-2"), 1);

    // With the damaged file moved away, the same store can save again under the normal name.
    store.setIntegerForKey("gl_xx", 1);
    EXPECT_EQ(KeyValueStore(file()).getIntegerForKey("gl_xx"), 1);
}

TEST_F(KeyValueStoreTest, AFileWhoseRootIsNotADictionaryCountsAsDamaged) {
    // This file parses without error; it is rejected because its root is an array, which has no
    // keys.
    writeFile(file(), engine::writePlist(engine::Value::array()));
    KeyValueStore store(file());
    EXPECT_TRUE(std::filesystem::exists(file() + ".damaged-1"));
    EXPECT_EQ(logCount("root is not a dictionary"), 1);
}

TEST_F(KeyValueStoreTest, ValuesOfOtherKindsConvert) {
    // Written directly as a property list because the setters used here store just integers and
    // booleans, and the getters must cope with other kinds too.
    writeFile(file(), engine::writePlist([] {
                  engine::Value d = engine::Value::dict();
                  d.set("flag", engine::Value(true));
                  d.set("num", engine::Value(2));
                  d.set("text", engine::Value("17"));
                  d.set("huge", engine::Value(int64_t{1} << 40));
                  return d;
              }()));
    KeyValueStore store(file());
    EXPECT_EQ(store.getIntegerForKey("flag"), 1);
    EXPECT_TRUE(store.getBoolForKey("num"));
    EXPECT_EQ(store.getIntegerForKey("text"), 17);
    // 2 to the power 40 does not fit an int and is clamped to the largest one. Plain truncation to
    // 32 bits would give 0, since all the low bits are zero.
    EXPECT_EQ(store.getIntegerForKey("huge"), INT_MAX);
}

TEST_F(KeyValueStoreTest, SharedStoreLivesInTheDataFolder) {
    engine::FileUtils::shared().setDataDir(dir_ / "data");
    // An existing shared store would keep its old path, so it is dropped after the data folder
    // changes and built anew by the next call.
    KeyValueStore::resetShared();
    KeyValueStore::shared().setIntegerForKey("planeType", 2);
    EXPECT_EQ(KeyValueStore::shared().filePath(), dir_ / "data/profile.plist");
    EXPECT_EQ(KeyValueStore(dir_ / "data/profile.plist").getIntegerForKey("planeType"), 2);

    // Switching files replaces what memory holds, so the key from the first file is gone. After
    // the reset the path comes from the data folder again and not from this call.
    KeyValueStore::shared().setFile(dir_ / "other.plist");
    EXPECT_FALSE(KeyValueStore::shared().hasKey("planeType"));
    KeyValueStore::resetShared();
    EXPECT_EQ(KeyValueStore::shared().getIntegerForKey("planeType"), 2);
}

}  // namespace
