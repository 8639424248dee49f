/*
 * Builds a complete small asset folder for each test, runs the content checker on it and compares
 * the problem lines it reports. The undamaged folder must give no line and an empty one must give
 * a line for each of the files looked up. The damage cases each spoil one thing in the folder
 * through the fixture's helpers and then expect exactly one further line. Since that single line
 * is the whole result, the rest of the folder has to be free of problems before the damage is
 * done.
 */
#include <functional>
#include <sstream>

#include "game/content/ContentChecker.h"
#include "tests/game/content/ContentFixture.h"

namespace {

namespace fs = std::filesystem;

// A 1 x 1 RGBA PNG: every picture of the test content folder.
constexpr unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                  0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                  0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
                                  0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
                                  0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00,
                                  0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The text files of fixtures/checker/good plus every picture, sound and font they and the
// tables name, in a private folder a case may damage.
class ContentCheckerTest : public ContentTest {
  protected:
    // The copied text files come first, then the pictures, sounds and fonts they refer to. The
    // names are taken from the checker's own tables, so an asset added there is supplied here
    // without a change to the fixture.
    void SetUp() override {
        ContentTest::SetUp();
        root_ = content_.path();
        fs::copy(contentFixtures("checker/good"), root_, fs::copy_options::recursive);
        std::vector<std::string> pictures = ContentChecker::tablePictures();
        pictures.insert(pictures.end(), {"ui/pic.png", "particle/spark.png", "plane/bomb/b.png"});
        // The bytes contain zeros, so the string is built from the whole range; built from a plain
        // pointer it would end at the first zero.
        for (const std::string& p : pictures) write(p, std::string(std::begin(kPng), std::end(kPng)));
        // Sounds are decoded and fonts drawn: real ones from the build's asset folder.
        const std::string sound = shipped("Music/efficet/anniu.ogg");
        // All table sounds share the content of one real file, because the checker decodes them
        // and an invented file would be reported.
        for (const std::string& s : ContentChecker::tableSounds()) write(s, sound);
        write("fonts/DejaVuSans.ttf", shipped("fonts/DejaVuSans.ttf"));
        for (const char* f : {"explosion.plist", "explosion.png", "arial-14.fnt", "arial-14.png"})
            write(f, shipped(f));
    }

  public:
    // This and the other helpers are public because the damage functions are lambdas outside the
    // class and reach the fixture only through a reference. The fixture file replaces whatever the
    // good folder holds under rel.
    void copyFixture(const char* fixture, const char* rel) {
        write(rel, std::string(
                       std::istreambuf_iterator<char>(std::ifstream(contentFixtures(fixture)).rdbuf()), {}));
    }
    // fs::remove does not fail on a path that does not exist. A misspelled name shows only later,
    // when the checker reports nothing.
    void remove(const char* rel) { fs::remove(fs::path(root_) / rel); }
    std::string readFile(const std::string& rel) const { return read(rel); }
    // Changes the first occurrence only, so from must be chosen to hit the intended place. When it
    // is not found, the assertion fails and the file stays untouched, which tells a stale search
    // text apart from a checker that overlooked the damage.
    void replace(const char* rel, const std::string& from, const std::string& to) {
        std::string text = read(rel);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        write(rel, text.replace(at, from.size(), to));
    }
    // Creates the folders on the way and overwrites an existing file. Binary mode keeps pictures,
    // sounds and fonts byte for byte.
    void write(const std::string& rel, const std::string& contents) const {
        const fs::path p = fs::path(root_) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << contents;
    }

