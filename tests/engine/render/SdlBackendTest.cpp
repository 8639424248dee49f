// Offscreen drawing through the real SDL2 software renderer, checked pixel by pixel. The target
// is 64 x 64 pixels showing a 64 x 64 design area unless a test says otherwise, so design
// (x, y) is pixel (x, 63 - y).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/NullBackend.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

using Strategy = SdlBackend::SubmitStrategy;

// Besides being test colours, kWhite serves as the neutral tint on vertices, since multiplying by
// it leaves a picture unchanged, and kBlack is the usual clear colour of a frame.
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// Tightly packed rows of four bytes per pixel in the order r, g, b, a, so a 16 x 16 picture takes
// 1024 bytes.
std::vector<uint8_t> solidPixels(int w, int h, Rgba c) {
    std::vector<uint8_t> px(std::size_t(w * h * 4));
    for (int i = 0; i < w * h; ++i) {
        px[std::size_t(i * 4)] = c.r;
        px[std::size_t(i * 4 + 1)] = c.g;
        px[std::size_t(i * 4 + 2)] = c.b;
        px[std::size_t(i * 4 + 3)] = c.a;
    }
    return px;
}

// Picture with four coloured quarters: top-left red, top-right green, bottom-left blue,
// bottom-right white (as stored: top row first).
std::vector<uint8_t> quarterPixels(int w, int h) {
    std::vector<uint8_t> px(std::size_t(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // An odd size gives the extra column or row to the right or bottom quarter; at 32 x 32
            // the quarters meet between 15 and 16.
            bool right = x >= w / 2, bottom = y >= h / 2;
            Rgba c = bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
            uint8_t* p = &px[std::size_t((y * w + x) * 4)];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return px;
}

// Compares red, green and blue only, each within the tolerance, so the alpha in an expected colour
// is never checked. The margin of 3 absorbs rounding in blending: 149 passes for 150, while 146
// does not.
bool near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The longest text for byte channels, "(255,255,255,255)", is 17 characters, well within the
// buffer.
std::string str(Rgba c) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
    return buf;
}

// A macro rather than a function, so a failure is reported at the line of the test that uses it.
// The arguments are expanded several times and must have no side effects. A colour written with
// braces needs its own parentheses, as in (Rgba{128, 128, 128, 255}), or the preprocessor splits
// it at the commas.
#define EXPECT_PIXEL(img, x, y, color)                                                          \
    EXPECT_TRUE(near((img).at((x), (y)), (color))) << "pixel (" << (x) << "," << (y) << ") is " \
                                                   << str((img).at((x), (y))) << ", expected " << str(color)

// Where the drawing goes: the offscreen software renderer with either submission, or a
// hidden OpenGL window (only where one can be made, e.g. under xvfb-run with
// SDL_VIDEODRIVER=x11; skipped with the dummy video driver).
enum class Target { OffscreenPerSprite, OffscreenBatched, OpenGLWindow };

// Each TEST_P body runs once per Target, with a fresh backend registered as the current one. Tests
// make pictures with texture(), describe a draw with quadOf() and pass the drawing to frame(),
// which returns the finished pixels. frameStats() then still holds the counts of that frame, which
// lets a test check how the drawing was submitted as well as how it looks.
class SdlBackendTest : public ::testing::TestWithParam<Target> {
  protected:
    // The log is emptied for each test because some tests look for a message or count its lines,
    // and lines left from an earlier test would spoil the result.
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        if (GetParam() == Target::OpenGLWindow) {
            // A fatal failure or a skip in SetUp keeps the test body from running, but TearDown
            // still runs, so it has to cope with a window or backend that was not made.
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
            window_ = SDL_CreateWindow("t", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            if (window_) backend_ = SdlBackend::createForWindow(window_, SdlBackend::WindowRenderer::OpenGl);
            // rfind with position 0 is a prefix test: it accepts "opengl" and also "opengles2",
            // and refuses "software".
            if (!backend_ || backend_->rendererName().rfind("opengl", 0) != 0)
                GTEST_SKIP() << "no OpenGL renderer under this video driver";
            // A window backend does not keep its frames unless asked, and frame() has to read each
            // one back.
            backend_->setKeepLastFrame(true);
        } else {
            backend_ = SdlBackend::createOffscreen(64, 64);
            ASSERT_TRUE(backend_);
            // The strategy is forced here because an offscreen backend picks PerSprite by itself;
            // without this call the Batched target would repeat the PerSprite runs.
            backend_->setSubmitStrategy(GetParam() == Target::OffscreenBatched ? Strategy::Batched
                                                                               : Strategy::PerSprite);
        }
        // The global holds a plain pointer while backend_ keeps the ownership, so TearDown must
        // clear it before the backend goes.
        setCurrentRenderBackend(backend_.get());
    }
    // The order matters. Textures go first, including references the autorelease pool still holds,
    // while their backend is alive and current. Then the global pointer is cleared and the backend
    // destroyed, and only after that the window it draws into and the video subsystem.
    void TearDown() override {
        textures_.clear();
        AutoreleasePool::shared().drain();
        setCurrentRenderBackend(nullptr);
        backend_.reset();
        if (window_) SDL_DestroyWindow(window_);
        if (GetParam() == Target::OpenGLWindow) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Log::setEcho(true);
    }
    bool softwareBatched() const { return GetParam() == Target::OffscreenBatched; }
    // The fixture keeps a reference until TearDown, so the returned plain pointer stays valid for
    // the whole test. Growth of the vector moves the references, not the textures.
    Texture* texture(int w, int h, std::vector<uint8_t> px) {
        textures_.emplace_back(Texture::createWithPixels(w, h, std::move(px)));
        return textures_.back().get();
    }
    // Shows the whole picture at its natural size. texRect is in picture pixels, while size and
    // transform are in design points; flips, colour and blend keep the defaults of SpriteQuad
    // until a test changes them.
    static SpriteQuad quadOf(Texture* t, AffineTransform m) {
        SpriteQuad q;
        q.texture = t;
        q.texRect = Rect(0, 0, float(t->pixelsWide()), float(t->pixelsHigh()));
        q.size = t->getContentSize();
        q.transform = m;
        return q;
    }
    // Draws one frame over a black background and reads it back.
    template <typename F>
    RgbaImage frame(F&& draw, Size visible = {64, 64}, Rgba clear = kBlack) {
        // The drawing has to sit between beginFrame and endFrame, and the read-back comes after
        // endFrame, when batched quads have been submitted too.
        backend_->beginFrame(visible, clear);
        draw(*backend_);
        backend_->endFrame();
        RgbaImage img;
        // An ASSERT cannot be used in a function that returns a value, so a failed read is
        // recorded here and the image is returned as it is.
        EXPECT_TRUE(backend_->readLastFrame(img));
        return img;
    }

    // Stays null for the offscreen targets, which is why TearDown tests it before destroying.
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlBackend> backend_;
    std::vector<RefPtr<Texture>> textures_;
};

TEST_P(SdlBackendTest, SpriteLandsOnItsPixelsOnly) {
    Texture* t = texture(16, 16, solidPixels(16, 16, kRed));
    RgbaImage img =
        frame([&](SdlBackend& b) { b.drawSprite(quadOf(t, AffineTransform::translation(8, 8))); });
    // Design x 8..24, y 8..24 -> pixels x 8..23, rows 40..55.
    EXPECT_PIXEL(img, 8, 40, kRed);
    // The far edges are exclusive: the last column is 23, and design y 8 is row 63 - 8 = 55, the
    // lowest one covered.
    EXPECT_PIXEL(img, 23, 55, kRed);
    EXPECT_PIXEL(img, 15, 47, kRed);
    // One pixel beyond each of the four sides, so a sprite that is shifted or a pixel too large is
    // caught.
    EXPECT_PIXEL(img, 7, 47, kBlack);
    EXPECT_PIXEL(img, 24, 47, kBlack);
    EXPECT_PIXEL(img, 15, 39, kBlack);
    EXPECT_PIXEL(img, 15, 56, kBlack);
}

TEST_P(SdlBackendTest, NearlyWholePositionsLandOnTheWholePixel) {
    // Float noise from a transform chain (7.99995 for 8) must not move a sprite by a pixel.
    Texture* t = texture(16, 16, solidPixels(16, 16, kRed));
    RgbaImage img = frame(
        [&](SdlBackend& b) { b.drawSprite(quadOf(t, AffineTransform::translation(7.99995f, 40.00004f))); });
    // Cutting 7.99995 down to 7 would colour this pixel and leave column 23 empty. In height,
    // 40.00004 counts as 40, so the sprite covers rows 8 to 23 and row 7 stays black.
    EXPECT_PIXEL(img, 7, 15, kBlack);
    EXPECT_PIXEL(img, 8, 15, kRed);
    EXPECT_PIXEL(img, 23, 8, kRed);
    EXPECT_PIXEL(img, 24, 15, kBlack);
    EXPECT_PIXEL(img, 15, 7, kBlack);
}

TEST_P(SdlBackendTest, DesignSpaceIsScaledToTargetPixels) {
    Texture* t = texture(8, 8, solidPixels(8, 8, kGreen));
    // 32 x 32 design points on 64 x 64 pixels: the 8-point sprite at (4, 4) covers 16 pixels.
    RgbaImage img = frame([&](SdlBackend& b) { b.drawSprite(quadOf(t, AffineTransform::translation(4, 4))); },
                          Size(32, 32));
    // The scale is 64 / 32 = 2, so design 4..12 becomes pixels 8..23 across and, counted from the
    // bottom, rows 40..55.
    EXPECT_PIXEL(img, 8, 40, kGreen);
    EXPECT_PIXEL(img, 23, 55, kGreen);
    EXPECT_PIXEL(img, 7, 47, kBlack);
    EXPECT_PIXEL(img, 24, 47, kBlack);
    EXPECT_PIXEL(img, 15, 56, kBlack);
}

// Orientation: which quarter of the picture shows in each quarter of the drawn square.
struct OrientationCase {
    const char* name;
    // Positive is clockwise as seen on screen. The test negates it, because
    // AffineTransform::rotation takes radians and turns counter-clockwise in the y-up design
    // space.
    float rotationCwDegrees;
    bool flipX, flipY;
    float scaleX, scaleY;
    // Expected colours at the middles of the four quarters, pixels (24, 24), (40, 24), (24, 40)
    // and (40, 40).
    Rgba topLeft, topRight, bottomLeft, bottomRight;
};

// A flip or negative scale acts on the picture before the turn. For "cw90 flipX" the rows red
// green / blue white first become green red / white blue; the clockwise turn then brings the lower
// left corner to the upper left, giving white green / blue red. Swapping the two steps would give
// different colours, so the combined rows pin down the order.
TEST_P(SdlBackendTest, OrientationTable) {
    const OrientationCase cases[] = {
        {"plain", 0, false, false, 1, 1, kRed, kGreen, kBlue, kWhite},
        {"flipX", 0, true, false, 1, 1, kGreen, kRed, kWhite, kBlue},
        {"flipY", 0, false, true, 1, 1, kBlue, kWhite, kRed, kGreen},
        {"flipXY", 0, true, true, 1, 1, kWhite, kBlue, kGreen, kRed},
        {"cw90", 90, false, false, 1, 1, kBlue, kRed, kWhite, kGreen},
        {"cw180", 180, false, false, 1, 1, kWhite, kBlue, kGreen, kRed},
        {"cw270", 270, false, false, 1, 1, kGreen, kWhite, kRed, kBlue},
        {"cw90 flipX", 90, true, false, 1, 1, kWhite, kGreen, kBlue, kRed},
        {"negative scaleX", 0, false, false, -1, 1, kGreen, kRed, kWhite, kBlue},
        {"negative scaleY cw90", 90, false, false, 1, -1, kRed, kBlue, kGreen, kWhite},
    };
    Texture* t = texture(32, 32, quarterPixels(32, 32));
    for (const OrientationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SDL 2.26's software renderer blits a two-triangle quad that is an axis-aligned
        // rectangle and loses a mirror combined with a quarter turn (at 89.5 degrees it is
        // right). Batched submission is only chosen for OpenGL renderers, where it is right.
        if (softwareBatched() && c.scaleY < 0) continue;
        // Centre of the 32 x 32 picture at design (32, 32): anchor in the middle.
        AffineTransform m = AffineTransform::translation(-16, -16)
                                .then(AffineTransform::scaling(c.scaleX, c.scaleY))
                                .then(AffineTransform::rotation(-c.rotationCwDegrees * float(M_PI) / 180))
                                .then(AffineTransform::translation(32, 32));
        // Moving the picture's centre to the origin first makes scale and rotation act about the
        // middle, so every row covers the same square, pixels 16..47 both ways.
        SpriteQuad q = quadOf(t, m);
        q.flipX = c.flipX;
        q.flipY = c.flipY;
        RgbaImage img = frame([&](SdlBackend& b) { b.drawSprite(q); });
        // Each sample lies 8 pixels from the square's edges and from the seams between quarters,
        // so only a wrong orientation, not a rounding shift, can change its colour.
        EXPECT_PIXEL(img, 24, 24, c.topLeft);
        EXPECT_PIXEL(img, 40, 24, c.topRight);
        EXPECT_PIXEL(img, 24, 40, c.bottomLeft);
        EXPECT_PIXEL(img, 40, 40, c.bottomRight);
        // These two lie left and right of the square and catch a mirror or turn made about a
        // corner, which would throw the picture outside it.
        EXPECT_PIXEL(img, 12, 32, kBlack);
        EXPECT_PIXEL(img, 52, 32, kBlack);
    }
}

TEST_P(SdlBackendTest, RotatedSpriteCoversItsDiamond) {
    Texture* t = texture(20, 20, solidPixels(20, 20, kWhite));
    AffineTransform m = AffineTransform::translation(-10, -10)
                            .then(AffineTransform::rotation(float(M_PI) / 4))
                            .then(AffineTransform::translation(32, 32));
    RgbaImage img = frame([&](SdlBackend& b) { b.drawSprite(quadOf(t, m)); });
    // Half diagonal 14.1: the tips reach about 14 pixels out on the axes, the corners of the
    // unrotated square (10, 10) out are empty.
    EXPECT_PIXEL(img, 32, 31, kWhite);
    // With the centre at (32, 31), 12 pixels along an axis is inside the tip at 14.1 but would be
    // outside the unrotated square, whose half side is 10.
    EXPECT_PIXEL(img, 32 + 12, 31, kWhite);
    EXPECT_PIXEL(img, 32, 31 - 12, kWhite);
    // A point is inside the diamond when its two distances from the centre add up to at most 14.1;
    // here 9 + 9 = 18. The unrotated square would cover it.
    EXPECT_PIXEL(img, 32 + 9, 31 - 9, kBlack);
    EXPECT_PIXEL(img, 32 - 9, 31 + 9, kBlack);
}

TEST_P(SdlBackendTest, SkewedSpriteIsDrawnThroughGeometry) {
    Texture* t = texture(16, 16, solidPixels(16, 16, kGreen));
    // Rotated 45 degrees, then stretched along x (a rotated node under a parent scaled in x
    // only): a rhombus that no rotated rectangle can show.
    AffineTransform m = AffineTransform::translation(-8, -8)
                            .then(AffineTransform::rotation(float(M_PI) / 4))
                            .then(AffineTransform::scaling(2, 1))
                            .then(AffineTransform::translation(32, 32));
    RgbaImage img = frame([&](SdlBackend& b) { b.drawSprite(quadOf(t, m)); });
    // The counts hold for all targets: one sprite, no copy, one geometry call. A copy can turn and
    // flip a rectangle but not shear it.
    EXPECT_EQ(backend_->frameStats().sprites, 1);
    EXPECT_EQ(backend_->frameStats().copies, 0);
    EXPECT_EQ(backend_->frameStats().geometry, 1);  // the per-sprite path falls back too
    // A rhombus 45 wide and 22 tall around the centre.
    EXPECT_PIXEL(img, 32, 31, kGreen);
    // The half axes are 11.3 * 2 = 22.6 across and 11.3 up, so 18 across and 9 up are both about
    // 80 percent of the way to a tip.
    EXPECT_PIXEL(img, 32 + 18, 31, kGreen);
    EXPECT_PIXEL(img, 32 - 18, 31, kGreen);
    EXPECT_PIXEL(img, 32, 31 - 9, kGreen);
    EXPECT_PIXEL(img, 32, 31 - 14, kBlack);
    // Outside the slanted edge: 14 / 22.6 + 8 / 11.3 is about 1.33, above the 1 that marks the
    // edge.
    EXPECT_PIXEL(img, 32 + 14, 31 - 8, kBlack);
}

TEST_P(SdlBackendTest, TextureRectShowsOnlyThatPart) {
    // Left half red, right half green.
    std::vector<uint8_t> px = solidPixels(32, 16, kRed);
    // Only the red and green bytes are rewritten; blue and alpha already have the right values
    // from the red fill.
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            px[std::size_t((y * 32 + x) * 4)] = 0, px[std::size_t((y * 32 + x) * 4 + 1)] = 255;
    Texture* t = texture(32, 16, std::move(px));
    SpriteQuad q = quadOf(t, AffineTransform::translation(8, 8));
    // The size must shrink along with the rectangle. Left at 32 x 16, the green half would be
    // stretched to twice its width and reach pixel 25, which is checked to be black.
    q.texRect = Rect(16, 0, 16, 16);
    q.size = Size(16, 16);
    RgbaImage img = frame([&](SdlBackend& b) { b.drawSprite(q); });
    // One pixel inside opposite corners of the sprite, so a source rectangle that starts too far
    // left would show red here.
    EXPECT_PIXEL(img, 9, 41, kGreen);
    EXPECT_PIXEL(img, 22, 54, kGreen);
    EXPECT_PIXEL(img, 25, 47, kBlack);
}

TEST_P(SdlBackendTest, TintAndOpacityModulateThePicture) {
    Texture* t = texture(16, 16, solidPixels(16, 16, kWhite));
    SpriteQuad tinted = quadOf(t, AffineTransform::translation(0, 0));
    tinted.color = {255, 0, 0, 255};
    SpriteQuad faded = quadOf(t, AffineTransform::translation(32, 0));
    // White at opacity 128 over black gives 255 * 128 / 255 = 128 in each channel.
    faded.color = {255, 255, 255, 128};
    SpriteQuad hidden = quadOf(t, AffineTransform::translation(0, 32));
    hidden.color = {255, 255, 255, 0};
    RgbaImage img = frame([&](SdlBackend& b) {
        b.drawSprite(tinted);
        b.drawSprite(faded);
        b.drawSprite(hidden);
    });
    EXPECT_PIXEL(img, 8, 56, kRed);
    EXPECT_PIXEL(img, 40, 56, (Rgba{128, 128, 128, 255}));
    // Design y 32..48 is rows 16..31, so this is inside the hidden sprite: opacity 0 must leave
    // the background as it was.
    EXPECT_PIXEL(img, 8, 24, kBlack);
}

TEST_P(SdlBackendTest, PictureAlphaBlendsOverWhatIsThere) {
    Texture* t = texture(16, 16, solidPixels(16, 16, {0, 0, 255, 64}));
    RgbaImage img = frame([&](SdlBackend& b) { b.drawSprite(quadOf(t, AffineTransform::translation(0, 0))); },
                          Size(64, 64), Rgba{200, 200, 200, 255});
    // 200 * (1 - 64/255) = 150 for red and green; blue 150 + 64.
    EXPECT_PIXEL(img, 8, 56, (Rgba{150, 150, 214, 255}));
}

TEST_P(SdlBackendTest, AdditiveBlendAddsSourceTimesAlpha) {
    struct Case {
        Rgba background, picture;
        // Scales the source on top of the picture's own alpha; in the third row 100 * 128 / 255 =
        // 50 is what gets added.
        uint8_t opacity;
        Blend blend;
        Rgba expected;
    };
    // The first two rows differ only in the blend: additive keeps the red background, normal
    // covers it. The last row checks that the sum 200 + 100 stops at 255 instead of wrapping round
    // to 44.
    const Case cases[] = {
        {{100, 0, 0, 255}, {0, 100, 0, 255}, 255, Blend::additive(), {100, 100, 0, 255}},
        {{100, 0, 0, 255}, {0, 100, 0, 255}, 255, Blend::normal(), {0, 100, 0, 255}},
        {{100, 0, 0, 255}, {0, 100, 0, 255}, 128, Blend::additive(), {100, 50, 0, 255}},
        {{200, 200, 200, 255}, {100, 100, 100, 255}, 255, Blend::additive(), {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.expected));
        Texture* t = texture(16, 16, solidPixels(16, 16, c.picture));
        SpriteQuad q = quadOf(t, AffineTransform::translation(0, 0));
        q.blend = c.blend;
        // Only the opacity is changed; the tint keeps its default, so the picture's colour enters
        // the sum unscaled.
        q.color.a = c.opacity;
        RgbaImage img = frame([&](SdlBackend& b) { b.drawSprite(q); }, Size(64, 64), c.background);
        EXPECT_PIXEL(img, 8, 56, c.expected);
        // Outside the 16 x 16 sprite the background must come through untouched, whatever the
        // blend.
        EXPECT_PIXEL(img, 40, 20, c.background);
    }
}

TEST_P(SdlBackendTest, ColorRectFillsItsRectangle) {
    RgbaImage img = frame([&](SdlBackend& b) {
        b.drawColorRect(AffineTransform::translation(16, 8), Size(32, 8), {0, 0, 255, 255}, Blend::normal());
        // Rotated 45 degrees about its centre at (32, 44).
        AffineTransform m = AffineTransform::translation(-6, -6)
                                .then(AffineTransform::rotation(float(M_PI) / 4))
                                .then(AffineTransform::translation(32, 44));
        b.drawColorRect(m, Size(12, 12), {0, 255, 0, 255}, Blend::normal());
    });
    // Design x 16..48 and y 8..16 cover columns 16..47 and rows 48..55; this and the next line are
    // opposite corner pixels, and the three black ones lie just outside.
    EXPECT_PIXEL(img, 16, 48, kBlue);
    EXPECT_PIXEL(img, 47, 55, kBlue);
    EXPECT_PIXEL(img, 15, 52, kBlack);
    EXPECT_PIXEL(img, 48, 52, kBlack);
    EXPECT_PIXEL(img, 32, 47, kBlack);
    // Design y 44 is row 19, the centre of the turned square. Its half diagonal is about 8.5, so 7
    // across is inside, while (5, 5) adds up to 10 and is outside, although an unrotated square
    // with half side 6 would cover it.
    EXPECT_PIXEL(img, 32, 19, kGreen);
    EXPECT_PIXEL(img, 32 + 7, 19, kGreen);
    EXPECT_PIXEL(img, 32 + 5, 19 - 5, kBlack);
}

TEST_P(SdlBackendTest, ColorRectWithAlphaBlends) {
    RgbaImage img = frame(
        [&](SdlBackend& b) {
            b.drawColorRect(AffineTransform::identity(), Size(64, 64), {0, 0, 0, 128}, Blend::normal());
        },
        Size(64, 64), kWhite);
    // Black at alpha 128 over white leaves 255 * (1 - 128 / 255) = 127.
    EXPECT_PIXEL(img, 32, 32, (Rgba{127, 127, 127, 255}));
}

TEST_P(SdlBackendTest, TrianglesSolidAndTextured) {
    Texture* t = texture(32, 32, quarterPixels(32, 32));
    RgbaImage img = frame([&](SdlBackend& b) {
        // Solid lower-left half of the left 32 x 32 square.
        Vertex solid[3] = {{{0, 0}, {0, 0}, kGreen}, {{32, 0}, {0, 0}, kGreen}, {{0, 32}, {0, 0}, kGreen}};
        // A null texture means the triangles are filled from their vertex colours alone, so the
        // texture coordinates in solid do not matter.
        b.drawTriangles(nullptr, solid, 3, Blend::normal());
        // The whole picture as two triangles on the right half, upper part.
        Vertex quad[6] = {{{32, 64}, {0, 0}, kWhite}, {{64, 64}, {1, 0}, kWhite}, {{64, 32}, {1, 1}, kWhite},
                          {{32, 64}, {0, 0}, kWhite}, {{64, 32}, {1, 1}, kWhite}, {{32, 32}, {0, 1}, kWhite}};
        // Texture coordinates run from 0 to 1 with v = 0 at the picture's top row, unlike
        // SpriteQuad::texRect, which is in pixels. The vertices with the higher design y therefore
        // carry v = 0.
        b.drawTriangles(t, quad, 6, Blend::normal());
    });
    // The slanted edge is x + y = 32 in design points. Pixel (4, 58) is design (4, 5), sum 9,
    // inside; pixel (28, 36) is design (28, 27), sum 55, outside.
    EXPECT_PIXEL(img, 4, 58, kGreen);
    EXPECT_PIXEL(img, 28, 36, kBlack);
    EXPECT_PIXEL(img, 40, 8, kRed);
    EXPECT_PIXEL(img, 56, 8, kGreen);
    EXPECT_PIXEL(img, 40, 24, kBlue);
    EXPECT_PIXEL(img, 56, 24, kWhite);
}

// A particle's two triangles as the particle system lists them: (bl, br, tr), (bl, tr, tl),
// each corner named by where it shows the picture.
struct TriangleQuadCase {
    const char* name;
    Vec2 tl, tr, br, bl;  // design points of the picture's corners
    // When false, the top right corner gets a slightly different colour from the other three.
    bool oneColour;
    bool copied;                                      // per sprite: drawn as one copy, else through geometry
    Rgba topLeft, topRight, bottomLeft, bottomRight;  // pixels (24|40, 24|40)
};

TEST_P(SdlBackendTest, TriangleQuadsAreCopiedWhenACopyCanShowThem) {
    const TriangleQuadCase cases[] = {
        {"upright", {16, 48}, {48, 48}, {48, 16}, {16, 16}, true, true, kRed, kGreen, kBlue, kWhite},
        {"cw90", {48, 48}, {48, 16}, {16, 16}, {16, 48}, true, true, kBlue, kRed, kWhite, kGreen},
        {"corners of two colours",
         {16, 48},
         {48, 48},
         {48, 16},
         {16, 16},
         false,
         false,
         kRed,
         kGreen,
         kBlue,
         kWhite},
        {"trapezoid", {20, 48}, {44, 48}, {48, 16}, {16, 16}, true, false, kRed, kGreen, kBlue, kWhite},
    };
    Texture* t = texture(32, 32, quarterPixels(32, 32));
    // In "cw90" the picture's top left corner is put at design (48, 48), the upper right on
    // screen, so red is expected there. The trapezoid is 24 wide at the top and 32 at the bottom,
    // which no copy of a rectangle can show.
    for (const TriangleQuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One step of blue is far within the tolerance of the pixel checks, yet it makes the
        // corners unequal, and a copy has a single tint for the whole picture. So the image must
        // look the same while the way of drawing changes.
        const Rgba tint = c.oneColour ? kWhite : Rgba{255, 255, 254, 255};
        const Vertex bl{c.bl, {0, 1}, kWhite}, br{c.br, {1, 1}, kWhite}, tr{c.tr, {1, 0}, tint},
            tl{c.tl, {0, 0}, kWhite};
        // bl and tr come twice because they are the ends of the diagonal the two triangles share.
        // The order is the one the particle system uses.
        const Vertex v[6] = {bl, br, tr, bl, tr, tl};
        RgbaImage img = frame([&](SdlBackend& b) { b.drawTriangles(t, v, 6, Blend::normal()); });
        EXPECT_PIXEL(img, 24, 24, c.topLeft);
        EXPECT_PIXEL(img, 40, 24, c.topRight);
        EXPECT_PIXEL(img, 24, 40, c.bottomLeft);
        EXPECT_PIXEL(img, 40, 40, c.bottomRight);
        EXPECT_PIXEL(img, 8, 32, kBlack);
        // Copy or geometry is only pinned down for the per-sprite target; the others are checked
        // by their pixels alone.
        if (GetParam() != Target::OffscreenPerSprite) continue;
        EXPECT_EQ(backend_->frameStats().copies, c.copied ? 1 : 0);
        EXPECT_EQ(backend_->frameStats().geometry, c.copied ? 0 : 1);
    }
}

TEST_P(SdlBackendTest, TriangleQuadsKeepTheirOrderWhenSomeAreCopied) {
    Texture* t = texture(8, 8, solidPixels(8, 8, kWhite));
    // Three overlapping squares, red, green (skewed: geometry), blue: the last one listed is on top.
    auto square = [](Vec2 at, float skew, Rgba c, Vertex* out) {
        // Writes six vertices to out. The skew moves only the top edge, which turns the square
        // into a parallelogram that has to go through geometry.
        const Vertex bl{at, {0, 1}, c}, br{{at.x + 20, at.y}, {1, 1}, c},
            tr{{at.x + 20 + skew, at.y + 20}, {1, 0}, c}, tl{{at.x + skew, at.y + 20}, {0, 0}, c};
        const Vertex v[6] = {bl, br, tr, bl, tr, tl};
        std::copy(v, v + 6, out);
    };
    Vertex v[18];
    square({10, 10}, 0, kRed, v);
    square({20, 20}, 4, kGreen, v + 6);
    square({30, 30}, 0, kBlue, v + 12);
    // All three squares go in one call, so the backend has to switch between copy and geometry
    // inside it without changing the order of the list.
    RgbaImage img = frame([&](SdlBackend& b) { b.drawTriangles(t, v, 18, Blend::normal()); });
    EXPECT_PIXEL(img, 15, 63 - 15, kRed);
    EXPECT_PIXEL(img, 27, 63 - 27, kGreen);  // over the red one
    // Sending the copies ahead of the geometry would put green on top of blue here.
    EXPECT_PIXEL(img, 35, 63 - 35, kBlue);   // over the green one
    EXPECT_PIXEL(img, 45, 63 - 45, kBlue);
}

TEST_P(SdlBackendTest, ClipsNestAndPop) {
    // Fills the whole target, so the clip alone decides which pixels change.
    auto fill = [](SdlBackend& b, Rgba c) {
        b.drawColorRect(AffineTransform::identity(), Size(64, 64), c, Blend::normal());
    };
    RgbaImage img = frame([&](SdlBackend& b) {
        b.pushClip(Rect(0, 0, 32, 64));    // left half
        b.pushClip(Rect(16, 32, 48, 32));  // meets it in x 16..32, y 32..64
        fill(b, kRed);
        b.popClip();
        b.pushClip(Rect(0, 0, 8, 8));
        fill(b, kGreen);
        b.popClip();
        // The meeting of x 40..50 with the left half is empty. An empty clip must let nothing
        // through and must not be taken for having no clip, or the white fill would show at (45,
        // 60).
        b.pushClip(Rect(40, 0, 10, 10));  // outside the left half: nothing
        fill(b, kWhite);
        b.popClip();
        b.popClip();
        // Lies outside the left half, so it shows only if the last popClip has really removed the
        // outermost clip.
        b.drawColorRect(AffineTransform::translation(60, 0), Size(4, 4), kBlue, Blend::normal());
    });
    EXPECT_PIXEL(img, 16, 0, kRed);
    EXPECT_PIXEL(img, 31, 31, kRed);
    EXPECT_PIXEL(img, 15, 10, kBlack);
    EXPECT_PIXEL(img, 32, 10, kBlack);
    EXPECT_PIXEL(img, 20, 32, kBlack);
    EXPECT_PIXEL(img, 4, 60, kGreen);
    EXPECT_PIXEL(img, 9, 60, kBlack);
    EXPECT_PIXEL(img, 45, 60, kBlack);
    EXPECT_PIXEL(img, 62, 62, kBlue);
}

TEST_P(SdlBackendTest, UnbalancedClipsAreResetAtFrameEnd) {
    // Leaves a 4 x 4 clip behind on purpose; only the log and the next frame matter, so the image
    // is dropped.
    frame([&](SdlBackend& b) { b.pushClip(Rect(0, 0, 4, 4)); });
    EXPECT_TRUE(Log::contains("clip rectangles still pushed"));
    RgbaImage img = frame([&](SdlBackend& b) {
        b.popClip();  // nothing pushed: logged, ignored
        b.drawColorRect(AffineTransform::identity(), Size(64, 64), kRed, Blend::normal());
    });
    EXPECT_TRUE(Log::contains("popClip without pushClip"));
    // Far outside the 4 x 4 clip of the first frame, so red here shows that the clip did not carry
    // over.
    EXPECT_PIXEL(img, 40, 20, kRed);
}

TEST_P(SdlBackendTest, TextureUploadsOnceAndAgainWhenPixelsChange) {
    Texture* t = texture(16, 16, solidPixels(16, 16, kRed));
    // quadOf is called afresh for each draw and so reads the texture's current size.
    auto draw = [&](SdlBackend& b) {
        b.drawSprite(quadOf(t, AffineTransform::identity()));
        b.drawSprite(quadOf(t, AffineTransform::translation(32, 0)));
    };
    RgbaImage img = frame(draw);
    // Two draws of one texture share a single upload. The counts start again with each frame, so
    // the unchanged second frame reports 0.
    EXPECT_EQ(backend_->frameStats().uploads, 1);
    EXPECT_PIXEL(img, 8, 56, kRed);
    frame(draw);
    EXPECT_EQ(backend_->frameStats().uploads, 0);

    t->replacePixels(16, 16, solidPixels(16, 16, kGreen));
    img = frame(draw);
    EXPECT_EQ(backend_->frameStats().uploads, 1);
    EXPECT_PIXEL(img, 8, 56, kGreen);
    EXPECT_PIXEL(img, 40, 56, kGreen);

    t->replacePixels(8, 8, solidPixels(8, 8, kBlue));  // new size: a new SDL texture
    img = frame([&](SdlBackend& b) { b.drawSprite(quadOf(t, AffineTransform::identity())); });
    EXPECT_PIXEL(img, 4, 60, kBlue);
    // The picture is now 8 x 8; colour at column 10 would mean the old 16 x 16 texture or size is
    // still in use.
    EXPECT_PIXEL(img, 10, 60, kBlack);
}

TEST_P(SdlBackendTest, ChangedPixelsBetweenTwoDrawsOfOneFrameShowInOrder) {
    Texture* t = texture(16, 16, solidPixels(16, 16, kRed));
    RgbaImage img = frame([&](SdlBackend& b) {
        b.drawSprite(quadOf(t, AffineTransform::identity()));
        // The first sprite was asked for with the red pixels and has to keep them. Quads waiting
        // in a batch must therefore be submitted before the SDL texture is overwritten, or both
        // sprites would come out green.
        t->replacePixels(16, 16, solidPixels(16, 16, kGreen));
        b.drawSprite(quadOf(t, AffineTransform::translation(32, 0)));
    });
    EXPECT_PIXEL(img, 8, 56, kRed);
    EXPECT_PIXEL(img, 40, 56, kGreen);
}

TEST_P(SdlBackendTest, InvalidateAllThenDrawUploadsAgain) {
    Texture* t = texture(16, 16, solidPixels(16, 16, kBlue));
    auto draw = [&](SdlBackend& b) { b.drawSprite(quadOf(t, AffineTransform::identity())); };
    frame(draw);
    // Without this call the second frame would find the texture already uploaded and report 0
    // uploads.
    backend_->invalidateAll();
    RgbaImage img = frame(draw);
    EXPECT_EQ(backend_->frameStats().uploads, 1);
    EXPECT_PIXEL(img, 8, 56, kBlue);
}

// Stands in for a picture file: blue pixels, counting how often they are read.
int g_pixelReads = 0;
// Given to the texture as its pixel reader. The path is ignored; only the counter and the size
// asked for matter.
std::vector<uint8_t> readBluePixels(const std::string&, int w, int h) {
    ++g_pixelReads;
    return solidPixels(w, h, kBlue);
}

TEST_P(SdlBackendTest, PictureFromFileLetsItsPixelsGoOnceUploaded) {
    // The counter is global and this test runs once per target, so it has to start from zero each
    // time.
    g_pixelReads = 0;
    textures_.emplace_back(
        Texture::createWithPixels(16, 16, solidPixels(16, 16, kBlue), "blue.png", readBluePixels));
    Texture* file = textures_.back().get();
    Texture* generated = texture(16, 16, solidPixels(16, 16, kRed));
    auto draw = [&](SdlBackend& b) {
        b.drawSprite(quadOf(file, AffineTransform::identity()));
        b.drawSprite(quadOf(generated, AffineTransform::translation(32, 0)));
    };
    RgbaImage img = frame(draw);
    EXPECT_FALSE(file->hasPixelsInMemory());  // the SDL texture is the one copy
    // This texture has no reader to get its pixels from again, so they must stay in memory for a
    // later upload.
    EXPECT_TRUE(generated->hasPixelsInMemory());
    EXPECT_PIXEL(img, 8, 56, kBlue);
    EXPECT_PIXEL(img, 40, 56, kRed);
    img = frame(draw);
    EXPECT_EQ(backend_->frameStats().uploads, 0);
    EXPECT_EQ(g_pixelReads, 0);
    EXPECT_PIXEL(img, 8, 56, kBlue);

    backend_->invalidateAll();  // lost context: the pixels are read again for the upload
    img = frame(draw);
    // Both textures are uploaded again, but only the one from a file had given up its pixels,
    // hence two uploads and one read. Afterwards it lets them go once more.
    EXPECT_EQ(backend_->frameStats().uploads, 2);
    EXPECT_EQ(g_pixelReads, 1);
    EXPECT_FALSE(file->hasPixelsInMemory());
    EXPECT_PIXEL(img, 8, 56, kBlue);
    EXPECT_PIXEL(img, 40, 56, kRed);
}

TEST_P(SdlBackendTest, TextureDestroyedAfterDrawingReleasesItsHandle) {
    {
        RefPtr<Texture> t = Texture::createWithPixels(8, 8, solidPixels(8, 8, kRed));
        // Drops the pool's reference, so t is the only owner and the closing brace destroys the
        // texture while the backend is still alive.
        AutoreleasePool::shared().drain();
        frame([&](SdlBackend& b) { b.drawSprite(quadOf(t.get(), AffineTransform::identity())); });
        EXPECT_NE(t->backendData, nullptr);
    }  // destroyed here: the backend drops its SDL texture (checked by the sanitizers)
    // Drawing another texture afterwards shows that the backend still works once the handle is
    // gone.
    Texture* other = texture(8, 8, solidPixels(8, 8, kGreen));
    RgbaImage img = frame([&](SdlBackend& b) { b.drawSprite(quadOf(other, AffineTransform::identity())); });
    EXPECT_PIXEL(img, 4, 60, kGreen);
}

TEST_P(SdlBackendTest, BrokenTextureIsSkippedWithOneLogLine) {
    // 10 bytes where 16 * 16 * 4 = 1024 are needed.
    Texture* broken = texture(16, 16, std::vector<uint8_t>(10, 255));
    Texture* good = texture(8, 8, solidPixels(8, 8, kRed));
    auto draw = [&](SdlBackend& b) {
        b.drawSprite(quadOf(broken, AffineTransform::identity()));
        b.drawSprite(quadOf(good, AffineTransform::translation(32, 0)));
    };
    // The broken texture is drawn in two frames, so a message logged on each attempt would be
    // counted twice below.
    frame(draw);
    RgbaImage img = frame(draw);
    int lines = 0;
    for (const std::string& l : Log::lines()) lines += l.find("bytes for 16 x 16") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_PIXEL(img, 4, 60, kBlack);
    // A texture that cannot be uploaded must not stop the draws that follow it in the same frame.
    EXPECT_PIXEL(img, 36, 60, kRed);
}

// The last argument names each run after its target, as in SpriteLandsOnItsPixelsOnly/Batched.
// GoogleTest wants these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Targets, SdlBackendTest,
                         ::testing::Values(Target::OffscreenPerSprite, Target::OffscreenBatched,
                                           Target::OpenGLWindow),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Target::OffscreenPerSprite:
                                     return std::string("PerSprite");
                                 case Target::OffscreenBatched:
                                     return std::string("Batched");
                                 default:
                                     return std::string("OpenGLWindow");
                             }
                         });

