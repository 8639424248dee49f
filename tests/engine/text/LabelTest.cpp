// Labels as nodes: when they render again, their sizes, glyph placement, and what lands on
// screen through the offscreen SDL2 path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TextureCache.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/text/BitmapFontConfig.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/FontLocator.h"
#include "engine/text/TextLabel.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Counts pixels differing from the background inside and outside a pixel rectangle.
struct InkCount {
    int inside = 0, outside = 0;
};
// The rectangle is half-open: x1 and y1 lie just outside it, so 50..150 covers 100 columns. Rows
// count from the top of the picture, while node positions count from the bottom, so callers
// convert y first. With the default background, black ink would not be counted.
InkCount countInk(const RgbaImage& img, int x0, int y0, int x1, int y1, Rgba background = {0, 0, 0, 255}) {
    InkCount n;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            Rgba c = img.at(x, y);
            // Alpha takes no part in the comparison, so a pixel of the background colour is
            // skipped however opaque it is.
            if (c.r == background.r && c.g == background.g && c.b == background.b) continue;
            (x >= x0 && x < x1 && y >= y0 && y < y1 ? n.inside : n.outside)++;
        }
    return n;
}

// Asset root in a fresh temporary folder for the test's files; the previous root comes back.
class LabelTest : public ::testing::Test {
  protected:
    // The old root is read before it is replaced, because TearDown has to put it back and the font
    // folder is looked up under it.
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        previousRoot_ = FileUtils::shared().assetRoot();
        // The process id keeps test programs running side by side out of each other's files. Tests
        // within one process share the name, which works because TearDown deletes the folder.
        root_ = fs::temp_directory_path() / ("skyraid_labels_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "fonts");
        // The system-font labels keep using the real fonts: copy them when the build has them.
        const fs::path built = fs::path(previousRoot_) / "fonts";
        // With an error code these calls report failure instead of throwing, so a build without
        // the fonts still gets through the set-up.
        std::error_code ec;
        if (fs::exists(built / "DejaVuSans.ttf", ec))
            fs::copy(built, root_ / "fonts", fs::copy_options::recursive, ec);
        // The root changes before the two caches are emptied, so whatever is looked up afterwards
        // comes from the temporary folder and not from an earlier test.
        FileUtils::shared().setAssetRoot(root_.string());
        FontLocator::shared().clearCache();
        BitmapFontConfig::purgeCache();
    }
    // The textures leave the cache before the pool is drained, which lets go of objects still
    // waiting for their release. The font lookup is cleared after the old root is back, so no
    // remembered path points into the folder that is about to be deleted.
    void TearDown() override {
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::shared().drain();
        BitmapFontConfig::purgeCache();
        FileUtils::shared().setAssetRoot(previousRoot_);
        FontLocator::shared().clearCache();
        fs::remove_all(root_);
        Log::setEcho(true);
    }
    // The path is relative to the temporary root and its parent folders are made on demand. The
    // stream is a temporary that closes at the end of its statement, so the text is on disk before
    // the caller loads it. An existing file is replaced.
    void writeFile(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }
    fs::path root_;
    std::string previousRoot_;
};

// ---- system-font labels ----

TEST_F(LabelTest, TtfRendersAgainOnlyWhenTheTextOrFontChanges) {
    // Creating the label already renders it once, so the counts below start from 1 and not from 0.
    RefPtr<TextLabel> label = TextLabel::create("Score", "DejaVuSans", 24);
    EXPECT_EQ(label->renderCount(), 1);
    const Size first = label->getContentSize();
    EXPECT_GT(first.width, 0);
    EXPECT_GT(first.height, 0);
    // Kept just to compare addresses at the end: six further renders must not swap the texture
    // object for another.
    Texture* texture = label->getTexture();

    // The first three setters repeat the current values and must notice that nothing changed.
    // Tint, opacity and position are applied when drawing, so they leave the pixels alone too.
    label->setString("Score");
    label->setFontSize(24);
    label->setFontName("DejaVuSans");
    label->setColor({255, 0, 0});  // a tint, not a new picture
    label->setOpacity(100);
    label->setPosition(10, 10);
    EXPECT_EQ(label->renderCount(), 1);

    // From here each call changes one input of the picture and must add exactly one render.
    label->setString("Score 1000");
    EXPECT_EQ(label->renderCount(), 2);
    EXPECT_GT(label->getContentSize().width, first.width);
    label->setFontSize(32);
    EXPECT_EQ(label->renderCount(), 3);
    EXPECT_GT(label->getContentSize().height, first.height);
    label->setFontName("DejaVuSans-Bold");
    EXPECT_EQ(label->renderCount(), 4);
    // A fixed box replaces the size measured from the text, so the content size is exactly 300 x
    // 80 whatever the font.
    label->setDimensions(Size(300, 80));
    EXPECT_EQ(label->renderCount(), 5);
    EXPECT_EQ(label->getContentSize(), Size(300, 80));
    label->setHorizontalAlignment(TextHAlignment::Right);
    label->setVerticalAlignment(TextVAlignment::Bottom);
    // Each alignment setter renders by itself: 5 for the box, then 6 and 7.
    EXPECT_EQ(label->renderCount(), 7);
    EXPECT_EQ(label->getTexture(), texture);  // one texture, new pixels
}

