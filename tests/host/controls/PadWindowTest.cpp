// A virtual controller playing the game in a real X window (run under Xvfb by the
// test_host_controls_window test; skipped under SDL's dummy video driver): the window's event
// queue carries the controller's events to the controls, the game draws into the window, and
// the stick steers and the A button bombs in the battle.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/base/Clock.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/Director.h"
#include "game/battle/BattleScreen.h"
#include "game/session/Session.h"
#include "game/shell/NativeEntry.h"
#include "game/shell/RootScreen.h"
#include "game/units/Ship.h"
#include "host/desktop/ControlInput.h"
#include "host/desktop/GameInput.h"
#include "host/desktop/WindowView.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

class PadWindowTest : public AppFixture {
  protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!std::getenv("DISPLAY") || (driver && std::strcmp(driver, "x11") != 0))
            GTEST_SKIP() << "needs an X display (test_host_controls_window runs it under Xvfb)";
        AppFixture::SetUp();
        engine::Clock::fix(424242);
        // Bare Xvfb has no window manager to give the window focus; controllers still count.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("Skyraid", 0, 0, 480, 720, SDL_WINDOW_SHOWN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        backend_ = engine::SdlBackend::createForWindow(window_, engine::SdlBackend::WindowRenderer::Software);
        ASSERT_TRUE(backend_);
        backend_->setKeepLastFrame(true);
        view_ = std::make_unique<host::WindowView>(window_, backend_.get());
        engine::Director::shared()->setRenderBackend(backend_.get());
        controls_ = std::make_unique<host::ControlInput>(host::Controls());
    }
    void TearDown() override {
        if (!window_) return;
        controls_.reset();
        detachPad();
        view_.reset();
        AppFixture::TearDown();
        engine::Clock::unfix();
        backend_.reset();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }
    // One frame as the desktop program runs it: the window's events, the held direction,
    // then the game's frame (drawn into the window).
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            std::vector<host::InputEvent> presses;
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) controls_->handle(ev, presses);
            for (const host::InputEvent& e : presses) host::sendToGame(e);
            if (auto steer = controls_->steeringChange()) host::sendToGame(*steer);
            skyraidStepFrame();
        }
    }
    void attachPad() {
        padIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(padIndex_, 0) << SDL_GetError();
        pad_ = SDL_JoystickOpen(padIndex_);
        ASSERT_NE(pad_, nullptr) << SDL_GetError();
    }
    void detachPad() {
        if (pad_) SDL_JoystickClose(pad_);
        pad_ = nullptr;
        if (padIndex_ >= 0) SDL_JoystickDetachVirtual(padIndex_);
        padIndex_ = -1;
    }
    BattleScreen* battle() const { return dynamic_cast<BattleScreen*>(screen()); }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlBackend> backend_;
    std::unique_ptr<host::WindowView> view_;
    std::unique_ptr<host::ControlInput> controls_;
    SDL_Joystick* pad_ = nullptr;
    int padIndex_ = -1;
};

TEST_F(PadWindowTest, ControllerPlaysTheBattleInARealWindow) {
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    store().setIntegerForKey("life", 5);
    const engine::Size size = view_->gameFrameSize();
    skyraidNativeInit(int(size.width), int(size.height));
    frame();
    tapWidget("Button_Start");
    tapWidget("Button_GameStart");  // hangar
    frame(60);
    tapWidget("Button_GameStart");  // shop
    for (int i = 0; i < 1200 && !battle(); ++i) frame();
    ASSERT_NE(battle(), nullptr);
    frame(250);  // the intro
    ASSERT_TRUE(Session::shared()->battleRunning);

    attachPad();
    frame();
    ASSERT_EQ(controls_->controllerCount(), 1u);
    Ship* plane = probe(battle()).ship();
    ASSERT_NE(plane, nullptr);
    plane->hp = 1 << 29;
    plane->setPosition(probe(battle()).winSize().width / 2, probe(battle()).winSize().height / 2);
    const float x = plane->getPositionX();
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frame(10);
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 0);
    frame(3);
    // The stick's event reaches the controls in the frame it was set: ten frames of steering.
    EXPECT_NEAR(plane->getPositionX(), x + 10 * BattleScreen::kKeySteerSpeed, 1e-3);

    const int bombs = Session::shared()->bombCount;
    ASSERT_GT(bombs, 0);
    SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 1);
    frame();
    SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 0);
    frame();
    EXPECT_EQ(Session::shared()->bombCount, bombs - 1);
    EXPECT_TRUE(probe(battle()).bombActive());

    // The battle is drawn into the window.
    const std::filesystem::path shot = dataDir / "window.png";
    ASSERT_TRUE(backend_->saveScreenshot(shot.string()));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

}  // namespace