// ---- strategy-specific behaviour ----

TEST(SdlBackendStrategy, ChosenByRendererName) {
    // Asks only for the choice by name, so the OpenGL answers are checked without an OpenGL
    // renderer.
    EXPECT_EQ(SdlBackend::strategyForRenderer("software"), SdlBackend::SubmitStrategy::PerSprite);
    EXPECT_EQ(SdlBackend::strategyForRenderer("opengl"), SdlBackend::SubmitStrategy::Batched);
    EXPECT_EQ(SdlBackend::strategyForRenderer("opengles2"), SdlBackend::SubmitStrategy::Batched);
    auto b = SdlBackend::createOffscreen(8, 8);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->rendererName(), "software");
    EXPECT_EQ(b->submitStrategy(), SdlBackend::SubmitStrategy::PerSprite);
}

TEST(SdlBackendStrategy, BatchedJoinsRunsOfOneTextureAndBlend) {
    auto b = SdlBackend::createOffscreen(64, 64);
    ASSERT_TRUE(b);
    b->setSubmitStrategy(SdlBackend::SubmitStrategy::Batched);
    RefPtr<Texture> a = Texture::createWithPixels(4, 4, solidPixels(4, 4, kRed));
    RefPtr<Texture> c = Texture::createWithPixels(4, 4, solidPixels(4, 4, kGreen));
    auto quad = [](Texture* t, float x, Blend blend) {
        SpriteQuad q;
        q.texture = t;
        q.texRect = Rect(0, 0, 4, 4);
        q.size = Size(4, 4);
        q.transform = AffineTransform::translation(x, 0);
        q.blend = blend;
        return q;
    };
    b->beginFrame({64, 64}, kBlack);
    for (int i = 0; i < 5; ++i) b->drawSprite(quad(a.get(), float(i * 4), Blend::normal()));
    // A batch ends when the texture or the blend differs from the previous sprite. The eight
    // sprites split into runs of 5, 1 and 2, which gives the three geometry calls expected below.
    b->drawSprite(quad(a.get(), 20, Blend::additive()));  // new blend: new batch
    b->drawSprite(quad(c.get(), 24, Blend::additive()));  // new texture: new batch
    b->drawSprite(quad(c.get(), 28, Blend::additive()));
    // The last run is still waiting until endFrame submits it, so the counts are read only after
    // this.
    b->endFrame();
    EXPECT_EQ(b->frameStats().sprites, 8);
    EXPECT_EQ(b->frameStats().geometry, 3);
    EXPECT_EQ(b->frameStats().copies, 0);

    // The strategy is changed between frames, on the same backend. The same five sprites that made
    // one batch now take five copies.
    b->setSubmitStrategy(SdlBackend::SubmitStrategy::PerSprite);
    b->beginFrame({64, 64}, kBlack);
    for (int i = 0; i < 5; ++i) b->drawSprite(quad(a.get(), float(i * 4), Blend::normal()));
    b->endFrame();
    EXPECT_EQ(b->frameStats().copies, 5);
    EXPECT_EQ(b->frameStats().geometry, 0);
}