TEST_F(LabelTest, TtfInkStaysInsideItsBoxOnScreen) {
    // The box sits in the vertical middle of the 200-row picture: design y 140 is row 200 - 140 =
    // 60 and y 60 is row 140. That is why the same numbers serve in both systems.
    OffscreenRenderer out(200, 200);
    ASSERT_TRUE(out.ok());
    RefPtr<TextLabel> label = TextLabel::create("wrapped text in a box", "DejaVuSans", 20, Size(100, 80),
                                                TextHAlignment::Center, TextVAlignment::Center);
    label->setAnchorPoint({0, 0});
    label->setPosition(50, 60);  // box: design x 50..150, y 60..140 -> pixel rows 60..140
    label->setColor({255, 0, 0});
    RgbaImage img = out.render(label.get());
    InkCount ink = countInk(img, 50, 60, 150, 140);
    // The box holds 100 x 80 = 8000 pixels, so 100 is a low bar that just rules out a blank or
    // nearly blank label.
    EXPECT_GT(ink.inside, 100);
    EXPECT_EQ(ink.outside, 0);
    // Tinted red: no green or blue in the ink.
    for (int y = 60; y < 140; ++y)
        for (int x = 50; x < 150; ++x) {
            // Background pixels are black, so they pass as well and the loop need not tell ink
            // from background.
            EXPECT_EQ(img.at(x, y).g, 0);
            EXPECT_EQ(img.at(x, y).b, 0);
        }
}

// The label is drawn once before its text changes, so the second picture shows whether new pixels
// replace a texture already in use. Eight letters should give about eight times the ink of one;
// asking for more than three times leaves room for differences in the font.
TEST_F(LabelTest, TtfNewTextShowsOnTheNextFrame) {
    OffscreenRenderer out(200, 60);
    RefPtr<TextLabel> label = TextLabel::create("I", "DejaVuSans", 30);
    label->setAnchorPoint({0, 0});
    RgbaImage narrow = out.render(label.get());
    label->setString("IIIIIIII");
    RgbaImage wide = out.render(label.get());
    EXPECT_GT(countInk(wide, 0, 0, 200, 60).inside, 3 * countInk(narrow, 0, 0, 200, 60).inside);
}

// ---- bitmap-font labels ----

// Two glyphs on a 32 x 16 page: 'A' red (8 x 10 at 0,0), 'B' green (8 x 12 at 8,0); kerning
// A->B -2; line height 16, base 12.
constexpr const char* kFnt =
    "info face=\"Test\" size=16 bold=0\n"
    "common lineHeight=16 base=12 scaleW=32 scaleH=16 pages=1 packed=0\n"
    "page id=0 file=\"test_0.png\"\n"
    "chars count=2\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=66   x=8  y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=9 page=0 chnl=15\r\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

// Columns 0..7 are red and 8..15 green over all 16 rows, while 16..31 stay fully transparent. The
// picture does not mark where a glyph ends vertically, so the heights seen in the tests come from
// the font description.
Texture* fontPage() {
    std::vector<uint8_t> px(32 * 16 * 4, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Four bytes per pixel, row after row: pixel (8, 1) starts at byte (1 * 32 + 8) * 4 =
            // 160.
            uint8_t* p = &px[std::size_t((y * 32 + x) * 4)];
            p[0] = x < 8 ? 255 : 0;
            p[1] = x < 8 ? 0 : 255;
            p[3] = 255;
        }
    return Texture::createWithPixels(32, 16, std::move(px));
}

