// Scene-graph nodes drawn offscreen through the SDL2 software path: what the game's screens
// rely on (anchors, rotation, flips, texture rectangles, blending, colour layers, draw order,
// labels) checked at known pixels. 64 x 64 pixels show 64 x 64 design points, so design
// (x, y) is pixel (x, 63 - y).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/ProgressTimer.h"

namespace engine {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

Texture* solid(int w, int h, Rgba c) {
    std::vector<uint8_t> px(std::size_t(w * h * 4));
    // The pixels are all alike, so one pass over the bytes in steps of four will do, without rows
    // or columns.
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    return Texture::createWithPixels(w, h, std::move(px));
}

// Left half red, right half green.
Texture* halves(int w, int h) {
    std::vector<uint8_t> px(std::size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[std::size_t((y * w + x) * 4)];
            // With a width of 16, columns 0 to 7 are red and 8 to 15 green. An odd width would
            // give the extra column to green, as w / 2 rounds down.
            p[0] = x < w / 2 ? 255 : 0;
            p[1] = x < w / 2 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    return Texture::createWithPixels(w, h, std::move(px));
}

// Compares colour only and ignores alpha. The default tolerance of 3 absorbs rounding in blending.
bool near(Rgba a, Rgba b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::string str(Rgba c) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%d,%d,%d)", c.r, c.g, c.b);
    return buf;
}

// The message is streamed only on failure, and the arguments are then evaluated a second time, so
// they should have no side effects. A braced colour needs its own parentheses, because the
// preprocessor would split it at the commas.
#define EXPECT_PIXEL(img, x, y, color)                                                          \
    EXPECT_TRUE(near((img).at((x), (y)), (color))) << "pixel (" << (x) << "," << (y) << ") is " \
                                                   << str((img).at((x), (y))) << ", expected " << str(color)

class SceneScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        root_ = Node::create();
    }
    void TearDown() override {
        // The fixture's reference goes first; draining the pool then drops what create() left
        // pending for the nodes and textures of the test.
        root_.reset();
        AutoreleasePool::shared().drain();
        Log::setEcho(true);
    }
    RgbaImage shot() { return out_.render(root_.get()); }

    OffscreenRenderer out_{64, 64};
    RefPtr<Node> root_;
};

TEST_F(SceneScreenshotTest, AnchorRotationScaleAndFlipPlaceTheSprite) {
    // For the centre anchor the sprite covers design x 24..40 and y 28..36, so red fills columns
    // 24 to 31, green 32 to 39, on rows 28 to 35; the probes (26, 31) and (38, 31) fall well
    // inside each half. With the corner anchor the sprite moves to x 32..48 and y 32..40, which is
    // rows 24 to 31, hence the probes on row 28.
    struct Case {
        const char* name;
        Vec2 anchor;
        float rotation, scaleX, scaleY;
        bool flipX;
        // Two probes: a pixel and the colour it must show (black = not covered).
        int x1, y1;
        Rgba c1;
        int x2, y2;
        Rgba c2;
    };
    // A 16 x 8 sprite, left half red, right half green, at design (32, 32).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 0, 1, 1, false, 26, 31, kRed, 38, 31, kGreen},
        {"corner anchor", {0, 0}, 0, 1, 1, false, 34, 28, kRed, 46, 28, kGreen},
        {"top-right anchor", {1, 1}, 0, 1, 1, false, 18, 36, kRed, 30, 36, kGreen},
        {"flipX", {0.5f, 0.5f}, 0, 1, 1, true, 26, 31, kGreen, 38, 31, kRed},
        {"scale 2", {0.5f, 0.5f}, 0, 2, 2, false, 18, 24, kRed, 46, 38, kGreen},
        {"scaleX -1", {0.5f, 0.5f}, 0, -1, 1, false, 26, 31, kGreen, 38, 31, kRed},
        // Clockwise quarter turn about the centre: the left half goes up.
        {"rotation 90", {0.5f, 0.5f}, 90, 1, 1, false, 32, 26, kRed, 32, 38, kGreen},
        {"rotation -90", {0.5f, 0.5f}, -90, 1, 1, false, 32, 26, kGreen, 32, 38, kRed},
        {"rotation 90 corner anchor", {0, 0}, 90, 1, 1, false, 36, 36, kRed, 24, 36, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sprite left over from the previous case could cover a probe and hide a wrong
        // placement.
        root_->removeAllChildren();
        Sprite* s = Sprite::createWithTexture(halves(16, 8));
        s->setAnchorPoint(c.anchor);
        s->setPosition(32, 32);
        s->setRotation(c.rotation);
        // At scale 2 the probes (18, 24) and (46, 38) lie outside the unscaled sprite, so they
        // show colour only if both axes really grew.
        s->setScale(c.scaleX, c.scaleY);
        s->setFlipX(c.flipX);
        root_->addChild(s);
        RgbaImage img = shot();
        EXPECT_PIXEL(img, c.x1, c.y1, c.c1);
        EXPECT_PIXEL(img, c.x2, c.y2, c.c2);
    }
}