// ---- screenshots ----

class SdlScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test runs going on at the same time from deleting each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() / ("skyraid_shots_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        Log::setEcho(false);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        Log::setEcho(true);
    }
    // On a 32 x 32 target the square covers columns 0..15 and, since design y points up, the lower
    // rows 16..31 of the saved picture.
    static void drawRedSquare(SdlBackend& b) {
        b.beginFrame({32, 32}, kBlack);
        b.drawColorRect(AffineTransform::identity(), Size(16, 16), kRed, Blend::normal());
        b.endFrame();
    }
    // Pixel (x, y) of a PNG file.
    static Rgba pngPixel(const std::string& path, int x, int y) {
        SDL_Surface* s = IMG_Load(path.c_str());
        // A missing or unreadable file gives transparent black, so a comparison with red fails
        // instead of crashing.
        if (!s) return {0, 0, 0, 0};
        // The conversion fixes the layout whatever the PNG holds: on a little-endian machine
        // ABGR8888 lies in memory as r, g, b, a, the order in which the bytes are read below.
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
        // Rows are stepped by pitch rather than width * 4, because a surface may pad its rows.
        const uint8_t* p = static_cast<const uint8_t*>(c->pixels) + y * c->pitch + x * 4;
        // Copied out before the surfaces are freed, since p points into c.
        Rgba out{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(c);
        SDL_FreeSurface(s);
        return out;
    }
    std::filesystem::path dir_;
};

