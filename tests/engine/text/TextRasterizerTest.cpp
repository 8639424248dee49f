// System-font text to pixels and the font lookup. Needs no window: SDL_ttf alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/text/FontLocator.h"
#include "engine/text/TextRasterizer.h"

namespace engine {
namespace {

// Bounding box of the pixels with any coverage; empty (x1 < x0) when there are none.
struct Ink {
    // The start values lie beyond any real pixel, so the first inked one replaces all four. With
    // no ink they stay as they are, and x1 = -1 below x0 tells none() so.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool none() const { return x1 < x0; }
};

// Both corners are inclusive: a single inked pixel at (3, 5) gives x0 = x1 = 3 and y0 = y1 = 5.
Ink inkOf(const RgbaImage& img) {
    Ink ink;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y).a > 0) {
                ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}

class TextRasterizerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        // Font lookups are cached across tests, so the cache is emptied to make each test search,
        // and log, from the start.
        FontLocator::shared().clearCache();
    }
    // The echo setting is shared by the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { Log::setEcho(true); }
};

TEST_F(TextRasterizerTest, PlainTextIsWhiteInkTightlySized) {
    TextStyle style;
    style.fontSize = 24;
    RgbaImage img = rasterizeText("Hello", style);
    ASSERT_FALSE(img.empty());
    // The bounds are loose so that small differences in glyph rendering pass, while a picture far
    // too narrow or padded out still fails.
    EXPECT_GT(img.width, 40);
    EXPECT_LT(img.width, 120);
    Ink ink = inkOf(img);
    ASSERT_FALSE(ink.none());
    EXPECT_LE(ink.x0, 4);
    EXPECT_GE(ink.x1, img.width - 4);
    // Glyphs are white; coverage lives in alpha.
    bool sawFull = false;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            Rgba c = img.at(x, y);
            // Pixels without coverage are skipped because their colour is invisible and nothing is
            // promised about it.
            if (c.a == 0) continue;
            EXPECT_EQ(c.r, 255);
            EXPECT_EQ(c.g, 255);
            EXPECT_EQ(c.b, 255);
            sawFull |= c.a == 255;
        }
    // Without this, text drawn faintly throughout would pass the colour checks.
    EXPECT_TRUE(sawFull);
}

TEST_F(TextRasterizerTest, EmptyTextGivesAnEmptyPictureOrTheBlankBox) {
    TextStyle style;
    EXPECT_TRUE(rasterizeText("", style).empty());
    // A box fixes the picture size even when there is nothing to draw, so callers get 50 x 20
    // transparent pixels.
    style.box = Size(50, 20);
    RgbaImage boxed = rasterizeText("", style);
    EXPECT_EQ(boxed.width, 50);
    EXPECT_EQ(boxed.height, 20);
    EXPECT_TRUE(inkOf(boxed).none());
}

TEST_F(TextRasterizerTest, WrapsInsideTheBoxWidth) {
    TextStyle style;
    style.fontSize = 20;
    // A height of 0 leaves the height open: the width is held at 120 and the picture grows with
    // the number of lines.
    style.box = Size(120, 0);
    const std::string text = "the quick brown fox jumps over the lazy dog";
    RgbaImage wrapped = rasterizeText(text, style);
    EXPECT_EQ(wrapped.width, 120);
    const int line = fontLineHeight("DejaVuSans", 20);
    EXPECT_GE(wrapped.height, 3 * line);  // does not fit in fewer lines at that width
    Ink ink = inkOf(wrapped);
    EXPECT_LT(ink.x1, 120);

    // A word longer than the box breaks between characters instead of spilling out.
    RgbaImage broken = rasterizeText("WWWWWWWWWWWWWWWW", style);
    EXPECT_EQ(broken.width, 120);
    EXPECT_GE(broken.height, 2 * line);

    // Explicit line breaks count without a box: each further line adds one line height.
    TextStyle free;
    free.fontSize = 20;
    RgbaImage one = rasterizeText("a", free), three = rasterizeText("a\n\nb", free);
    // The text has two breaks and so three lines, the empty middle one included, which makes the
    // difference two line heights.
    EXPECT_EQ(three.height - one.height, 2 * line);
}