    // Looks in the folder named by SKYRAID_ASSETS, or in "assets" under the working directory. A
    // file that cannot be opened gives an empty string and no error here, so a wrong folder shows
    // up as unexpected problem lines in the tests.
    static std::string shipped(const std::string& rel) {
        const char* assets = std::getenv("SKYRAID_ASSETS");
        std::ifstream in(fs::path(assets ? assets : "assets") / rel, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

  protected:
    std::string read(const std::string& rel) const {
        std::ifstream in(fs::path(root_) / rel);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Each test has its own fixture object and so its own folder, and damage done by one case
    // cannot reach another.
    TempDir content_;
    std::string root_;
};

TEST_F(ContentCheckerTest, GoodContentPasses) {
    std::vector<std::string> problems;
    // The checker works on the folder it is given, while the asset root is shared by the whole
    // process. Left changed, it would misdirect whatever loads files afterwards.
    const std::string before = engine::FileUtils::shared().assetRoot();
    EXPECT_EQ(ContentChecker::run(root_, problems), 0);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_EQ(engine::FileUtils::shared().assetRoot(), before);  // the root is given back
}

// The result is a status and not a count: it is 1 although many lines are reported. The checker
// must go on after a missing file, since the lines looked for here come from timelines, texts,
// layouts, effects, pictures and sounds alike.
TEST_F(ContentCheckerTest, EmptyFolderReportsEveryFile) {
    TempDir empty;
    std::vector<std::string> problems;
    EXPECT_EQ(ContentChecker::run(empty.path(), problems), 1);
    for (const char* line : {"plane/gamelevel/1.xml: missing", "plane/gamelevel/c11.xml: missing",
                             "plane/gamebomb/bomblist.xml: missing", "strings.xml: missing",
                             "Game_Menu_1.json: missing", "particle/wsparticle_warning.ccbi: missing",
                             "plane/boss/boss010.png: missing (named by the content tables)",
                             "Music/efficet/cc_boy.ogg: missing (named by the sound effect table)"})
        EXPECT_NE(std::find(problems.begin(), problems.end(), line), problems.end()) << line;
}

// One way to spoil the good folder and the line it must cause. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct DamageCase {
    const char* name;
    std::function<void(ContentCheckerTest&)> damage;
    std::string expected;  // the one problem line reported (a prefix when it ends in "...")
    // Handed to the checker as further files to look for. The default lets a case leave it out.
    std::vector<std::string> extraAssets = {};
};

// Adds the parameter to the ordinary fixture, so SetUp has built the good folder before a case
// damages it.
class ContentCheckerDamageTest : public ContentCheckerTest,
                                 public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ContentCheckerDamageTest, ReportsOneLine) {
    const DamageCase& c = GetParam();
    c.damage(*this);
    // A line already in the list shows that the checker appends to it and neither clears it nor
    // counts it as its own.
    std::vector<std::string> problems = {"earlier line"};
    EXPECT_EQ(ContentChecker::run(root_, problems, c.extraAssets), 1);
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0], "earlier line");
    const std::string& line = problems[1];
    // Used where the line ends in details from a parser or decoder. The three dots are dropped and
    // both texts are cut to the same length, so "(..." compares up to and including the bracket. A
    // line shorter than that simply differs.
    if (c.expected.ends_with("..."))
        EXPECT_EQ(line.substr(0, c.expected.size() - 3), c.expected.substr(0, c.expected.size() - 3)) << line;
    else
        EXPECT_EQ(line, c.expected);
}

using T = ContentCheckerTest;