TEST_F(SdlScreenshotTest, OffscreenSavesTheLastFrameAsPng) {
    auto b = SdlBackend::createOffscreen(32, 32);
    ASSERT_TRUE(b);
    drawRedSquare(*b);
    std::string path = (dir_ / "last.png").string();
    ASSERT_TRUE(b->saveScreenshot(path));
    // Row 28 is in the lower half and shows the red square; (20, 4) is in the upper right and
    // shows the background. A picture saved upside down would fail.
    EXPECT_TRUE(near(pngPixel(path, 4, 28), kRed));
    EXPECT_TRUE(near(pngPixel(path, 20, 4), kBlack));
}

TEST_F(SdlScreenshotTest, RequestedShotIsWrittenAtTheNextFrameEnd) {
    auto b = SdlBackend::createOffscreen(32, 32);
    ASSERT_TRUE(b);
    std::string path = (dir_ / "requested.png").string();
    b->requestScreenshot(path);
    // The request is only noted; the file appears when endFrame runs inside drawRedSquare.
    EXPECT_FALSE(std::filesystem::exists(path));
    drawRedSquare(*b);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(near(pngPixel(path, 4, 28), kRed));
    // Removed so that a second file written by the next frame would be noticed.
    std::filesystem::remove(path);
    drawRedSquare(*b);  // one request, one file
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SdlScreenshotTest, UnwritablePathFailsWithALogLine) {
    auto b = SdlBackend::createOffscreen(8, 8);
    ASSERT_TRUE(b);
    drawRedSquare(*b);
    Log::clear();
    // The parent folder does not exist, so the file cannot be opened; the call has to return false
    // and log the reason.
    EXPECT_FALSE(b->saveScreenshot((dir_ / "no_such_dir" / "x.png").string()));
    EXPECT_TRUE(Log::contains("screenshot: cannot write"));
}