TEST_F(SceneScreenshotTest, TextureRectShrinksTheSprite) {
    // A health bar: the left part of the picture only.
    Sprite* bar = Sprite::createWithTexture(halves(32, 8));
    bar->setAnchorPoint({0, 0});
    bar->setPosition(8, 8);
    // The 12 columns come from the red half, which is 16 wide, and land on x 8 to 19. A bar that
    // kept its full width of 32 would still cover x 21 and 30, which must be black.
    bar->setTextureRect(Rect(0, 0, 12, 8));
    root_->addChild(bar);
    RgbaImage img = shot();
    EXPECT_PIXEL(img, 9, 52, kRed);
    EXPECT_PIXEL(img, 19, 52, kRed);
    EXPECT_PIXEL(img, 21, 52, kBlack);
    EXPECT_PIXEL(img, 30, 52, kBlack);
}

TEST_F(SceneScreenshotTest, OpacityAndAdditiveBlendOfSprites) {
    ColorLayer* bg = ColorLayer::create({100, 0, 0, 255}, 64, 64);
    // Added first so that it lies beneath both sprites and gives them something to blend with.
    root_->addChild(bg);
    Sprite* glow = Sprite::createWithTexture(solid(16, 16, {0, 200, 0, 255}));
    glow->setBlend(Blend::additive());
    glow->setPosition(16, 16);
    root_->addChild(glow);
    Sprite* faded = Sprite::createWithTexture(solid(16, 16, kBlue));
    faded->setOpacity(128);
    faded->setPosition(48, 16);
    root_->addChild(faded);
    RgbaImage img = shot();
    // Additive blending sums the channels: red 100 + 0, green 0 + 200. The sprite's centre at
    // design y 16 is pixel row 63 - 16 = 47.
    EXPECT_PIXEL(img, 16, 47, (Rgba{100, 200, 0, 255}));
    // Opacity 128 is about half: blue gives 255 * 128 / 255 = 128, and the background keeps 100 *
    // 127 / 255, about 50, of its red.
    EXPECT_PIXEL(img, 48, 47, (Rgba{50, 0, 128, 255}));
    EXPECT_PIXEL(img, 32, 20, (Rgba{100, 0, 0, 255}));
}

TEST_F(SceneScreenshotTest, ColorLayerFillsItsRectangle) {
    ColorLayer* layer = ColorLayer::create({0, 0, 255, 255}, 20, 10);
    layer->setPosition(10, 40);  // layers are placed by their lower-left corner
    root_->addChild(layer);
    RgbaImage img = shot();
    // The layer fills columns 10 to 29 and design y 40 to 49, which is rows 63 - 49 = 14 to 63 -
    // 40 = 23. These two probes are opposite corners; the four black ones sit one pixel beyond
    // each side.
    EXPECT_PIXEL(img, 10, 14, kBlue);
    EXPECT_PIXEL(img, 29, 23, kBlue);
    EXPECT_PIXEL(img, 9, 18, kBlack);
    EXPECT_PIXEL(img, 30, 18, kBlack);
    EXPECT_PIXEL(img, 20, 13, kBlack);
    EXPECT_PIXEL(img, 20, 24, kBlack);
}

TEST_F(SceneScreenshotTest, RadialTimerAtAQuarterCoversTheUpperRightQuarter) {
    // A 40 x 40 white picture centred at (32, 32): the wipe runs clockwise from 12 o'clock.
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(solid(40, 40, kWhite)));
    timer->setType(ProgressTimer::Type::Radial);
    // A quarter of the full circle is 90 degrees, from 12 to 3 o'clock.
    timer->setPercentage(25);
    timer->setPosition(32, 32);
    root_->addChild(timer);
    RgbaImage img = shot();
    int lit[2][2] = {};  // [upper][right] quadrants, counting white pixels
    // The loops span just the 40 x 40 picture, so each quadrant has 400 pixels.
    for (int y = 12; y < 52; ++y)
        for (int x = 12; x < 52; ++x)
            if (near(img.at(x, y), kWhite, 40)) ++lit[y < 32 ? 1 : 0][x >= 32 ? 1 : 0];
    // The covered quadrant needs more than 360 of its 400 pixels, and the others must stay under
    // 20, which leaves room for soft pixels along the wedge's straight edges.
    EXPECT_GT(lit[1][1], 20 * 20 * 9 / 10);  // upper right (pixel rows above the centre) is covered
    EXPECT_LT(lit[1][0], 20);
    EXPECT_LT(lit[0][0], 20);
    EXPECT_LT(lit[0][1], 20);
    EXPECT_PIXEL(img, 40, 20, kWhite);
    EXPECT_PIXEL(img, 22, 20, kBlack);
    EXPECT_PIXEL(img, 40, 44, kBlack);
}

