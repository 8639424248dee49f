// The desktop window at shapes other than the design's: the game's picture keeps its 2:3 shape
// (a round button stays round), sits centred between black bars, and a click at a button's
// centre as drawn reaches that button. Drawn by the real software renderer into a window of
// SDL's dummy video driver, read back from the window's framebuffer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/render/SdlBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchDispatcher.h"
#include "game/menus/HangarScreen.h"
#include "game/menus/TitleScreen.h"
#include "game/shell/NativeEntry.h"
#include "host/desktop/WindowView.h"
#include "tests/support/AppFixture.h"

namespace {

// Starts inside out, with huge lower bounds and upper bounds of -1, so the first pixel sets all
// four sides and an untouched box counts as empty. Both bounds are inside the box: columns 10 to
// 12 are 3 wide. Sizes and centres mean something only when the box is not empty.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive pixel bounds
    bool empty() const { return x1 < x0; }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
    int centreX() const { return (x0 + x1) / 2; }
    int centreY() const { return (y0 + y1) / 2; }
};

// The window's framebuffer as 32-bit RGBA words.
struct Shot {
    // Rows are packed without padding, so pixel (x, y) is at y * w + x. The index is not checked,
    // so callers stay inside w and h.
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[std::size_t(y) * w + x]; }
};