TEST_F(SdlScreenshotTest, WindowKeepsFramesOnlyWhenAsked) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("t", 0, 0, 32, 32, SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    {
        // The backend lives in an inner block so that it is destroyed before the window it draws
        // into.
        auto b = SdlBackend::createForWindow(w);
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->isOffscreen());
        drawRedSquare(*b);
        std::string path = (dir_ / "window.png").string();
        // A frame has been drawn, but it was not kept, so there is nothing to save.
        EXPECT_FALSE(b->saveScreenshot(path));
        b->setKeepLastFrame(true);
        // Keeping starts with the next frame, so the square is drawn again before saving.
        drawRedSquare(*b);
        ASSERT_TRUE(b->saveScreenshot(path));
        EXPECT_TRUE(near(pngPixel(path, 4, 28), kRed));

        std::string requested = (dir_ / "window_requested.png").string();
        // Keeping is switched off again to show that a request by itself is enough to get the
        // coming frame saved.
        b->setKeepLastFrame(false);
        b->requestScreenshot(requested);
        drawRedSquare(*b);
        EXPECT_TRUE(near(pngPixel(requested, 4, 28), kRed));
    }
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ---- textures shared by two backends ----

TEST(SdlBackendHandles, TextureMovesBetweenBackendsAndOutlivesThem) {
    Log::setEcho(false);
    RefPtr<Texture> t = Texture::createWithPixels(8, 8, solidPixels(8, 8, kGreen));
    AutoreleasePool::shared().drain();
    SpriteQuad q;
    q.texture = t.get();
    q.texRect = Rect(0, 0, 8, 8);
    q.size = Size(8, 8);
    auto a = SdlBackend::createOffscreen(16, 16);
    auto b = SdlBackend::createOffscreen(16, 16);
    // Returning to the first backend after the second has drawn the texture checks that a handle
    // left by the other one is noticed and replaced or reused correctly.
    for (SdlBackend* be : {a.get(), b.get(), a.get()}) {
        be->beginFrame({16, 16}, kBlack);
        be->drawSprite(q);
        be->endFrame();
        RgbaImage img;
        ASSERT_TRUE(be->readLastFrame(img));
        // Pixel (2, 12) is design (2, 3), inside the 8 x 8 sprite in the lower left corner.
        EXPECT_TRUE(near(img.at(2, 12), kGreen));
    }
    a.reset();
    b.reset();
    EXPECT_NE(t->backendData, nullptr);  // an orphaned handle, freed with the texture
    NullBackend null;
    // The texture is released while a backend of another kind is current and both SDL backends are
    // gone, so freeing the handle cannot rely on either of them.
    setCurrentRenderBackend(&null);
    t.reset();
    // null is a local object, so the global pointer must be cleared before the test ends.
    setCurrentRenderBackend(nullptr);
    Log::setEcho(true);
}