TEST_F(TextRasterizerTest, AlignmentPlacesTheInkInTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        // Each flag is compared in both directions, so centred text fails if it touches any edge,
        // not just if it misses the middle.
        bool left, right, top, bottom;  // which box edges the ink hugs (within 6 px)
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, true, false, true, false},
        {TextHAlignment::Right, TextVAlignment::Bottom, false, true, false, true},
        {TextHAlignment::Center, TextVAlignment::Center, false, false, false, false},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.fontSize = 20;
        style.box = Size(200, 100);
        style.hAlign = c.h;
        style.vAlign = c.v;
        RgbaImage img = rasterizeText("Hi", style);
        ASSERT_EQ(img.width, 200);
        ASSERT_EQ(img.height, 100);
        Ink ink = inkOf(img);
        ASSERT_FALSE(ink.none());
        EXPECT_EQ(ink.x0 <= 6, c.left);
        // The last column is 199, so 193 is 6 pixels in from the right, matching the limit of 6 on
        // the left. The bottom check does the same with 99 and 93.
        EXPECT_EQ(ink.x1 >= 200 - 7, c.right);
        EXPECT_EQ(ink.y0 <= 6, c.top);
        EXPECT_EQ(ink.y1 >= 100 - 7, c.bottom);
        if (c.h == TextHAlignment::Center) {
            EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 100, 4);
        }
        if (c.v == TextVAlignment::Center) {
            // The tolerance is wider than across, because "Hi" has no descenders and its ink need
            // not sit in the middle of its line.
            EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, 50, 6);
        }
    }
}

TEST_F(TextRasterizerTest, TextTallerThanTheBoxIsCutAtTheBox) {
    TextStyle style;
    style.fontSize = 20;
    style.box = Size(60, 30);
    // At a width of 60 these words wrap to more lines than 30 pixels can hold. Unlike a height of
    // 0, a set height is a hard limit.
    RgbaImage img = rasterizeText("one two three four five six", style);
    EXPECT_EQ(img.width, 60);
    EXPECT_EQ(img.height, 30);
}

TEST_F(TextRasterizerTest, UnknownFontLogsOnceAndFallsBack) {
    TextStyle style;
    style.fontName = "NoSuchFace";  // (the asset folder ships "Arial")
    RgbaImage a = rasterizeText("Hello", style);
    // Drawn twice so that the fallback is used again while the log must still hold a single line.
    RgbaImage b = rasterizeText("Hello", style);
    style.fontName = "DejaVuSans";
    RgbaImage reference = rasterizeText("Hello", style);
    // Comparing pixels proves which face was really drawn, not just which one the log names.
    EXPECT_EQ(a.pixels, reference.pixels);
    EXPECT_EQ(b.pixels, reference.pixels);
    int lines = 0;
    for (const std::string& l : Log::lines())
        lines += l.find("font NoSuchFace not found, using DejaVuSans") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TextRasterizerTest, FontNamesNeverLeaveTheFontFolders) {
    // A name is a file stem: paths in it are not followed.
    std::string path = FontLocator::shared().pathFor("../../etc/passwd");
    EXPECT_NE(path.find("DejaVuSans.ttf"), std::string::npos);
    // The folder and extension do not stop the stem from being found. The fallback path would lack
    // "-Bold", so this cannot pass by falling back.
    EXPECT_NE(FontLocator::shared().pathFor("fonts/DejaVuSans-Bold.ttf").find("DejaVuSans-Bold.ttf"),
              std::string::npos);
}

TEST_F(TextRasterizerTest, BoldFontDiffersFromRegular) {
    TextStyle regular, bold;
    bold.fontName = "DejaVuSans-Bold";
    EXPECT_NE(rasterizeText("Hello", regular).pixels, rasterizeText("Hello", bold).pixels);
    // Both faces must have been found; a difference caused by some replacement font would
    // otherwise look like success.
    EXPECT_FALSE(Log::contains("not found"));
}

}  // namespace
}  // namespace engine
