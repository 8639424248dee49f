// The player is told once, on screen, that progress is not being saved: a data folder that
// cannot be written, a profile that cannot be read, another game holding the folder. A
// healthy folder shows nothing.
#include <filesystem>
#include <fstream>

#include "engine/io/FileUtils.h"
#include "engine/io/FileWrite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/SaveNotice.h"
#include "tests/support/AppFixture.h"

namespace {

namespace fs = std::filesystem;

class SaveNoticeTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        SaveNotice::resetForTests();
    }
    void TearDown() override {
        holder_.reset();
        AppFixture::TearDown();
        SaveNotice::resetForTests();
    }
    engine::Node* panel() const {
        engine::Scene* scene = engine::Director::shared()->getRunningScene();
        return scene ? scene->getChildByTag(SaveNotice::kTag) : nullptr;
    }
    // Launches on the unusable folder: the notice comes at once, stays its time, then goes
    // and does not come back.
    void expectNoticeOnce(const std::string& detail) {
        launch();
        step(2);
        ASSERT_TRUE(SaveNotice::wasShown());
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(SaveNotice::headline(), "Progress is not being saved");
        EXPECT_NE(SaveNotice::detail().find(detail), std::string::npos) << SaveNotice::detail();
        step(int(SaveNotice::kSeconds * 60) + 10);
        EXPECT_EQ(panel(), nullptr);
        engine::KeyValueStore::shared().setIntegerForKey("gl_xx", 77);  // fails again
        step(5);
        EXPECT_EQ(panel(), nullptr);
    }
    std::unique_ptr<engine::KeyValueStore> holder_;
};

TEST_F(SaveNoticeTest, HealthyFolderShowsNothing) {
    launch();
    step(120);
    EXPECT_FALSE(SaveNotice::wasShown());
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(SaveNotice::headline().empty());
}

TEST_F(SaveNoticeTest, WriteFailingInPlayIsSaidOnScreenOnce) {
    launch();
    step(30);
    ASSERT_FALSE(SaveNotice::wasShown());
    // The disk fills up: the temporary file of the next save cannot be made.
    fs::create_directory(engine::temporaryNameFor((dataDir / "profile.plist").string()));
    engine::KeyValueStore::shared().setIntegerForKey("gl_xx", 123);
    step(1);
    EXPECT_TRUE(SaveNotice::wasShown());
    ASSERT_NE(panel(), nullptr);
    EXPECT_NE(SaveNotice::detail().find("full, read-only or missing"), std::string::npos);
}

TEST_F(SaveNoticeTest, DataFolderUnderAPlainFileIsSaidOnScreen) {
    std::ofstream(dataDir / "plain") << "x";
    engine::FileUtils::shared().setDataDir((dataDir / "plain/data").string());
    engine::KeyValueStore::resetShared();
    expectNoticeOnce("full, read-only or missing");
}

TEST_F(SaveNoticeTest, UnreadableProfileIsSaidOnScreenAndLeftAlone) {
    fs::create_directory(dataDir / "profile.plist");
    engine::KeyValueStore::resetShared();
    expectNoticeOnce("cannot be read");
    EXPECT_TRUE(fs::is_directory(dataDir / "profile.plist"));
}

TEST_F(SaveNoticeTest, SecondGameOnTheFolderIsSaidOnScreen) {
    holder_ = std::make_unique<engine::KeyValueStore>((dataDir / "profile.plist").string());
    holder_->setIntegerForKey("gl_xx", 5);  // the other game holds the folder from its first write
    expectNoticeOnce("Another Skyraid");
    EXPECT_EQ(engine::KeyValueStore((dataDir / "profile.plist").string()).getIntegerForKey("gl_xx"), 5);
}

}  // namespace
