// A store whose file exists but cannot be read leaves it alone, and a folder held by another
// game is not written: both say why once, keep memory the truth and never touch the file.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "IoTestSupport.h"
#include "engine/io/FileWrite.h"
#include "engine/io/KeyValueStore.h"

using engine::KeyValueStore;
using iotest::logCount;
using iotest::readFile;

namespace fs = std::filesystem;

namespace {

class StoreGuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
    }
    std::string file() const { return dir_ / "profile.plist"; }
    iotest::TempDir dir_;
};

// Ways a profile can exist and not be readable that hold for root too (permission bits do
// not stop root): a folder in its place, a symbolic link to itself, a link to nothing.
struct Unreadable {
    const char* name;
    void (*make)(const std::string& file);
};
const Unreadable kUnreadable[] = {
    {"a folder in its place",
     [](const std::string& f) {
         fs::create_directory(f);
         iotest::writeFile(f + "/inside", "kept");
     }},
    {"a link to itself", [](const std::string& f) { fs::create_symlink(fs::path(f).filename(), f); }},
    {"a link to nothing", [](const std::string& f) { fs::create_symlink("gone.plist", f); }},
};

TEST_F(StoreGuardTest, UnreadableFileIsLeftAloneAndNeverWritten) {
    for (const Unreadable& u : kUnreadable) {
        SCOPED_TRACE(u.name);
        fs::remove_all(file());
        engine::Log::clear();
        u.make(file());
        const fs::file_status before = fs::symlink_status(file());
        {
            KeyValueStore store(file());
            EXPECT_FALSE(store.hasKey("gl_xx"));
            store.setIntegerForKey("gl_xx", 40);
            store.setIntegerForKey("gl_xx", 41);
            EXPECT_EQ(store.getIntegerForKey("gl_xx"), 41);  // memory stays the truth
            EXPECT_FALSE(store.flush());
            EXPECT_NE(store.notSavingReason().find("cannot read"), std::string::npos);
        }
        EXPECT_EQ(fs::symlink_status(file()).type(), before.type());
        EXPECT_EQ(logCount("cannot be read"), 1);
        EXPECT_EQ(logCount("damaged store"), 0);
        for (const auto& e : fs::directory_iterator(dir_.path()))
            EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
    }
}

TEST_F(StoreGuardTest, FolderInPlaceOfTheFileKeepsWhatItHolds) {
    fs::create_directory(file());
    iotest::writeFile(file() + "/inside", "kept");
    KeyValueStore store(file());
    store.setIntegerForKey("life", 3);
    EXPECT_EQ(readFile(file() + "/inside"), "kept");
}

TEST_F(StoreGuardTest, SecondStoreOnTheSameFolderDoesNotWriteUntilTheFirstIsGone) {
    auto first = std::make_unique<KeyValueStore>(file());
    first->setIntegerForKey("gl_xx", 1);
    KeyValueStore second(file());
    second.setIntegerForKey("gl_xx", 2);
    EXPECT_NE(second.notSavingReason().find("another game is using the data folder"), std::string::npos);
    EXPECT_EQ(logCount("another game"), 1);
    EXPECT_EQ(KeyValueStore(file()).getIntegerForKey("gl_xx"), 1);
    first->setIntegerForKey("gl_xx", 3);  // the holder still writes
    EXPECT_EQ(KeyValueStore(file()).getIntegerForKey("gl_xx"), 3);
    EXPECT_TRUE(first->notSavingReason().empty());

    first.reset();  // the other game ends: the next change is saved, with what memory holds
    second.setIntegerForKey("life", 5);
    EXPECT_TRUE(second.notSavingReason().empty());
    KeyValueStore reread(file());
    EXPECT_EQ(reread.getIntegerForKey("gl_xx"), 2);
    EXPECT_EQ(reread.getIntegerForKey("life"), 5);
}

TEST_F(StoreGuardTest, SecondProcessOnTheSameFolderDoesNotWrite) {
    KeyValueStore holder(file());
    holder.setIntegerForKey("gl_xx", 1);
    const pid_t child = fork();
    if (child == 0) {
        KeyValueStore other(file());
        other.setIntegerForKey("gl_xx", 99);
        _exit(other.notSavingReason().empty() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(KeyValueStore(file()).getIntegerForKey("gl_xx"), 1);
}

TEST_F(StoreGuardTest, TemporaryNamesCarryTheProcess) {
    EXPECT_EQ(engine::temporaryNameFor("/d/profile.plist"),
              "/d/profile.plist.tmp-" + std::to_string(getpid()));
}

}  // namespace