class WindowViewTest : public AppFixture {
  protected:
    void openWindow(int w, int h) {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("Skyraid", 0, 0, w, h, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        backend_ = engine::SdlBackend::createForWindow(window_);
        ASSERT_TRUE(backend_);
        view_ = std::make_unique<host::WindowView>(window_, backend_.get());
        engine::Director::shared()->setRenderBackend(backend_.get());
        // The game is started with the size the view reports, not the window's own size. The
        // backend is set on the director beforehand, so the first frames are already drawn into
        // this window.
        const engine::Size frame = view_->gameFrameSize();
        skyraidNativeInit(int(frame.width), int(frame.height));
        step(2);
        // Still pictures from here on: only what a test hides changes between two frames.
        engine::Director::shared()->pause();
    }
    // Takes things down in reverse order of use. The view holds plain pointers to the window and
    // the backend, so it goes first. The backend outlives the fixture's own teardown, because the
    // director was given a plain pointer to it. The window goes last, and may be null if opening
    // failed.
    void TearDown() override {
        view_.reset();
        AppFixture::TearDown();
        backend_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Draws a fresh frame, then copies the window's surface. That surface belongs to the window
    // and is not freed; the converted copy is ours and is. Rows are copied one at a time because a
    // surface's pitch can exceed width times 4.
    Shot shot() {
        step();
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA8888, 0);
        Shot out;
        out.w = c->w;
        out.h = c->h;
        out.px.resize(std::size_t(c->w) * c->h);
        for (int y = 0; y < c->h; ++y)
            std::memcpy(&out.px[std::size_t(y) * c->w], static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                        std::size_t(c->w) * 4);
        SDL_FreeSurface(c);
        return out;
    }
    // Where the named widget is drawn: the pixels that change when it is hidden.
    Box drawnBox(const std::string& name) {
        // An unknown name fails the test and gives an empty box, which callers check before using
        // its size.
        engine::Node* n = widget(name);
        EXPECT_NE(n, nullptr) << name;
        if (!n) return {};
        Shot with = shot();
        n->setVisible(false);
        Shot without = shot();
        // Shown again before the comparison, so later shots and clicks find the widget in place.
        n->setVisible(true);
        Box b;
        for (int y = 0; y < with.h; ++y)
            for (int x = 0; x < with.w; ++x)
                if (with.at(x, y) != without.at(x, y)) {
                    b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                    b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                }
        return b;
    }
    // A left click as the desktop program turns it into a touch.
    void click(int x, int y) {
        // A frame runs between press and release, so the game sees the touch held before it ends.
        // Both points go from window pixels to the game's design coordinates through the view.
        auto* touches = engine::Director::shared()->getTouchDispatcher();
        touches->touchesBegan(0, view_->toDesign(x, y));
        step();
        touches->touchesEnded(0, view_->toDesign(x, y));
        step();
    }
    void expectPictureFitted(int w, int h) {
        const auto r = backend_->pictureRect();
        // 2:3 within a pixel, touching two opposite sides, centred.
        EXPECT_NEAR(r.w * 3, r.h * 2, 3) << r.w << "x" << r.h;
        EXPECT_TRUE(r.w == w || r.h == h) << r.w << "x" << r.h;
        // Twice the left bar plus the picture should fill the window, give or take a pixel. At
        // 1000x500 the picture is 333 wide at x 333, so 333 * 2 + 333 = 999.
        EXPECT_NEAR(r.x * 2 + r.w, w, 1);
        EXPECT_NEAR(r.y * 2 + r.h, h, 1);
        // The bars are black; the picture is not.
        Shot s = shot();
        // In this pixel format the word holds red, green, blue and alpha from the top byte down,
        // so opaque black is 0x000000ff on any byte order.
        const uint32_t black = 0x000000ff;
        // Sampled in the middle of the bar, and only where there is one: a window that fits
        // exactly on this axis has no bar to look at.
        if (r.x > 0) {
            EXPECT_EQ(s.at(r.x / 2, h / 2), black);
        }
        if (r.y > 0) {
            EXPECT_EQ(s.at(w / 2, r.y / 2), black);
        }
        EXPECT_NE(s.at(r.x + r.w / 2, r.y + r.h / 2), black);
    }
    void expectRoundButtonAndStartReachesHangar(int w, int h) {
        expectPictureFitted(w, h);
        Box round = drawnBox("Button_MusicOpen");
        ASSERT_FALSE(round.empty());
        EXPECT_NEAR(round.width(), round.height(), 2)
            << "round button drawn " << round.width() << "x" << round.height();
        Box start = drawnBox("Button_Start");
        ASSERT_FALSE(start.empty());
        // Resumed only after both boxes are measured: a moving picture would differ between two
        // shots and be counted as part of the button.
        engine::Director::shared()->resume();
        click(start.centreX(), start.centreY());
        EXPECT_NE(dynamic_cast<HangarScreen*>(screen()), nullptr)
            << "a click on START's centre did not reach the hangar";
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlBackend> backend_;
    std::unique_ptr<host::WindowView> view_;
};

TEST_F(WindowViewTest, TallWindowLetterboxesAndStartIsClickable) {
    openWindow(720, 1280);
    ASSERT_NE(dynamic_cast<TitleScreen*>(screen()), nullptr);
    expectRoundButtonAndStartReachesHangar(720, 1280);
}

TEST_F(WindowViewTest, WideWindowPillarboxesAndStartIsClickable) {
    openWindow(1000, 500);
    expectRoundButtonAndStartReachesHangar(1000, 500);
}

TEST_F(WindowViewTest, ResizedWindowKeepsTheShapeAndTheClicks) {
    openWindow(480, 720);
    // The view and the backend were made for 480x720 and are not made again, so both must follow
    // the window to its new size.
    SDL_SetWindowSize(window_, 1000, 500);
    SDL_PumpEvents();
    expectRoundButtonAndStartReachesHangar(1000, 500);
}

TEST_F(WindowViewTest, F11AndAltEnterToggleFullscreenPlainEnterDoesNot) {
    openWindow(480, 720);
    // The event starts zeroed and only the key and its modifiers are filled in, so the decision
    // can rest on nothing else.
    auto key = [](SDL_Keycode k, Uint16 mod) {
        SDL_KeyboardEvent e{};
        e.keysym.sym = k;
        e.keysym.mod = mod;
        return e;
    };
    EXPECT_TRUE(host::WindowView::isFullscreenToggle(key(SDLK_F11, KMOD_NONE)));
    EXPECT_TRUE(host::WindowView::isFullscreenToggle(key(SDLK_RETURN, KMOD_LALT)));
    EXPECT_TRUE(host::WindowView::isFullscreenToggle(key(SDLK_KP_ENTER, KMOD_RALT)));
    EXPECT_FALSE(host::WindowView::isFullscreenToggle(key(SDLK_RETURN, KMOD_NONE)));
    EXPECT_FALSE(host::WindowView::isFullscreenToggle(key(SDLK_ESCAPE, KMOD_LALT)));
    // One toggle enters fullscreen and the next leaves it, read from SDL's own window flags.
    for (bool full : {true, false}) {
        view_->toggleFullscreen();
        SDL_PumpEvents();
        EXPECT_EQ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0, full);
    }
}

TEST(PictureFit, LargestCentredRectangleOfTheShape) {
    using R = engine::SdlBackend::PixelRect;
    // At 720x1280 the full width gives a height of 720 * 3 / 2 = 1080, and the spare 200 rows
    // split into 100 above and below. At 1920x1080 the height decides: 720 wide, with 1200 spare
    // columns halved to 600. A 1x1 window still gets a whole pixel, not a zero width.
    struct Case {
        int w, h;
        R expected;
    } cases[] = {
        {480, 720, {0, 0, 480, 720}},
        {720, 1280, {0, 100, 720, 1080}},
        {1000, 500, {333, 0, 333, 500}},
        {1920, 1080, {600, 0, 720, 1080}},
        {1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::SdlBackend::fitPicture(c.w, c.h, 2.0f / 3.0f), c.expected) << c.w << "x" << c.h;
    // A ratio of 0 sets no shape, so the picture fills the area. The parentheses keep the macro
    // from splitting the braces at their commas.
    EXPECT_EQ(engine::SdlBackend::fitPicture(300, 200, 0), (R{0, 0, 300, 200}));
}

}  // namespace