// The damage has to be narrow: a second consequence, such as a lost name that something else
// needs, would add another line and fail the case.
INSTANTIATE_TEST_SUITE_P(
    Damage, ContentCheckerDamageTest,
    ::testing::Values(
        DamageCase{"RosterIndexOutOfRange",
                   [](T& t) { t.copyFixture("checker/bad/roster_index.xml", "plane/gamelevel/3.xml"); },
                   "plane/gamelevel/3.xml: entry 10 (tick 4): roster index 15 is outside 1..14"},
        DamageCase{"QuotaNeverReached",
                   [](T& t) { t.copyFixture("checker/bad/short_quota.xml", "plane/gamelevel/4.xml"); },
                   "plane/gamelevel/4.xml: spawns 5 planes toward its quota of 100, the boss never comes"},
        DamageCase{"ValueNotANumber",
                   [](T& t) { t.copyFixture("checker/bad/not_a_number.xml", "plane/gamelevel/1.xml"); },
                   "plane/gamelevel/1.xml: entry 11: posX \"left\" is not a number, it reads as 0"},
        DamageCase{
            "IncompleteEntry",
            [](T& t) {
                // An entry takes six values. The file's 18 make three complete entries, and two
                // more leave a remainder: 20 = 3 * 6 + 2.
                t.replace("plane/gamelevel/c3.xml", "</array>",
                          "<string>7</string><string>8</string></array>");
            },
            "plane/gamelevel/c3.xml: 20 values: the last 2 do not make a complete entry and are ignored"},
        DamageCase{
            "PositionBeyondAnyScreen",
            [](T& t) {
                // Six values this time, so they form a complete fourth entry. 1e39 is larger than
                // a float can hold (about 3.4e38) and becomes infinity, which is why the line says
                // inf.
                t.replace("plane/gamelevel/c3.xml", "</array>",
                          "<string>7</string><string>1e39</string><string>0</string><string>0</string>"
                          "<string>1</string><string>0</string></array>");
            },
            "plane/gamelevel/c3.xml: entry 4 (tick 7): position inf is beyond 100000 design units, the "
            "entry is left out"},
        DamageCase{"NoEntryArray",
                   [](T& t) { t.replace("plane/gamelevel/c4.xml", "Instancesn001", "Instances"); },
                   "plane/gamelevel/c4.xml: no \"Instancesn001\" array, the level spawns nothing"},
        DamageCase{"LevelFileMissing", [](T& t) { t.remove("plane/gamelevel/c5.xml"); },
                   "plane/gamelevel/c5.xml: missing"},
        DamageCase{"LevelFileDamaged", [](T& t) { t.write("plane/gamelevel/c6.xml", "<plist><dict>"); },
                   "plane/gamelevel/c6.xml: not a property list (..."},
        DamageCase{"BulletKeyDiffersFromName",
                   [](T& t) {
                       // Only the name inside the bullet's array changes; the dictionary key above
                       // it remains e2, and the two no longer agree.
                       t.replace("plane/gamebomb/bomblist.xml", "<string>e2</string>", "<string>e9</string>");
                   },
                   "plane/gamebomb/bomblist.xml: bullet \"e2\": its key is \"e9\""},
        DamageCase{
            "BulletMissing",
            [](T& t) {
                // The whole record is cut out, so this text must match the file down to its tabs
                // and line breaks, or replace fails with its assertion.
                t.replace(
                    "plane/gamebomb/bomblist.xml",
                    "\t<key>s3b</key>\n\t<array>\n\t\t<string>s3b</string><string>10</string><string>0</"
                    "string><string>plane/bomb/b.png</string><string>0</string><string>50</"
                    "string><string>0</string><string>1</string>\n\t</array>\n",
                    "");
            },
            "plane/gamebomb/bomblist.xml: no bullet \"s3b\"..."},
        DamageCase{"TablePictureMissing", [](T& t) { t.remove("plane/enemy/plane_enemy_3.png"); },
                   "plane/enemy/plane_enemy_3.png: missing (named by the content tables)"},
        DamageCase{"PictureUnreadable", [](T& t) { t.write("plane/bg/ground05.jpg", "not a picture"); },
                   "plane/bg/ground05.jpg: not a readable picture (..."},
        DamageCase{"SoundMissing", [](T& t) { t.remove("Music/efficet/anniu.ogg"); },
                   "Music/efficet/anniu.ogg: missing (named by the sound effect table)"},
        DamageCase{"TextKeyMissing",
                   [](T& t) { t.replace("strings.xml", "<key>pp3</key>", "<key>xx3</key>"); },
                   "strings.xml: no text for key \"pp3\""},
        DamageCase{"LayoutNotJson", [](T& t) { t.write("Game_Over.json", "{"); },
                   "Game_Over.json: not valid JSON"},
        DamageCase{"LayoutPictureMissing",
                   [](T& t) {
                       t.replace("Game_Plane.json", "\"image\": \"ui/pic.png\"", "\"image\": \"ui/no.png\"");
                   },
                   "ui/no.png: missing (named by Game_Plane.json widget \"Image_Bg\")"},
        DamageCase{
            "LayoutPathEscapes",
            [](T& t) {
                // The path leads out of the asset folder, so it must be refused as such and not be
                // reported as a missing file.
                t.replace("Game_Item.json", "\"image\": \"ui/pic.png\"", "\"image\": \"../secret.png\"");
            },
            "../secret.png: refused: not a path inside the asset folder (named by Game_Item.json widget "
            "\"Image_Bg\")"},
        DamageCase{"EffectClassUnknown",
                   [](T& t) { t.replace("particle/wsparticle_warning.ccbi", "ParticleSystem", "Bogus"); },
                   "particle/wsparticle_warning.ccbi, node \"spark\": unknown node class \"Bogus\", skipped"},
        DamageCase{"EffectTextureMissing",
                   [](T& t) {
                       t.replace("particle/wsparticle_hitred.ccbi", "particle/spark.png", "particle/x.png");
                   },
                   "particle/x.png: missing (named by particle/wsparticle_hitred.ccbi, node \"spark\")"},
        // The checker walked the JSON itself and aborted on a "name" that is a number; it now
        // reads effects with the game's own reader, which reports it.
        DamageCase{
            "EffectNameNotAText",
            [](T& t) { t.replace("particle/wsparticle_warning.ccbi", "\"name\": \"spark\"", "\"name\": 7"); },
            "particle/wsparticle_warning.ccbi: \"name\" is not a string, default used"},
        // ... and overflowed the stack on an effect nested 30000 deep.
        DamageCase{"EffectNestedTooDeep",
                   [](T& t) {
                       // Each of the 30000 openings gets its closing, so the text is valid JSON
                       // and depth is its only fault. The reader must stop at its limit and report
                       // the skipped subtree once, not once per level.
                       std::string deep;
                       for (int i = 0; i < 30000; ++i) deep += R"({"class": "Node", "children": [)";
                       deep += R"({"class": "Node"})";
                       for (int i = 0; i < 30000; ++i) deep += "]}";
                       t.write("particle/wsparticle_warning.ccbi", deep);
                   },
                   "particle/wsparticle_warning.ccbi: nodes nested deeper than 64, subtree skipped"},
        DamageCase{"EffectParticleCountTooLarge",
                   [](T& t) {
                       // The value still fits a 32-bit int, so it is read correctly and must be
                       // caught by the limit on particles and not by the number reader.
                       t.replace("particle/wsparticle_warning.ccbi", "\"totalParticles\": 10",
                                 "\"totalParticles\": 2000000000");
                   },
                   "particle/wsparticle_warning.ccbi, node \"spark\": \"totalParticles\" 2000000000 is more "
                   "than 10000, 10000 used"},
        DamageCase{"LevelNumberElementNotClean",
                   [](T& t) {
                       // Element 7, counted from zero, is the second value of the second entry: 7
                       // = 6 + 1, its position. The element is read as 0 and the entry stays
                       // complete, so no other line follows.
                       t.replace("plane/gamelevel/c2.xml", "<string>200</string>", "<integer>abc</integer>");
                   },
                   "plane/gamelevel/c2.xml: key 'Instancesn001[7]': integer 'abc' read as 0"},
        DamageCase{
            "LayoutTooDeep",
            [](T& t) {
                // The opening text already holds the root panel and its list of children. The last
                // "]}}" closes that list, the root and the document, which keeps the JSON valid
                // around the 10000 nested panels.
                std::string deep = R"({"root": {"type": "Panel", "children": [)";
                for (int i = 0; i < 10000; ++i) deep += R"({"type": "Panel", "children": [)";
                for (int i = 0; i < 10000; ++i) deep += "]}";
                t.write("Game_Over.json", deep + "]}}");
            },
            "Game_Over.json: "
            "root/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
            "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper than 64 widgets, children left "
            "out"},
        DamageCase{"ExtraAssetMissing",
                   [](T&) {},
                   "Music/none.ogg: missing (named by the game)",
                   {"Music/none.ogg"}},
        // What the game loads beyond the tables: the explosion sheet, fonts and sounds.
        DamageCase{"ExplosionSheetBroken", [](T& t) { t.write("explosion.plist", "<plist><dict>"); },
                   "explosion.plist: not a property list (..."},
        DamageCase{"ExplosionFrameOutsideItsPicture",
                   [](T& t) {
                       // The only frame claims a width of 5000, more than the shipped picture has.
                       // The sheet also lacks the other explosion frames, but one that fails to
                       // load must give this line alone and not one more for each absent frame.
                       t.write("explosion.plist",
                               "<plist><dict><key>frames</key><dict>"
                               "<key>explosion_01.png</key><dict><key>x</key><integer>0</integer>"
                               "<key>y</key><integer>0</integer><key>w</key><integer>5000</integer>"
                               "<key>h</key><integer>10</integer></dict></dict>"
                               "<key>metadata</key><dict><key>textureFileName</key>"
                               "<string>explosion.png</string></dict></dict></plist>");
                   },
                   "explosion.plist: frame explosion_01.png lies outside the ..."},
        DamageCase{"ExplosionFrameMissing",
                   [](T& t) { t.replace("explosion.plist", "explosion_14.png", "explosion_99.png"); },
                   "explosion.plist: no frame explosion_14.png"},
        DamageCase{"ExplosionPictureClaimsAHugeSize",
                   [](T& t) {
                       // The header of a PNG stores the width in bytes 16 to 19, highest first.
                       // Setting the last two to 0xea and 0x60 gives 234 * 256 + 96 = 60000 with
                       // hardly any data behind it, so the refusal has to come from the claimed
                       // size.
                       std::string png(std::begin(kPng), std::end(kPng));
                       png[18] = char(0xea), png[19] = char(0x60);  // 60000 x 1 claimed
                       t.write("explosion.png", png);
                   },
                   "explosion.plist: its picture explosion.png cannot be read (picture of 60000 x 1 pixels "
                   "refused ..."},
        DamageCase{"BitmapFontDamaged", [](T& t) { t.write("arial-14.fnt", "info face=x\ngarbage"); },
                   "arial-14.fnt: not a usable bitmap font (..."},
        DamageCase{"BitmapFontCut",
                   [](T& t) {
                       // Cuts the font just before the glyph with character code 58, the colon,
                       // which the text "Score:" needs. The part that remains is still a readable
                       // font, so the complaint is about the glyphs and not about the file.
                       const std::string whole = t.readFile("arial-14.fnt");
                       t.write("arial-14.fnt", whole.substr(0, whole.find("char id=58")));
                   },
                   "arial-14.fnt: no glyphs for \"Score:\" (the battle's score)"},
        DamageCase{
            "TrueTypeFontCut",
            [](T& t) { t.write("fonts/DejaVuSans.ttf", t.readFile("fonts/DejaVuSans.ttf").substr(0, 4000)); },
            "fonts/DejaVuSans.ttf: not a usable font (..."},
        DamageCase{"SoundIsGarbage", [](T& t) { t.write("Music/efficet/anniu.ogg", std::string(3000, 'x')); },
                   "Music/efficet/anniu.ogg: not a playable sound (..."},
        DamageCase{"MusicCut",
                   [](T& t) { t.write("Music/fightbg.ogg", t.readFile("Music/fightbg.ogg").substr(0, 60)); },
                   "Music/fightbg.ogg: not a playable sound (..."}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace
