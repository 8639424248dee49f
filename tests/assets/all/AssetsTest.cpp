// Every generated asset loads through the engine: pictures decode at their sizes, the frame
// sheet resolves, fonts open, sounds decode in SDL2_mixer; and the pictures fit the game's
// numbers (hit boxes, bars, digit strips, seamless ground).
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/AssetCaches.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapFontConfig.h"
#include "game/content/MainMenuScene.h"
#include "game/units/AttackPatternTable.h"

namespace fs = std::filesystem;

namespace {

// One manifest line. The path is relative to the asset root, and w and h stay 0 for an entry that
// lists no size, such as a sound.
struct Entry {
    std::string path;
    int w = 0, h = 0;  // pictures only
};

// A variable that is set but empty counts as unset, so it yields the fallback. The null test has
// to come before the dereference.
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// The default is a relative path, so without the variable the tests must be started from the
// directory that holds "assets".
std::string assetRoot() {
    return envOr("SKYRAID_ASSETS", "assets");
}

// A manifest that cannot be opened gives an empty vector, because the first getline fails.
// AssetsTest::SetUp turns that into a test failure.
std::vector<Entry> readManifest(const std::string& root) {
    std::vector<Entry> out;
    std::ifstream in(root + "/assetgen-manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream s(line);
        Entry e;
        // Reading up to the tab keeps spaces inside a path intact. A line without a tab becomes a
        // path as a whole.
        std::getline(s, e.path, '\t');
        // A path followed by a tab, 40 and 30 gives w = 40 and h = 30. With nothing after the path
        // the reads fail and both stay 0; the entry is still kept.
        s >> e.w >> e.h;
        out.push_back(e);
    }
    return out;
}

// The length test must come first: the subtraction is unsigned and would wrap for a string shorter
// than the suffix, and compare would then throw.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
// The match is case sensitive, so "a.PNG" is not a picture here and would drop out of the picture
// checks.
bool isPicture(const std::string& p) {
    return endsWith(p, ".png") || endsWith(p, ".jpg");
}
bool isSound(const std::string& p) {
    return endsWith(p, ".ogg") || endsWith(p, ".mp3");
}

// Opaque bounding box and coverage helpers on a texture's straight-alpha pixels.
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
    // The +1 follows from the inclusive corners: x0 = x1 = 5 is one pixel wide. For a blank
    // picture 40 wide, opaqueBox leaves x0 = 40 and x1 = -1, so the width is -40; a test for width
    // above 0 therefore detects blank pictures.
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

// alphaMin 120 leaves out the soft shadows baked under the craft.
Box opaqueBox(const engine::Texture* t, int alphaMin = 120) {
    // Starts inside out, with the minimum past the last pixel and the maximum before the first, so
    // that the first matching pixel sets all four edges.
    Box b{t->pixelsWide(), t->pixelsHigh(), -1, -1};
    const auto& px = t->rgba();
    // Pixels are four bytes each, row after row, with alpha at offset 3. The row index is widened
    // to size_t before multiplying.
    for (int y = 0; y < t->pixelsHigh(); ++y)
        for (int x = 0; x < t->pixelsWide(); ++x)
            if (px[(size_t(y) * t->pixelsWide() + x) * 4 + 3] >= alphaMin) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// Share of pixels with alpha >= alphaMin in the rectangle (clipped to the picture).
double coverage(const engine::Texture* t, double x0, double y0, double w, double h, int alphaMin = 40) {
    // Rounds outwards, so a pixel the rectangle only partly touches counts in full. With x0 = 10.5
    // and w = 16 the columns run from 10 up to but not including 27, which is 17 columns.
    int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    int ix1 = std::min(t->pixelsWide(), int(std::ceil(x0 + w))),
        iy1 = std::min(t->pixelsHigh(), int(std::ceil(y0 + h)));
    // total counts only the pixels inside the clipped rectangle, so parts that lie beyond the
    // picture do not lower the share.
    long total = 0, hit = 0;
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x, ++total)
            if (t->rgba()[(size_t(y) * t->pixelsWide() + x) * 4 + 3] >= alphaMin) ++hit;
    // A rectangle wholly outside the picture has no pixels; it reports 0 instead of dividing by
    // zero.
    return total ? double(hit) / total : 0.0;
}

// Weighted brightness from 0 (black) to 1 (white) of one pixel's first three bytes. Alpha is
// ignored, so callers with transparent pictures must blend or skip such pixels themselves.
double luminance(const uint8_t* p) {
    return (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
}

// Fixture shared by all tests here. The manifest is read once per suite into static members that
// the tests only read, while the engine's caches, log and autorelease pool are reset around each
// test so that none depends on an earlier one.
class AssetsTest : public ::testing::Test {
  protected:
    // GoogleTest calls this once before a suite's first test. SoundTest inherits it and is a suite
    // of its own, so it can run twice in one process; assigning manifest_ and overwriting by key
    // in index_ makes the second run harmless.
    static void SetUpTestSuite() {
        root_ = assetRoot();
        manifest_ = readManifest(root_);
        for (auto& e : manifest_) index_[e.path] = e;
    }
    // When the assertion fails, GoogleTest skips the test body but still calls TearDown. Without
    // it, tests that merely loop over the manifest would pass on an empty list.
    void SetUp() override {
        ASSERT_FALSE(manifest_.empty()) << "no manifest in " << root_ << " (build the 'assets' target)";
        engine::FileUtils::shared().setAssetRoot(root_);
        // Tests search the log for "missing asset", so messages left by an earlier test must go
        // first.
        engine::Log::clear();
    }
    void TearDown() override {
        engine::purgeAssetCaches();
        engine::AutoreleasePool::shared().drain();
    }
    // Callers do not release the returned texture; it comes from the shared cache. They finish
    // with the pointer before they purge the caches.
    static engine::Texture* picture(const std::string& path) {
        return engine::TextureCache::shared().addImage(path);
    }
    // Uses count, since operator[] would insert the missing path and make later lookups succeed.
    static bool listed(const std::string& path) { return index_.count(path) > 0; }

    static std::string root_;
    static std::vector<Entry> manifest_;
    static std::map<std::string, Entry> index_;
};

std::string AssetsTest::root_;
std::vector<Entry> AssetsTest::manifest_;
std::map<std::string, Entry> AssetsTest::index_;

// ---------------------------------------------------------------- what the game names

std::vector<std::string> framePaths(const std::string& base, int frames, const std::string& ext = ".png") {
    // The first frame carries no number and the rest count from 2: base "x" with 3 frames gives
    // x.png, x_2.png and x_3.png. With frames = 1 the loop does not run.
    std::vector<std::string> v{base + ext};
    for (int f = 2; f <= frames; ++f) v.push_back(base + "_" + std::to_string(f) + ext);
    return v;
}

// Each key is a picture's file name under plane/bomb without the extension. The list serves both
// the manifest check and the hit box check, so a key added here is covered by both.
const std::vector<std::string> kBulletKeys = {
    "p1a", "p1b", "p1c", "p1d", "p2a", "p2b", "p2c", "p2d", "p2e", "p2f", "p3a", "p3b", "p3c", "p3d", "p3e",
    "p3f", "p3g", "p4a", "p4b", "p4c", "p4d", "p4e", "p4f", "p4g", "s1a", "s1b", "s1c", "s2a", "s2b", "s2c",
    "s3a", "s3b", "s4a", "s4b", "s4c", "s4d", "s4e", "s4f", "s4g", "e1",  "e2",  "e3",  "e4"};

// Builds the expected list by hand, independently of the manifest, so that an asset lost from the
// manifest is noticed. Paths must match the manifest letter for letter, including their spelling
// and case.
std::vector<std::string> namedByTheGame() {
    std::vector<std::string> v;
    auto add = [&](const std::vector<std::string>& more) { v.insert(v.end(), more.begin(), more.end()); };
    // Frame counts for planes 1 to 4, read at p - 1. animations() holds the same four numbers, and
    // the two must change together.
    const int planeFrames[] = {6, 4, 4, 6};
    for (int p = 1; p <= 4; ++p) {
        add(framePaths("plane/fighter/p" + std::to_string(p), planeFrames[p - 1]));
        // Appends a 1 to the plane number for a second set of frames: p = 4 gives p41.png to
        // p41_4.png, while the other planes have two frames each.
        add(framePaths("plane/fighter/p" + std::to_string(p) + "1", p == 4 ? 4 : 2));
        add({"GamePlane/p" + std::to_string(p) + ".png", "GameItem/p" + std::to_string(p) + "1.png"});
    }
    for (int k = 1; k <= 10; ++k) add(framePaths("plane/enemy/plane_enemy_" + std::to_string(k), 4));
    add({"plane/enemy/plane_enemy_hpbg.png", "plane/enemy/plane_enemy_hpred.png"});
    // The 0 is a fixed part of the name, not padding, so the tenth boss is boss010. The ground
    // pictures below follow the same scheme.
    for (int b = 1; b <= 10; ++b) add(framePaths("plane/boss/boss0" + std::to_string(b), 4));
    for (auto& k : kBulletKeys) v.push_back("plane/bomb/" + k + ".png");
    // Yields twelve paths, from e2a.png to e4d.png. The plain e2, e3 and e4 pictures already came
    // from kBulletKeys.
    for (const char* k : {"e2", "e3", "e4"})
        for (char f : std::string("abcd")) v.push_back(std::string("plane/bomb/") + k + f + ".png");
    add({"plane/bomb/bomb23.png", "plane/bomb/bomb23_1.png", "plane/bomb/bomb23_2.png",
         "plane/bomb/bomb23_3.png"});
    for (int i = 1; i <= 9; ++i) v.push_back("plane/star/0" + std::to_string(i) + ".png");
    for (int i = 2; i <= 10; ++i) v.push_back("plane/item/item" + std::to_string(i) + ".png");
    for (int i : {0, 5, 6, 8, 9}) v.push_back("plane/item/img_ui" + std::to_string(i) + ".png");
    for (int l = 1; l <= 10; ++l) v.push_back("plane/bg/ground0" + std::to_string(l) + ".jpg");
    add({"plane/bg/groundCloud1.png", "plane/bg/groundCloud2.png", "plane/bg/gameClear.png",
         "plane/bg/gameClear2.png", "plane/success_star0.png", "plane/xue.png"});
    for (const char* n :
         {"blood1", "blood2", "bomb", "fhsy", "go", "jxyx", "ready", "yinyuekai", "yinyuguan", "zt", "ztan"})
        v.push_back(std::string("plane/gameover/") + n + ".png");
    for (const char* n : {"gm", "gm_on", "isSel1", "isSel2", "itemnum", "kuai", "life", "lifebg", "lovebg",
                          "speed", "speed_off", "speed_on", "tiao"})
        v.push_back(std::string("GameItem/") + n + ".png");
    for (const char* n :
         {"SSS", "als",    "alsN",  "clearCB",   "clearDbg", "clearfont", "clearlight", "clearwhite",
          "kas", "kasN",   "krn",   "krnN",      "lls",      "llsN",      "lvmax",      "money",
          "num", "shuzi1", "sjbtn", "sjbtn_off", "sjbtn_on", "whiteT"})
        v.push_back(std::string("GamePlane/") + n + ".png");
    add({"explosion.plist", "hit.jpg", "explode1.jpg", "explode2.jpg", "explode3.jpg", "arial-14.fnt",
         "particle/wsparticle_09.png", "particle/wsparticle_23.png", "particle/wsparticle_24.png",
         "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf", "Music/menubg.ogg", "Music/fightbg.ogg",
         "Music/gameclear.ogg", "Music/explodeEffect.mp3", "Music/efficet/effcet_ui_putongjiesuan.mp3"});
    // Every cue is combined with every suffix, which gives 16 files, from cc_girl01.ogg to
    // fh_girl03.ogg.
    for (const char* cue : {"cc", "gj", "tg", "fh"})
        for (const char* who : {"girl01", "girl02", "boy", "girl03"})
            v.push_back(std::string("Music/efficet/") + cue + "_" + who + ".ogg");
    for (const char* n : {"effcet_sfx_yujing", "effcet_sfx_dabaozha", "effcet_ui_jiesuan", "daoju", "anniu",
                          "guai1", "guai2", "bx", "add_xx"})
        v.push_back(std::string("Music/efficet/") + n + ".ogg");
    return v;
}

// Checks names against the manifest only; EveryManifestEntryExists ties the manifest to the disk.
// Only the two together show that a named file is really there. EXPECT lets one run report every
// gap.
TEST_F(AssetsTest, ManifestListsEveryAssetTheGameNames) {
    for (const auto& p : namedByTheGame()) EXPECT_TRUE(listed(p)) << p;
}

TEST_F(AssetsTest, EveryManifestEntryExists) {
    for (const auto& e : manifest_) EXPECT_TRUE(fs::is_regular_file(root_ + "/" + e.path)) << e.path;
}

// ---------------------------------------------------------------- pictures

TEST_F(AssetsTest, EveryPictureDecodesAtItsListedSize) {
    int pictures = 0;
    for (const auto& e : manifest_) {
        if (!isPicture(e.path)) continue;
        ++pictures;
        engine::Texture* t = picture(e.path);
        // Must be an ASSERT, as the lines below dereference the texture.
        ASSERT_NE(t, nullptr) << e.path;
        EXPECT_EQ(t->pixelsWide(), e.w) << e.path;
        EXPECT_EQ(t->pixelsHigh(), e.h) << e.path;
        // With a threshold of 1, any pixel that is not fully transparent counts. A blank picture
        // leaves the box inside out and its width negative.
        EXPECT_GT(opaqueBox(t, 1).width(), 0) << e.path << " is blank";
        // Runs after the 40th, 80th and so on, at the end of the step, when t is no longer needed.
        if (pictures % 40 == 0) engine::purgeAssetCaches();  // keep memory small
    }
    // Guards against a pass on too little: a manifest that lost most of its pictures would
    // otherwise leave the loop with nothing to complain about.
    EXPECT_GT(pictures, 300);
    EXPECT_FALSE(engine::Log::contains("missing asset"));
}

struct FixedSize {
    const char* path;
    int w, h;
};

TEST_F(AssetsTest, SizesTheGameReliesOn) {
    // The strip widths are written as 12 cells times the cell width, so 12 * 24 = 288 pixels.
    // DigitStripsHaveOneGlyphPerCell repeats these cell widths and has to agree with them.
    const std::vector<FixedSize> fixed = {
        {"plane/gameover/blood1.png", 462, 60},
        {"plane/gameover/blood2.png", 462, 60},
        {"plane/enemy/plane_enemy_hpred.png", 256, 9},
        {"GamePlane/shuzi1.png", 12 * 24, 26},
        {"GamePlane/num.png", 12 * 25, 35},
        {"ui/digits_gold.png", 12 * 30, 40},
    };
    for (auto& f : fixed) {
        engine::Texture* t = picture(f.path);
        ASSERT_NE(t, nullptr) << f.path;
        EXPECT_EQ(t->pixelsWide(), f.w) << f.path;
        EXPECT_EQ(t->pixelsHigh(), f.h) << f.path;
    }
    for (int l = 1; l <= 10; ++l) {
        std::string p = "plane/bg/ground0" + std::to_string(l) + ".jpg";
        engine::Texture* t = picture(p);
        ASSERT_NE(t, nullptr) << p;
        EXPECT_EQ(t->pixelsWide(), 640) << p;
        EXPECT_EQ(t->pixelsHigh(), 1024) << p;
    }
    for (int k = 2; k <= 10; ++k) {
        engine::Texture* t = picture("plane/item/item" + std::to_string(k) + ".png");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->pixelsWide(), 40);
        EXPECT_EQ(t->pixelsHigh(), 40);
    }
}

TEST_F(AssetsTest, DigitStripsHaveOneGlyphPerCell) {
    struct Strip {
        const char* path;
        // Width of one cell in pixels; glyph i starts at column i * cell.
        int cell;
    };
    for (auto s : {Strip{"GamePlane/shuzi1.png", 24}, Strip{"GamePlane/num.png", 25},
                   Strip{"ui/digits_gold.png", 30}}) {
        engine::Texture* t = picture(s.path);
        ASSERT_NE(t, nullptr);
        // More than 2% of each cell must be at least half opaque. A 24 by 26 cell has 624 pixels,
        // so it needs 13 or more; an empty cell has none and fails.
        for (int i = 0; i < 12; ++i)
            EXPECT_GT(coverage(t, i * s.cell, 0, s.cell, t->pixelsHigh(), 128), 0.02)
                << s.path << " glyph " << i;
    }
}

// Enemy kinds: hit half-size and the scale the kind is shown at.
struct KindBox {
    // Half sizes are measured at the scale the craft is shown at, so the test multiplies picture
    // pixels by scale before comparing.
    int kind, halfW, halfH;
    double scale;
};
const KindBox kKinds[] = {{1, 62, 90, 0.4},  {2, 80, 95, 0.4},   {3, 160, 97, 0.5},  {4, 79, 48, 0.5},
                          {5, 80, 85, 0.5},  {6, 80, 96, 0.4},   {7, 120, 102, 0.5}, {8, 107, 139, 0.6},
                          {9, 80, 100, 0.5}, {10, 107, 139, 0.6}};

// Kind 1 as an example: half sizes 62 and 90 give a box of 124 by 180. At scale 0.4 the opaque
// part must be at least 0.8 * 124 / 0.4 = 248 picture pixels wide, and the whole picture at most
// 1.3 * 124 / 0.4 = 403.
TEST_F(AssetsTest, EnemyCraftFillsItsHitBoxAtItsScale) {
    for (const auto& k : kKinds) {
        std::string p = "plane/enemy/plane_enemy_" + std::to_string(k.kind) + ".png";
        engine::Texture* t = picture(p);
        ASSERT_NE(t, nullptr) << p;
        // The lower bounds use the opaque part, which leaves out the soft shadow; the upper bounds
        // use the whole picture, shadow included.
        Box b = opaqueBox(t);
        double boxW = 2.0 * k.halfW, boxH = 2.0 * k.halfH;
        EXPECT_GE(b.width() * k.scale, 0.8 * boxW) << p;
        EXPECT_GE(b.height() * k.scale, 0.8 * boxH) << p;
        EXPECT_LE(t->pixelsWide() * k.scale, 1.3 * boxW) << p;  // room for the shadow
        EXPECT_LE(t->pixelsHigh() * k.scale, 1.3 * boxH) << p;
    }
}

struct BossBox {
    // hitX is the box's left edge measured from the picture's centre, hence negative; hitW and
    // hitH are full sizes, unlike the half sizes in KindBox.
    int n, hitX, hitW, hitH;
};
const BossBox kBosses[] = {{1, -217, 435, 70}, {2, -228, 458, 64}, {3, -195, 392, 76}, {4, -274, 544, 124},
                           {5, -253, 507, 67}, {6, -256, 507, 67}, {7, -195, 392, 76}, {8, -271, 554, 142},
                           {9, -217, 435, 70}, {10, -254, 507, 67}};

// No scale is applied, so one picture pixel equals one hit box unit. Boss 1 has hitW 435, so its
// opaque width must lie between 413.25 and 543.75.
TEST_F(AssetsTest, BossFillsItsHitBox) {
    for (const auto& b : kBosses) {
        std::string p = "plane/boss/boss0" + std::to_string(b.n) + ".png";
        engine::Texture* t = picture(p);
        ASSERT_NE(t, nullptr) << p;
        Box o = opaqueBox(t);
        EXPECT_GE(o.width(), 0.95 * b.hitW) << p;
        EXPECT_LE(o.width(), 1.25 * b.hitW) << p;
        // the box runs from the centre line up by hitHeight (picture rows above the middle)
        double cx = t->pixelsWide() / 2.0, cy = t->pixelsHigh() / 2.0;
        // coverage takes the top left corner and rows count downwards, so the box starts at cy -
        // hitH. For boss 1 that is the 70 rows just above the middle, from 217 columns left of the
        // centre to 218 right of it.
        EXPECT_GE(coverage(t, cx + b.hitX, cy - b.hitH, b.hitW, b.hitH, 120), 0.6) << p;
    }
}

TEST_F(AssetsTest, PlayerPlanesReadAtSizeAndCoverTheirHitBox) {
    // Indexed by p - 1. Plane 4 has a square box of 16 by 16; the others are 16 by 36.
    const int hitW[] = {16, 16, 16, 16}, hitH[] = {36, 36, 36, 16};
    for (int p = 1; p <= 4; ++p) {
        std::string path = "plane/fighter/p" + std::to_string(p) + ".png";
        engine::Texture* t = picture(path);
        ASSERT_NE(t, nullptr) << path;
        Box b = opaqueBox(t);
        EXPECT_GE(b.height(), 90) << path;
        EXPECT_LE(b.height(), 115) << path;
        EXPECT_GE(b.width(), 70) << path;
        double cx = t->pixelsWide() / 2.0, cy = t->pixelsHigh() / 2.0;
        // The box is centred on the picture, so it starts half its size left of and above the
        // centre. At 16 by 36 it holds 576 pixels when it falls on whole pixels, and 519 of them
        // must have alpha 200 or more to reach 0.9.
        EXPECT_GE(coverage(t, cx - hitW[p - 1] / 2.0, cy - hitH[p - 1] / 2.0, hitW[p - 1], hitH[p - 1], 200),
                  0.9)
            << path;
    }
}

// The whole picture rectangle acts as the hit box, so transparent margin would register hits where
// nothing is drawn. At least 30% of the pixels must therefore be visible.
TEST_F(AssetsTest, BulletPicturesAreTheirOwnHitBoxes) {
    for (const auto& k : kBulletKeys) {
        std::string p = "plane/bomb/" + k + ".png";
        engine::Texture* t = picture(p);
        ASSERT_NE(t, nullptr) << p;
        EXPECT_LE(std::max(t->pixelsWide(), t->pixelsHigh()), 64) << p;
        EXPECT_GE(coverage(t, 0, 0, t->pixelsWide(), t->pixelsHigh()), 0.3) << p << " is mostly empty margin";
    }
}

// Brightness of one row of a shot picture laid over black at 1:1, one value per design unit
// across [left, left + width): the shot's centre at x, its row at height y (design units, y up,
// the picture centred on (x, yCentre)). Columns the picture does not cover stay as they are.
void layShotRow(const engine::Texture* t, float x, float yCentre, float y, float left,
                std::vector<double>& row) {
    const int w = t->pixelsWide(), h = t->pixelsHigh();
    // Turns a height with y up into a row counted from the top: with h = 20, a height at the
    // picture's centre gives row 10 and one 3 units higher gives row 7.
    const int py = int(std::floor(h / 2.0 - (y - yCentre)));
    // The picture does not reach this height, so the row stays as it was.
    if (py < 0 || py >= h) return;
    // Column of the row buffer where the picture's left edge falls: x = -10, w = 8 and left = -50
    // give 36.
    const int first = int(std::lround(x - w / 2.0 - left));
    for (int px = 0; px < w; ++px) {
        const int at = first + px;
        if (at < 0 || at >= int(row.size())) continue;
        const uint8_t* c = &t->rgba()[(size_t(py) * size_t(w) + size_t(px)) * 4];
        const double a = c[3] / 255.0;
        // Draws the pixel over what is already there, so call order matters. Luminance 0.8 at
        // alpha 0.5 gives 0.4 on black, and laying the same pixel again gives 0.6.
        row[size_t(at)] = luminance(c) * a + row[size_t(at)] * (1 - a);
    }
}

// Guns of one volley that leave side by side, straight up, at least 3 design units apart, show
// as separate shots at 1:1: between the two muzzles' columns the laid-over row has a seam darker
// than both. (Guns closer than that, 2 units in one plane-4 mode, cannot part with pictures a
// few pixels wide and are left out.)
TEST_F(AssetsTest, NeighbouringGunsOfAVolleyShowASeamBetweenTheirShots) {
    constexpr float kClosest = 3;
    constexpr double kSeam = 0.85;  // the seam at most this share of the dimmer muzzle column
    // Counts the pairs that were really measured, since several conditions below skip pairs
    // silently.
    int pairs = 0;
    for (int mode = 1; mode <= 107; ++mode) {
        std::vector<AttackPattern> guns;
        for (const AttackPattern& a : attackPatternsOf(mode))
            if (a.ownerKind == 0 && a.angle == 90 && !a.aimed) guns.push_back(a);
        // Sorting by x makes neighbours adjacent, so the loop below only has to compare each gun
        // with the one before it.
        std::sort(guns.begin(), guns.end(),
                  [](const AttackPattern& a, const AttackPattern& b) { return a.offsetX < b.offsetX; });
        for (size_t i = 1; i < guns.size(); ++i) {
            const AttackPattern &a = guns[i - 1], &b = guns[i];
            // Only guns with the same interval, spacing, count and start delay fire in step;
            // otherwise their shots would not be side by side.
            const bool together = a.intervalMs == b.intervalMs && a.spacingMs == b.spacingMs &&
                                  a.count == b.count && a.startDelay == b.startDelay;
            if (!together || b.offsetX - a.offsetX < kClosest) continue;
            engine::Texture* ta = picture(std::string("plane/bomb/") + a.bulletKey + ".png");
            engine::Texture* tb = picture(std::string("plane/bomb/") + b.bulletKey + ".png");
            ASSERT_NE(ta, nullptr) << a.bulletKey;
            ASSERT_NE(tb, nullptr) << b.bulletKey;
            // the middle of the height both shots cover as they leave
            const float top =
                std::min(a.offsetY + ta->pixelsHigh() / 2.0f, b.offsetY + tb->pixelsHigh() / 2.0f);
            const float bottom =
                std::max(a.offsetY - ta->pixelsHigh() / 2.0f, b.offsetY - tb->pixelsHigh() / 2.0f);
            // The two shots share no height as they leave, so there is no common row to measure.
            if (top <= bottom) continue;
            // For two 20 pixel high shots at heights 0 and 10, top is 10 and bottom is 0, so the
            // row is taken at 5.
            const float y = (top + bottom) / 2;
            const float left = a.offsetX - 40;
            // Leaves 40 columns on either side of the muzzles. Guns 10 apart get 91 columns, with
            // the muzzles at 40 and 50. A picture of at most 64 pixels reaches 32 from its centre
            // and fits.
            std::vector<double> row(size_t(b.offsetX - a.offsetX) + 81, 0.0);
            layShotRow(ta, a.offsetX, a.offsetY, y, left, row);
            layShotRow(tb, b.offsetX, b.offsetY, y, left, row);
            const size_t ca = size_t(std::lround(a.offsetX - left)),
                         cb = size_t(std::lround(b.offsetX - left));
            // a muzzle's column: the brighter of the two around the centre of an even picture
            const double peakA = std::max(row[ca - 1], row[ca]), peakB = std::max(row[cb - 1], row[cb]);
            // Starts at the highest possible luminance, so any column looked at can only lower it.
            double seam = 1;
            // Leaves out the columns that may supply a peak: ca, cb - 1 and cb. Guns 3 apart have
            // ca = 40 and cb = 43, which leaves column 41. At a distance of 2 no column would
            // remain and seam would stay 1, so kClosest cannot go lower.
            for (size_t c = ca + 1; c + 1 < cb; ++c) seam = std::min(seam, row[c]);
            ++pairs;
            // With peaks of 0.8 and 0.9 the darkest column between them must be below 0.85 * 0.8 =
            // 0.68.
            EXPECT_LT(seam, kSeam * std::min(peakA, peakB))
                << "mode " << mode << ": " << a.bulletKey << " at " << a.offsetX << " and " << b.bulletKey
                << " at " << b.offsetX << " merge into one bar";
        }
    }
    // Fails if the filters above start to reject nearly everything, which would otherwise look
    // like success.
    EXPECT_GT(pairs, 100);
}

// Sets of frames that must actually change from one frame to the next.
std::vector<std::vector<std::string>> animations() {
    // Each inner list is one animation in playing order. The order matters, because the test
    // compares each frame with the one before it.
    std::vector<std::vector<std::string>> a;
    const int planeFrames[] = {6, 4, 4, 6};
    for (int p = 1; p <= 4; ++p) {
        a.push_back(framePaths("plane/fighter/p" + std::to_string(p), planeFrames[p - 1]));
        a.push_back(framePaths("plane/fighter/p" + std::to_string(p) + "1", p == 4 ? 4 : 2));
    }
    for (int k = 1; k <= 10; ++k) a.push_back(framePaths("plane/enemy/plane_enemy_" + std::to_string(k), 4));
    for (int b = 1; b <= 10; ++b) a.push_back(framePaths("plane/boss/boss0" + std::to_string(b), 4));
    for (const char* k : {"e2", "e3", "e4"}) {
        std::vector<std::string> f;
        for (char c : std::string("abcd")) f.push_back(std::string("plane/bomb/") + k + c + ".png");
        a.push_back(f);
    }
    a.push_back({"plane/bomb/bomb23.png", "plane/bomb/bomb23_1.png", "plane/bomb/bomb23_2.png",
                 "plane/bomb/bomb23_3.png"});
    std::vector<std::string> coin;
    for (int i = 1; i <= 9; ++i) coin.push_back("plane/star/0" + std::to_string(i) + ".png");
    a.push_back(coin);
    return a;
}

// Equal sizes keep a craft from jumping when the frame changes. Only neighbours are compared, so a
// picture may return later in a sequence, and a single differing byte is enough to count as a
// change.
TEST_F(AssetsTest, AnimationFramesShareASizeAndChange) {
    for (const auto& frames : animations()) {
        for (size_t i = 1; i < frames.size(); ++i) {
            engine::Texture* a = picture(frames[i - 1]);
            engine::Texture* b = picture(frames[i]);
            ASSERT_NE(a, nullptr) << frames[i - 1];
            ASSERT_NE(b, nullptr) << frames[i];
            EXPECT_EQ(a->pixelsWide(), b->pixelsWide()) << frames[i];
            EXPECT_EQ(a->pixelsHigh(), b->pixelsHigh()) << frames[i];
            EXPECT_TRUE(a->rgba() != b->rgba()) << frames[i] << " repeats " << frames[i - 1];
        }
        // Purged once per set and not per pair, because both textures of a pair must be loaded
        // while they are compared.
        engine::purgeAssetCaches();
    }
}

TEST_F(AssetsTest, GroundTilesJoinSeamlesslyAndDifferPerLevel) {
    std::vector<std::array<double, 3>> means;
    for (int l = 1; l <= 10; ++l) {
        std::string p = "plane/bg/ground0" + std::to_string(l) + ".jpg";
        engine::Texture* t = picture(p);
        ASSERT_NE(t, nullptr) << p;
        int w = t->pixelsWide(), h = t->pixelsHigh();
        const auto& px = t->rgba();
        // Mean absolute difference per colour channel between two rows, from 0 for equal rows to
        // 255. Bytes are widened to int so that the difference can be negative before abs.
        auto rowDiff = [&](int ya, int yb) {
            double sum = 0;
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(int(px[(size_t(ya) * w + x) * 4 + c]) -
                                    int(px[(size_t(yb) * w + x) * 4 + c]));
            return sum / (w * 3);
        };
        std::vector<double> steps;
        for (int y = 1; y < h; ++y) steps.push_back(rowDiff(y - 1, y));
        std::sort(steps.begin(), steps.end());
        // The 99th percentile stands for a strong but normal step inside the picture and ignores
        // the few largest. For 1024 rows there are 1023 steps and the index is 1012.
        double p99 = steps[steps.size() * 99 / 100];
        // the bottom row continues into the top row of the next copy like neighbouring rows do
        EXPECT_LE(rowDiff(h - 1, 0), 1.25 * p99 + 2.0) << p;
        std::array<double, 3> m{0, 0, 0};
        // Steps over whole pixels and sums only the three colour channels, leaving alpha out of
        // the mean.
        for (size_t i = 0; i < px.size(); i += 4)
            for (int c = 0; c < 3; ++c) m[size_t(c)] += px[i + size_t(c)];
        for (auto& v : m) v /= double(px.size() / 4);
        means.push_back(m);
        // Has to come after the last use of px, which refers to the texture's own pixels.
        engine::purgeAssetCaches();
    }
    // Starting b at a + 1 visits each pair once, 45 pairs for ten levels.
    for (size_t a = 0; a < means.size(); ++a)
        for (size_t b = a + 1; b < means.size(); ++b) {
            // Straight-line distance between mean colours on the 0 to 255 scale. Means that differ
            // by 5 in each channel are 8.66 apart and pass; a difference of 4 in each gives 6.93
            // and fails.
            double d =
                std::hypot(means[a][0] - means[b][0], means[a][1] - means[b][1], means[a][2] - means[b][2]);
            EXPECT_GT(d, 8.0) << "ground0" << a + 1 << " and ground0" << b + 1 << " look alike";
        }
}

// A bullet passes on a ground if either its brightest or its darkest pixel is at least 0.4 away
// from the ground's mean. With extremes of 0.95 and 0.1, ground at 0.5 passes by the bright side
// (0.45) and ground at 0.8 by the dark side (0.7).
TEST_F(AssetsTest, EnemyBulletsStandOutOnEveryGround) {
    std::vector<double> groundLum;
    for (int l = 1; l <= 10; ++l) {
        engine::Texture* t = picture("plane/bg/ground0" + std::to_string(l) + ".jpg");
        ASSERT_NE(t, nullptr);
        double sum = 0;
        for (size_t i = 0; i < t->rgba().size(); i += 4) sum += luminance(&t->rgba()[i]);
        groundLum.push_back(sum / double(t->rgba().size() / 4));
    }
    for (const char* b : {"e1", "e2", "e3", "e4", "bomb23"}) {
        engine::Texture* t = picture(std::string("plane/bomb/") + b + ".png");
        ASSERT_NE(t, nullptr) << b;
        double darkest = 1, brightest = 0;
        for (size_t i = 0; i < t->rgba().size(); i += 4) {
            // Faint pixels mix with the ground when drawn, so their stored colour says little
            // about the contrast on screen.
            if (t->rgba()[i + 3] < 200) continue;
            double l = luminance(&t->rgba()[i]);
            darkest = std::min(darkest, l);
            brightest = std::max(brightest, l);
        }
        // a bright core for dark ground and a dark rim for bright ground
        for (size_t g = 0; g < groundLum.size(); ++g)
            EXPECT_GE(std::max(brightest - groundLum[g], groundLum[g] - darkest), 0.4)
                << b << " on ground0" << g + 1;
    }
}

// ---------------------------------------------------------------- sheets, fonts, effects

TEST_F(AssetsTest, ExplosionFramesResolveFromTheSheet) {
    auto& cache = engine::SpriteFrameCache::shared();
    // Frames can be looked up by name only once the sheet is loaded, so a failure here ends the
    // test.
    ASSERT_TRUE(cache.addFramesFromFile("explosion.plist"));
    for (int i = 1; i <= 14; ++i) {
        char name[32];
        // Numbers are padded to two digits, as in explosion_01.png; an unpadded name would not
        // match.
        std::snprintf(name, sizeof name, "explosion_%02d.png", i);
        engine::SpriteFrame* f = cache.spriteFrameByName(name);
        ASSERT_NE(f, nullptr) << name;
        // The rectangle is a region of the sheet's texture. The checks below keep it within the
        // right and bottom edges, where sampling would otherwise leave the picture.
        const engine::Rect& r = f->getRect();
        engine::Texture* t = f->getTexture();
        EXPECT_GT(r.size.width, 100) << name;
        EXPECT_LE(r.origin.x + r.size.width, t->pixelsWide()) << name;
        EXPECT_LE(r.origin.y + r.size.height, t->pixelsHigh()) << name;
    }
    // The sheet must end at 14; this also shows that an unknown name gives null and not some
    // default frame.
    EXPECT_EQ(cache.spriteFrameByName("explosion_15.png"), nullptr);
}

TEST_F(AssetsTest, BitmapFontCoversPrintableAscii) {
    engine::BitmapFontConfig* font = engine::BitmapFontConfig::cached("arial-14.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->size, 14);
    engine::Texture* page = picture(font->pagePath(0));
    ASSERT_NE(page, nullptr);
    // Glyph positions are pixel coordinates on a page of the size the font file declares, so a
    // page of another size would cut glyphs in the wrong places.
    EXPECT_EQ(page->pixelsWide(), font->scaleW);
    EXPECT_EQ(page->pixelsHigh(), font->scaleH);
    for (uint32_t c = 32; c <= 126; ++c) {
        const engine::BMFontGlyph* g = font->glyph(c);
        ASSERT_NE(g, nullptr) << "char " << c;
        EXPECT_GT(g->xadvance, 0) << "char " << c;
        EXPECT_LE(g->x + g->width, font->scaleW);
        EXPECT_LE(g->y + g->height, font->scaleH);
        // A space advances the pen but has no ink, so its coverage would be 0. Every other
        // character needs more than 5% of its rectangle at alpha 128 or more.
        if (c != ' ') {
            EXPECT_GT(coverage(page, g->x, g->y, g->width, g->height, 128), 0.05) << "char " << c;
        }
    }
    // Comes last, after the final use of font and of the glyphs looked up in it.
    engine::BitmapFontConfig::purgeCache();
}

TEST_F(AssetsTest, SystemFontsOpen) {
    ASSERT_EQ(TTF_Init(), 0);
    for (const char* f : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"}) {
        // Opens the file through SDL_ttf directly with its full path, so the engine's asset lookup
        // plays no part here.
        TTF_Font* font = TTF_OpenFont((root_ + "/" + f).c_str(), 24);
        EXPECT_NE(font, nullptr) << f << ": " << TTF_GetError();
        // The font must be closed before TTF_Quit shuts the library down.
        if (font) TTF_CloseFont(font);
    }
    TTF_Quit();
}

// Loads each effect file and uses the log to find problems that do not show in the returned node,
// such as a missing picture or an unknown element.
TEST_F(AssetsTest, EffectFilesLoadWithTheirPictures) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(root_ + "/particle")) {
        if (entry.path().extension() != ".ccbi") continue;
        ++files;
        std::string rel = "particle/" + entry.path().filename().string();
        // Cleared for each file, so that a message is blamed on the file that caused it and not on
        // all that follow.
        engine::Log::clear();
        engine::Node* fx = readEffectFile(rel);
        EXPECT_NE(fx, nullptr) << rel;
        EXPECT_FALSE(engine::Log::contains("missing asset")) << rel;
        EXPECT_FALSE(engine::Log::contains("unknown")) << rel;
        engine::AutoreleasePool::shared().drain();
    }
    // An exact count, so adding or removing an effect file means changing this number too; it also
    // catches a folder without effects.
    EXPECT_EQ(files, 9);
}

// Every picture, sheet, font or sound an authored text asset (layouts, effect files, level files,
// bullet list) names must exist in the asset folder.
TEST_F(AssetsTest, AuthoredAssetsNameOnlyExistingFiles) {
    // The authored files live in the source tree, whose place is known only through this variable;
    // without it the test is skipped, not failed.
    if (!std::getenv("SKYRAID_SOURCE_DIR")) GTEST_SKIP() << "SKYRAID_SOURCE_DIR is not set";
    std::string source = std::string(std::getenv("SKYRAID_SOURCE_DIR")) + "/assets";
    // Matches optional folders, then a name with one of the listed extensions. In quoted text such
    // as "plane/bomb/e1.png" the match is the path without the quotes, which are not in the
    // character class.
    std::regex ref(R"(([A-Za-z0-9_\-]+/)*[A-Za-z0-9_\-]+\.(png|jpg|plist|fnt|ogg|mp3|ttf|ccbi))");
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration. The string must outlive the regex iterators below, which point
        // into it.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), ref); it != std::sregex_iterator();
             ++it) {
            std::string path = it->str();
            size_t at = size_t(it->position());
            // The match must have at least 5 characters before it, or at - 5 would wrap around.
            if (at >= 5 && text.compare(at - 5, 5, "<key>") == 0) continue;  // a frame name, not a file
            ++checked;
            EXPECT_TRUE(fs::is_regular_file(root_ + "/" + path))
                << fs::relative(entry.path(), source).string() << " names missing " << path;
        }
    }
    // Fails when no reference was found at all, for example because the folder held nothing
    // readable.
    EXPECT_GT(checked, 0);
}

// ---------------------------------------------------------------- sounds

class SoundTest : public AssetsTest {
  protected:
    void SetUp() override {
        AssetsTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // decode() depends on this exact format: SDL_mixer converts loaded chunks to it, so
        // another rate, sample type or channel count would break the arithmetic in the tests.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    }
    // Undoes SetUp in reverse: the device closes before the decoders unload, then the audio
    // subsystem stops, and the base fixture cleans up last.
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        AssetsTest::TearDown();
    }
    // Decoded to the device format: 16-bit stereo at 44100 Hz.
    std::vector<int16_t> decode(const std::string& path) {
        // Despite its name this call also reads Ogg and MP3. It needs the device to be open, since
        // that sets the output format.
        Mix_Chunk* c = Mix_LoadWAV((root_ + "/" + path).c_str());
        // A file that cannot be decoded gives an empty vector, which callers must check before
        // dividing by its size or indexing it.
        if (!c) return {};
        // alen counts bytes, so half of it is the number of 16-bit samples, left and right
        // alternating. One second is 176400 bytes or 88200 samples. The copy is made before the
        // chunk is freed.
        std::vector<int16_t> s(reinterpret_cast<int16_t*>(c->abuf),
                               reinterpret_cast<int16_t*>(c->abuf) + c->alen / 2);
        Mix_FreeChunk(c);
        return s;
    }
};

TEST_F(SoundTest, EverySoundDecodesAndIsAudible) {
    int sounds = 0;
    for (const auto& e : manifest_) {
        if (!isSound(e.path)) continue;
        ++sounds;
        std::vector<int16_t> s = decode(e.path);
        ASSERT_FALSE(s.empty()) << e.path << ": " << Mix_GetError();
        // Two samples make one stereo frame: 88200 samples / 2 / 44100 = 1 second.
        double seconds = s.size() / 2.0 / 44100;
        EXPECT_GT(seconds, 0.05) << e.path;
        int peak = 0;
        double mean = 0;
        for (int16_t v : s) {
            // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(int(v)));
            mean += v;
        }
        mean /= double(s.size());
        EXPECT_LT(std::fabs(mean), 200) << e.path << " has a DC offset";
        // The peak must lie between about a quarter of full scale and just below it. A sample at
        // 32767 or -32768 counts as clipping.
        EXPECT_GT(peak, 8000) << e.path << " is nearly silent";
        EXPECT_LT(peak, 32767) << e.path << " clips";
        if (endsWith(e.path, "menubg.ogg") || endsWith(e.path, "fightbg.ogg")) {
            EXPECT_GT(seconds, 15) << e.path;
        }
        // Music goes through a loader of its own in SDL_mixer, so a file that decodes as a chunk
        // is tried here as well.
        Mix_Music* m = Mix_LoadMUS((root_ + "/" + e.path).c_str());
        EXPECT_NE(m, nullptr) << e.path << " as music: " << Mix_GetError();
        if (m) Mix_FreeMusic(m);
    }
    // Equals the sounds in namedByTheGame(): 5 with full paths, 16 cue files and 9 single effects.
    // A new sound changes this number.
    EXPECT_EQ(sounds, 30);
}

TEST_F(SoundTest, MusicLoopsJoinWithoutAClick) {
    for (const char* path : {"Music/menubg.ogg", "Music/fightbg.ogg"}) {
        std::vector<int16_t> s = decode(path);
        // At least one second of stereo, which also ensures that the windows used below fit inside
        // the piece.
        ASSERT_GT(s.size(), 44100u * 2) << path;
        size_t frames = s.size() / 2, window = 441;  // 10 ms each side of the join
        for (int ch = 0; ch < 2; ++ch) {
            // Wraps around, so index frames is the first frame again, as when the piece repeats.
            // ch picks the left or right sample of the frame.
            auto at = [&](size_t i) { return int(s[(i % frames) * 2 + size_t(ch)]); };
            int local = 0;
            // Finds the largest step between neighbouring samples within 440 steps on either side
            // of the join. The step at i == frames is the join itself and must not raise its own
            // limit.
            for (size_t i = frames - window + 1; i < frames + window; ++i)
                if (i != frames) local = std::max(local, std::abs(at(i) - at(i - 1)));
            // The jump from the last sample to the first. With a local maximum of 200 it may reach
            // 1.5 * 200 + 64 = 364; the constant leaves some room where the music is almost
            // silent.
            int join = std::abs(at(0) - at(frames - 1));
            EXPECT_LE(join, 1.5 * local + 64) << path << " channel " << ch;
        }
        // no fade at either end: the first and last tenths of a second are not much quieter
        // than the piece as a whole
        auto rms = [&](size_t from, size_t count) {
            // from and count are in samples, not frames, so both channels go into one value. The
            // cast to double keeps the squares exact and the sum from overflowing.
            double sum = 0;
            for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
            return std::sqrt(sum / double(count));
        };
        // A tenth of a second: 4410 frames of two samples each, 8820 samples.
        size_t tenth = 4410 * 2;
        double whole = rms(0, s.size()), head = rms(0, tenth), tail = rms(s.size() - tenth, tenth);
        EXPECT_GT(head, 0.3 * whole) << path;
        EXPECT_GT(tail, 0.3 * whole) << path;
    }
}