TEST_F(SceneScreenshotTest, DrawOrderFollowsZAndTheParent) {
    Sprite* parent = Sprite::createWithTexture(solid(20, 20, kRed));
    parent->setPosition(32, 32);
    Sprite* below = Sprite::createWithTexture(solid(30, 10, kGreen));
    // A child's position counts from its parent's lower-left corner, not its centre: (10, 10) in a
    // 20 x 20 parent at design 22..42 lands on (32, 32).
    below->setPosition(10, 10);
    // A negative z puts the child behind its own parent, though it still belongs to it.
    parent->addChild(below, -1);
    Sprite* above = Sprite::createWithTexture(solid(10, 10, kWhite));
    above->setPosition(10, 10);
    parent->addChild(above, 1);
    root_->addChild(parent);
    RgbaImage img = shot();
    // Parent covers design 22..42; below spans x 17..47 at y 27..37 under the parent.
    EXPECT_PIXEL(img, 24, 31, kRed);    // parent over the negative-z child
    EXPECT_PIXEL(img, 19, 31, kGreen);  // below, where the parent is not
    EXPECT_PIXEL(img, 32, 31, kWhite);  // positive-z child on top
}

TEST_F(SceneScreenshotTest, SkewedChildUnderRotatedStretchedParentIsDrawn) {
    Node* parent = Node::create();
    parent->setPosition(32, 32);
    parent->setScale(2, 1);
    Sprite* child = Sprite::createWithTexture(solid(12, 12, kGreen));
    // Turning the child inside a parent stretched only in x gives a slanted shape that position,
    // size and angle alone cannot describe.
    child->setRotation(45);
    parent->addChild(child);
    root_->addChild(parent);
    RgbaImage img = shot();
    // The one sprite must be counted as geometry in the frame drawn by shot().
    EXPECT_EQ(out_.backend().frameStats().geometry, 1);
    // A rhombus about 34 wide and 17 tall around (32, 32).
    EXPECT_PIXEL(img, 32, 31, kGreen);
    // The half-diagonal of a 12 x 12 square is about 8.5, doubled to 17 across. A point is inside
    // while dx / 17 + dy / 8.5 stays below 1: (13, 0) gives 0.76 and (0, 6) gives 0.71.
    EXPECT_PIXEL(img, 32 + 13, 31, kGreen);
    EXPECT_PIXEL(img, 32, 31 - 6, kGreen);
    // Here the sum is about 1.3, so the point is outside the rhombus although within its bounding
    // box; an upright box drawn instead would fail.
    EXPECT_PIXEL(img, 32 + 10, 31 - 6, kBlack);
}

TEST_F(SceneScreenshotTest, LabelInkStaysInItsBox) {
    TextLabel* label = TextLabel::create("88", "DejaVuSans-Bold", 16, Size(40, 20), TextHAlignment::Center,
                                         TextVAlignment::Center);
    label->setPosition(32, 32);  // box: design 12..52 x 22..42 -> pixels x 12..52, rows 22..42
    root_->addChild(label);
    RgbaImage img = shot();
    int inside = 0, outside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (img.at(x, y).r > 0) (x >= 12 && x < 52 && y >= 22 && y < 42 ? inside : outside)++;
    // Without this lower bound, a label that drew nothing would pass the check on the outside
    // count.
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(SceneScreenshotTest, DirectorFrameIsDrawnThroughTheOffscreenBackend) {
    Director* director = Director::shared();
    // The director is shared, so it is shut down before use and again at the end, keeping its
    // scene and sizes out of other tests.
    director->shutDown();
    director->setFrameSize(64, 96);
    // The frame is a tenth of the design size (96 / 960), so the 320 x 480 layer covers 32 x 48
    // pixels: columns 0 to 31, rows 48 to 95. The black probes lie to its right at (40, 80) and
    // above it at (10, 20).
    director->setDesignResolutionSize(640, 960, ResolutionPolicy::FixedHeight);
    Scene* scene = Scene::create();
    ColorLayer* layer = ColorLayer::create({0, 255, 0, 255}, 320, 480);  // lower-left quarter
    scene->addChild(layer);
    director->runWithScene(scene);
    // The fixture's renderer is 64 x 64, so this frame needs one of its own that matches the
    // director's frame size.
    OffscreenRenderer out(64, 96);
    RgbaImage img = out.renderDirectorFrame();
    EXPECT_PIXEL(img, 10, 80, kGreen);
    EXPECT_PIXEL(img, 40, 80, kBlack);
    EXPECT_PIXEL(img, 10, 20, kBlack);
    director->shutDown();
}

}  // namespace
}  // namespace engine