// ---- null backend ----

TEST(NullBackend, CountsWhatWasAskedAndKeepsNoPixels) {
    NullBackend b;
    b.beginFrame({640, 960}, kBlack);
    b.drawSprite(SpriteQuad{});
    b.drawSprite(SpriteQuad{});
    b.drawColorRect(AffineTransform::identity(), Size(1, 1), kRed, Blend::normal());
    Vertex v[6];
    b.drawTriangles(nullptr, v, 6, Blend::additive());
    b.pushClip(Rect(0, 0, 1, 1));
    b.popClip();
    // One pop too many: it is counted under unbalancedPops, and clips stays at the one real push.
    b.popClip();
    b.endFrame();
    EXPECT_EQ(b.lastFrame().sprites, 2);
    EXPECT_EQ(b.lastFrame().colorRects, 1);
    EXPECT_EQ(b.lastFrame().triangleCalls, 1);
    EXPECT_EQ(b.lastFrame().vertices, 6);
    EXPECT_EQ(b.lastFrame().clips, 1);
    EXPECT_EQ(b.lastFrame().unbalancedPops, 1);
    // An empty second frame separates the two counters: lastFrame() starts again at 0 sprites,
    // while total() keeps the 2 from before and counts both frames.
    b.beginFrame({640, 960}, kBlack);
    b.endFrame();
    EXPECT_EQ(b.lastFrame().sprites, 0);
    EXPECT_EQ(b.total().sprites, 2);
    EXPECT_EQ(b.total().frames, 2);
    EXPECT_EQ(b.visibleSize(), Size(640, 960));
    // Nothing is rasterised, so there is no picture to save and the call must report failure.
    EXPECT_FALSE(b.saveScreenshot("/tmp/never.png"));
}

}  // namespace
}  // namespace engine