// ---------------------------------------------------------------- determinism

TEST_F(AssetsTest, GeneratingAgainGivesIdenticalFiles) {
    // Without the variable the generator is looked for below the current directory.
    std::string tool = envOr("SKYRAID_BINARY_DIR", ".") + "/tools/assetgen/assetgen";
    if (!fs::exists(tool)) GTEST_SKIP() << "no generator at " << tool;
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // folders.
    fs::path again = fs::temp_directory_path() / ("assetgen-again-" + std::to_string(::getpid()));
    // Clears what an aborted run with the same id may have left, so that stale files cannot pass
    // for fresh output.
    fs::remove_all(again);
    // The quotes let both paths contain spaces. Only standard output is dropped, so the
    // generator's error messages still show.
    std::string cmd = "\"" + tool + "\" \"" + again.string() + "\" --jobs 2 > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Binary mode gives the bytes unchanged. A file that cannot be opened reads as an empty
    // string, so a file the second run failed to write differs from any non-empty original.
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Driven by the existing manifest, so every listed file is compared, and EXPECT lets the loop
    // reach the cleanup after a mismatch.
    for (const auto& e : manifest_)
        EXPECT_EQ(bytes(again / e.path), bytes(fs::path(root_) / e.path)) << e.path;
    fs::remove_all(again);
}

}  // namespace