// The line for character 66 has runs of spaces and ends in a carriage return, so the values read
// for 'B' also show that the parser puts up with both.
TEST(BMFontConfigParse, ReadsFieldsQuotedValuesAndKerning) {
    std::optional<BitmapFontConfig> font = BitmapFontConfig::parse(kFnt);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face, "Test");
    EXPECT_EQ(font->lineHeight, 16);
    EXPECT_EQ(font->base, 12);
    EXPECT_EQ(font->scaleW, 32);
    // Stops the test here if the count is wrong, since the next line indexes the first page.
    ASSERT_EQ(font->pages.size(), 1u);
    EXPECT_EQ(font->pages[0], "test_0.png");
    const BMFontGlyph* b = font->glyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 8);
    EXPECT_EQ(b->height, 12);
    EXPECT_EQ(b->xadvance, 9);
    EXPECT_EQ(font->glyph('C'), nullptr);
    EXPECT_EQ(font->kerning('A', 'B'), -2);
    // Kerning belongs to an ordered pair: A then B has an entry, B then A has none and gives 0.
    EXPECT_EQ(font->kerning('B', 'A'), 0);
    // The parser gets just the text, so the path is set by hand. Page names are relative to the
    // folder of the font file: "fonts/bm/" plus "test_0.png". An index past the last page gives an
    // empty string.
    font->path = "fonts/bm/test.fnt";
    EXPECT_EQ(font->pagePath(0), "fonts/bm/test_0.png");
    EXPECT_EQ(font->pagePath(1), "");
}

