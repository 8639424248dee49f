/*
 * Exercises the shared FileUtils object in two groups. The path and read tests resolve relative
 * names against a fixture's temporary asset root and count log lines to see that a refusal was
 * reported. The folder tests look at where data and assets are kept by default. Those change state
 * that the whole process shares, the data folder and environment variables, so they put it back
 * before they end.
 */
#include "IoTestSupport.h"
#include "engine/io/FileUtils.h"

using engine::FileUtils;
using iotest::logCount;

namespace {

// The path is a plain C string, so a case here cannot hold a NUL byte; that one has its own test
// below.
struct PathCase {
    const char* path;
    bool allowed;
};

class PathRefusalTest : public iotest::AssetRootTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathRefusalTest, RefusesAbsoluteAndClimbingPaths) {
    const PathCase& c = GetParam();
    std::string full = FileUtils::shared().fullPathFor(c.path);
    // This second look at the same path must not log, since the refusal count below has to stay at
    // exactly 1.
    EXPECT_EQ(FileUtils::isSafeAssetPath(c.path), c.allowed);
    if (c.allowed) {
        EXPECT_EQ(full, root_.path() + "/" + c.path);
        EXPECT_EQ(logCount("refused asset path"), 0);
    } else {
        EXPECT_TRUE(full.empty());
        EXPECT_EQ(logCount(std::string("refused asset path: ") + c.path), 1);
    }
}

// Only a component that is exactly ".." counts as climbing: "a/../b" is refused although it would
// stay under the root, while "a..b/c", "..a/b" and "dir.../f" pass. "./x.png" is joined as it
// stands, giving root + "/./x.png".
INSTANTIATE_TEST_SUITE_P(Table, PathRefusalTest,
                         ::testing::Values(PathCase{"/etc/passwd", false}, PathCase{"..", false},
                                           PathCase{"../secret.txt", false}, PathCase{"a/../b", false},
                                           PathCase{"a/b/..", false}, PathCase{"", false},
                                           PathCase{"plane/bomb/p1.png", true}, PathCase{"a..b/c", true},
                                           PathCase{"..a/b", true}, PathCase{"./x.png", true},
                                           PathCase{"dir.../f", true}));

using FileUtilsReadTest = iotest::AssetRootTest;

// A path holding a NUL byte was logged only up to the NUL ("refused asset path: ok.png").
TEST_F(FileUtilsReadTest, RefusedPathIsLoggedWholeAndEscaped) {
    static constexpr char kHostile[] = "ok.png\0../../etc/passwd\n\x1b[2J\\";
    // The explicit length keeps the embedded NUL and drops only the terminator the compiler adds.
    const std::string hostile(kHostile, sizeof kHostile - 1);
    EXPECT_TRUE(FileUtils::shared().fullPathFor(hostile).empty());
    EXPECT_EQ(logCount("refused asset path: ok.png\\x00../../etc/passwd\\n\\x1b[2J\\\\"), 1);
    // Escaping leaves UTF-8 letters readable and rewrites only the control character.
    EXPECT_EQ(FileUtils::printableText("plane/é.png\t"), "plane/é.png\\t");
}

TEST_F(FileUtilsReadTest, ReadsFilesUnderTheRoot) {
    // Without the length 4 the string would stop at the NUL and hold just "ab".
    writeAsset("levels/1.xml", std::string("ab\0c", 4));
    FileUtils& f = FileUtils::shared();
    EXPECT_TRUE(f.exists("levels/1.xml"));
    EXPECT_FALSE(f.exists("levels"));  // a folder is not an asset
    EXPECT_FALSE(f.exists("levels/2.xml"));
    EXPECT_EQ(f.readText("levels/1.xml"), std::string("ab\0c", 4));
    auto bytes = f.readBytes("levels/1.xml");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 4u);
    EXPECT_FALSE(f.readText("levels/2.xml"));
}

TEST_F(FileUtilsReadTest, RefusedPathsReadNothingEvenWhenTheFileExists) {
    iotest::TempDir outside;
    iotest::writeFile(outside / "secret.txt", "x");
    // Climbs out of the asset root into a neighbouring temporary folder, so the refusal is tried
    // on a name whose file was really written.
    std::string climbing = "../" + std::filesystem::path(outside.path()).filename().string() + "/secret.txt";
    FileUtils& f = FileUtils::shared();
    EXPECT_FALSE(f.readText(climbing));
    EXPECT_FALSE(f.readText(outside / "secret.txt"));
    EXPECT_FALSE(f.exists(climbing));
    // One line for each of the three calls above, so exists() reports a refusal just as readText()
    // does.
    EXPECT_EQ(logCount("refused asset path"), 3);
}

TEST(FileUtilsDataDir, IsCreatedOnDemand) {
    iotest::TempDir tmp;
    FileUtils& f = FileUtils::shared();
    f.setDataDir(tmp / "nested/data");
    // Must come before dataDir(), which is the call that creates the folder along with its missing
    // parent.
    EXPECT_FALSE(std::filesystem::exists(tmp / "nested/data"));
    EXPECT_EQ(f.dataDir(), tmp / "nested/data");
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "nested/data"));
    f.setDataDir(FileUtils::defaultDataDir());  // not created until somebody asks for it
}

TEST(FileUtilsDataDir, DefaultFollowsXdgDataHomeThenHome) {
    // Copied into a string because setenv may invalidate the pointer getenv returned. Unset and
    // empty both become "", and the restore below treats that as unset.
    std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/x/data", 1);
    EXPECT_EQ(FileUtils::defaultDataDir(), "/x/data/skyraid");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/pilot", 1);
    EXPECT_EQ(FileUtils::defaultDataDir(), "/home/pilot/.local/share/skyraid");
    if (savedXdg.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(FileUtilsAssetRoot, DefaultComesFromTheEnvironment) {
    std::string saved = getenv("SKYRAID_ASSETS") ? getenv("SKYRAID_ASSETS") : "";
    setenv("SKYRAID_ASSETS", "/opt/skyraid/assets", 1);
    EXPECT_EQ(FileUtils::defaultAssetRoot(), "/opt/skyraid/assets");
    if (saved.empty())
        unsetenv("SKYRAID_ASSETS");
    else
        setenv("SKYRAID_ASSETS", saved.c_str(), 1);
}

// A build tree keeps the assets beside the program; an installed tree keeps them under
// share/skyraid next to bin/. The build tree's folder wins when both exist.
TEST(FileUtilsAssetRoot, FoundBesideTheProgramInABuildOrAnInstalledTree) {
    iotest::TempDir tmp;
    std::filesystem::create_directories(tmp / "prefix/bin");
    EXPECT_EQ(FileUtils::assetRootBeside(tmp / "prefix/bin"), "");
    EXPECT_EQ(FileUtils::assetRootBeside(""), "");
    std::filesystem::create_directories(tmp / "prefix/share/skyraid/assets");
    EXPECT_EQ(FileUtils::assetRootBeside(tmp / "prefix/bin"), tmp / "prefix/share/skyraid/assets");
    // The installed folder is still there, so this result shows which one wins.
    std::filesystem::create_directories(tmp / "prefix/bin/assets");
    EXPECT_EQ(FileUtils::assetRootBeside(tmp / "prefix/bin"), tmp / "prefix/bin/assets");
}

}  // namespace
