// How a data folder and a store that cannot be written say so: once, naming the reason, and
// mentioning a kept previous file only when there is one.
#include <filesystem>

#include "IoTestSupport.h"
#include "engine/io/FileWrite.h"
#include "engine/io/KeyValueStore.h"

using engine::KeyValueStore;
using iotest::logCount;

namespace {

class StoreFailureReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
    }
    iotest::TempDir dir_;
};

TEST_F(StoreFailureReportTest, FolderThatCannotBeMadeIsReportedOnceWithoutAPreviousFile) {
    // The data folder would lie under a plain file: every write fails, as in a read-only place.
    iotest::writeFile(dir_ / "plain", "x");
    KeyValueStore store(dir_ / "plain/data/profile.plist");
    store.setIntegerForKey("gl_xx", 1);
    store.setIntegerForKey("gl_xx", 2);
    store.setBoolForKey("GameStatr", false);
    EXPECT_EQ(logCount("could not save store"), 1);
    EXPECT_EQ(logCount("Not a directory"), 1);
    EXPECT_EQ(logCount("previous file kept"), 0);
    EXPECT_EQ(store.getIntegerForKey("gl_xx"), 2);  // memory stays the truth
}

TEST_F(StoreFailureReportTest, KeptPreviousFileIsNamedAndANewRunOfFailuresIsReportedAgain) {
    const std::string file = dir_ / "profile.plist";
    KeyValueStore store(file);
    store.setIntegerForKey("life", 5);
    std::filesystem::create_directory(engine::temporaryNameFor(file));  // the temporary file cannot be made
    store.setIntegerForKey("life", 4);
    store.setIntegerForKey("life", 3);
    EXPECT_EQ(logCount("could not save store"), 1);
    EXPECT_EQ(logCount("(previous file kept)"), 1);

    std::filesystem::remove(engine::temporaryNameFor(file));
    store.setIntegerForKey("life", 2);  // writes again
    std::filesystem::create_directory(engine::temporaryNameFor(file));
    store.setIntegerForKey("life", 1);
    EXPECT_EQ(logCount("could not save store"), 2);
}

TEST_F(StoreFailureReportTest, DataFolderThatCannotBeMadeIsReportedOnceHoweverOftenAskedFor) {
    iotest::writeFile(dir_ / "plain", "x");
    auto& files = engine::FileUtils::shared();
    const std::string previous = files.dataDir();
    files.setDataDir(dir_ / "plain/data");
    for (int i = 0; i < 3; ++i) files.dataDir();
    EXPECT_EQ(logCount("could not create data folder"), 1);
    files.setDataDir(previous);
}

}  // namespace