// The first three texts each leave out one needed part: the common line, the page or the
// characters. The empty text lacks all three and must still name the common line.
TEST(BMFontConfigParse, RefusesFilesMissingWhatALabelNeeds) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"info face=x\npage id=0 file=\"a.png\"\nchar id=65 width=1 height=1\n", "no common line"},
        {"common lineHeight=10\nchar id=65 width=1 height=1\n", "no page picture"},
        {"common lineHeight=10\npage id=0 file=\"a.png\"\n", "no characters"},
        {"", "no common line"},
        {"\x01\x02 garbage ===\n", "no common line"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by the case before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(BitmapFontConfig::parse(c.text, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(LabelTest, BMFontPlacesGlyphsWithOffsetsKerningAndLines) {
    writeFile("fonts/test.fnt", kFnt);
    // The key is the path the label builds from the font's folder and its page name, so the
    // picture is found in the cache and no PNG has to be written.
    TextureCache::shared().addTexture("fonts/test_0.png", fontPage());
    RefPtr<BitmapFontLabel> label = BitmapFontLabel::create("AB", "fonts/test.fnt");
    ASSERT_NE(label->fontConfig(), nullptr);
    // A: advance 10, kerning -2 -> B starts at 8 and ends at 8 + 9.
    EXPECT_EQ(label->getContentSize(), Size(17, 16));
    ASSERT_EQ(label->glyphs().size(), 2u);
    const auto& a = label->glyphs()[0];
    EXPECT_EQ(a.local, Rect(1, 16 - 2 - 10, 8, 10));  // y up: top of the line minus yoffset
    // Texture rectangles keep the y-down coordinates of the font description, unlike the local
    // ones, which count up from the bottom of the label.
    EXPECT_EQ(a.texRect, Rect(0, 0, 8, 10));
    // B starts at 10 - 2 + 0 = 8, and its bottom is 16 - 0 - 12 = 4.
    EXPECT_EQ(label->glyphs()[1].local, Rect(8, 4, 8, 12));

    label->setString("A\nBB");
    // The wider line sets the width: "BB" takes 9 + 9 = 18, "A" just 10. Two lines of 16 give 32.
    EXPECT_EQ(label->getContentSize(), Size(18, 32));
    // The first line is the upper one, so its top is now 32 and A's bottom moves to 20.
    EXPECT_EQ(label->glyphs()[0].local.origin.y, 32 - 2 - 10);
    EXPECT_EQ(label->glyphs()[1].local, Rect(0, 4, 8, 12));  // second line, no kerning across lines
    label->setAlignment(TextHAlignment::Right);
    EXPECT_EQ(label->glyphs()[0].local.origin.x, 1 + 8);  // the 10-wide line pushed right by 8
}

// Character 122 is 'z'. It appears twice in the text but may be reported once, and the two A's
// around it still get their glyphs.
TEST_F(LabelTest, BMFontSkipsMissingCharactersWithOneLine) {
    writeFile("fonts/test.fnt", kFnt);
    TextureCache::shared().addTexture("fonts/test_0.png", fontPage());
    RefPtr<BitmapFontLabel> label = BitmapFontLabel::create("AzAz", "fonts/test.fnt");
    EXPECT_EQ(label->glyphs().size(), 2u);
    int lines = 0;
    // The comparison is a bool, so each matching line adds 1 and the others 0.
    for (const std::string& l : Log::lines()) lines += l.find("has no character 122") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Three ways to fail: no such file, a description without its needed lines, and a path that leaves
// the asset root. Each still gives a usable label object without glyphs, and each logs its own
// message so the causes can be told apart.
TEST_F(LabelTest, BMFontMissingOrBrokenFileGivesAnEmptyLabel) {
    RefPtr<BitmapFontLabel> missing = BitmapFontLabel::create("AB", "fonts/none.fnt");
    EXPECT_EQ(missing->getContentSize(), Size());
    EXPECT_TRUE(missing->glyphs().empty());
    EXPECT_TRUE(Log::contains("missing asset: fonts/none.fnt"));
    writeFile("fonts/broken.fnt", "info face=x\n");
    RefPtr<BitmapFontLabel> broken = BitmapFontLabel::create("AB", "fonts/broken.fnt");
    EXPECT_TRUE(broken->glyphs().empty());
    EXPECT_TRUE(Log::contains("bitmap font fonts/broken.fnt unusable"));
    RefPtr<BitmapFontLabel> refused = BitmapFontLabel::create("AB", "../outside.fnt");
    EXPECT_TRUE(refused->glyphs().empty());
    EXPECT_TRUE(Log::contains("refused asset path: ../outside.fnt"));
}

TEST_F(LabelTest, BMFontGlyphsLandOnScreen) {
    writeFile("fonts/test.fnt", kFnt);
    TextureCache::shared().addTexture("fonts/test_0.png", fontPage());
    // One design point is one pixel here, so row = 20 - y. A's bottom is at 2 + 4 = 6 and its top
    // at 16, which gives rows 14 and 4.
    OffscreenRenderer out(40, 20);
    RefPtr<BitmapFontLabel> label = BitmapFontLabel::create("AB", "fonts/test.fnt");
    label->setAnchorPoint({0, 0});
    label->setPosition(2, 2);
    RgbaImage img = out.render(label.get());
    // A covers design x 3..11, y 6..16 -> pixel rows 4..14; B x 10..18, y 6..18 -> rows 2..14.
    EXPECT_EQ(img.at(5, 8).r, 255);
    // Kerning makes the two glyphs share column 10, so the samples are taken at columns 5 and 15,
    // well inside one glyph each.
    EXPECT_EQ(img.at(15, 4).g, 255);
    EXPECT_EQ(img.at(15, 4).r, 0);
    // The rectangle is the union of both glyphs: columns from A's left edge at 3 to B's right edge
    // at 18, rows of the taller B.
    EXPECT_EQ(countInk(img, 3, 2, 18, 14).outside, 0);
}

// ---- digit atlases ----

// Ten 4 x 6 glyphs in a 40 x 6 strip, glyph i of grey level 20 * (i + 1).
Texture* digitStrip() {
    std::vector<uint8_t> px(40 * 6 * 4);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = &px[std::size_t((y * 40 + x) * 4)];
            // Integer division picks the glyph: column 13 gives 13 / 4 = 3, so level 80.
            p[0] = p[1] = p[2] = uint8_t(20 * (x / 4 + 1));
            p[3] = 255;
        }
    return Texture::createWithPixels(40, 6, std::move(px));
}

TEST_F(LabelTest, AtlasMapsCharactersToGlyphsOfTheStrip) {
    TextureCache::shared().addTexture("digits.png", digitStrip());
    RefPtr<CharMapLabel> label = CharMapLabel::create("305", "digits.png", 4, 6, '0');
    // Three characters of width 4 give 12; the height is that of one glyph.
    EXPECT_EQ(label->getContentSize(), Size(12, 6));
    ASSERT_EQ(label->glyphs().size(), 3u);
    // The glyph index is the character minus the start character: '3' - '0' = 3, so its column is
    // 3 * 4 = 12.
    EXPECT_EQ(label->glyphs()[0].texRect, Rect(12, 0, 4, 6));
    EXPECT_EQ(label->glyphs()[1].texRect, Rect(0, 0, 4, 6));
    // The local position follows the place in the text and not the digit: the third character
    // starts at 2 * 4 = 8.
    EXPECT_EQ(label->glyphs()[2].local, Rect(8, 0, 4, 6));

    // The target has exactly the label's size, so the glyphs cover columns 0..3, 4..7 and 8..11,
    // and each sample falls in another one.
    OffscreenRenderer out(12, 6);
    label->setAnchorPoint({0, 0});
    RgbaImage img = out.render(label.get());
    EXPECT_EQ(img.at(1, 3).r, 80);    // '3'
    EXPECT_EQ(img.at(5, 3).r, 20);    // '0'
    EXPECT_EQ(img.at(10, 3).r, 120);  // '5'

    // A shorter text must shrink the label as well as replace its glyphs.
    label->setString("12");
    EXPECT_EQ(label->getContentSize(), Size(8, 6));
    EXPECT_EQ(label->glyphs()[1].texRect, Rect(8, 0, 4, 6));
}

TEST_F(LabelTest, AtlasStartCharShiftsTheStripAndBlanksOutsiders) {
    TextureCache::shared().addTexture("digits.png", digitStrip());
    // Strip starting at '.': '.' 0, '/' 1, '0' 2 ... '7' 9.
    RefPtr<CharMapLabel> label = CharMapLabel::create("./09", "digits.png", 4, 6, '.');
    // The width counts all four characters: 4 * 4 = 16. The one without a glyph stays as a gap, so
    // the others keep their places.
    EXPECT_EQ(label->getContentSize(), Size(16, 6));
    ASSERT_EQ(label->glyphs().size(), 3u);  // '9' is past the strip
    // '9' - '.' is 11, beyond the last index 9, while '0' has index 2 and starts at column 8.
    EXPECT_EQ(label->glyphs()[2].texRect.origin.x, 8);
    EXPECT_TRUE(Log::contains("digit atlas digits.png has no glyph for '9'"));
}

TEST_F(LabelTest, AtlasWithMissingPictureKeepsItsSizeAndDrawsNothing) {
    RefPtr<CharMapLabel> label = CharMapLabel::create("123", "GamePlane/none.png", 24, 26, '.');
    // The size comes from the text and the given glyph size, 3 * 24 = 72, so it does not depend on
    // the picture having loaded.
    EXPECT_EQ(label->getContentSize(), Size(72, 26));
    EXPECT_TRUE(label->glyphs().empty());
    EXPECT_TRUE(Log::contains("missing asset: GamePlane/none.png"));
}

TEST_F(LabelTest, GlyphLabelsFollowNodeTransformColourAndOpacity) {
    TextureCache::shared().addTexture("digits.png", digitStrip());
    OffscreenRenderer out(40, 40);
    RefPtr<CharMapLabel> label = CharMapLabel::create("99", "digits.png", 4, 6, '0');  // grey 200
    // Two glyphs of 4 x 6 make 8 x 6, doubled to 16 x 12. Centred on (20, 20) that covers x 12..28
    // and y 14..26, and in a 40-row picture the rows are again 14..26.
    label->setScale(2);
    label->setPosition(20, 20);  // centre: 16 x 12 around (20, 20)
    label->setColor({255, 0, 0});
    label->setOpacity(128);
    RgbaImage img = out.render(label.get());
    // Grey 200 under a red tint keeps red at 200; opacity 128 of 255 over black leaves 200 * 128 /
    // 255, about 100. The margin of 2 covers rounding.
    EXPECT_NEAR(img.at(14, 18).r, 100, 2);
    EXPECT_EQ(img.at(14, 18).g, 0);
    EXPECT_EQ(countInk(img, 12, 14, 28, 26).outside, 0);
    // The full rectangle has 16 * 12 = 192 pixels; 150 allows for losses at the edges.
    EXPECT_GT(countInk(img, 12, 14, 28, 26).inside, 150);
}

}  // namespace
}  // namespace engine
