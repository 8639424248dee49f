// A game controller made with SDL's virtual joystick: plugged in and out while the host
// listens, its stick, d-pad and buttons turned into input, and that input flying a real
// battle through the same entry points as the desktop program's.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/ui/FocusRing.h"
#include "game/menus/ExitPanel.h"
#include "game/menus/HangarScreen.h"
#include "game/shell/NativeEntry.h"
#include "host/desktop/ControlInput.h"
#include "host/desktop/GameInput.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/support/BattleScreenProbe.h"

using host::ControlInput;
using host::InputEvent;

namespace {

// One virtual controller with the standard axes and buttons, attached for its lifetime.
class VirtualPad {
  public:
    VirtualPad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) stick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { unplug(); }
    bool attached() const { return stick_ != nullptr; }
    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(stick_, a, value); }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(stick_, b, down ? 1 : 0);
    }
    void unplug() {
        if (stick_) SDL_JoystickClose(stick_);
        stick_ = nullptr;
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }

  private:
    int index_ = -1;
    SDL_Joystick* stick_ = nullptr;
};

// Every pending SDL event through the controls; the presses come out.
std::vector<InputEvent> pump(ControlInput& in) {
    std::vector<InputEvent> out;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) in.handle(ev, out);
    return out;
}

class VirtualPadTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
    ControlInput in{host::Controls()};
};

TEST_F(VirtualPadTest, PluggedInItIsOpenedAndUnpluggedClosedAgainAndAgain) {
    for (int round = 0; round < 3; ++round) {
        auto pad = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pad->attached()) << SDL_GetError();
        pump(in);
        EXPECT_EQ(in.controllerCount(), 1u) << "round " << round;
        pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        pump(in);
        auto steer = in.steeringChange();
        ASSERT_TRUE(steer) << "round " << round;
        EXPECT_EQ(steer->x, 1);
        pad.reset();  // unplugged with the d-pad held
        pump(in);
        EXPECT_EQ(in.controllerCount(), 0u) << "round " << round;
        steer = in.steeringChange();
        ASSERT_TRUE(steer) << "an unplugged pad holds nothing";
        EXPECT_EQ(steer->x, 0);
    }
}

TEST_F(VirtualPadTest, TheLeftStickSteersBeyondItsDeadZoneInProportion) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    pump(in);
    struct Case {
        Sint16 x, y;  // SDL's axes: y grows downward
        float steerX, steerY;
    } cases[] = {
        {32767, 0, 1, 0},    {-32768, 0, -1, 0},  {0, 32767, 0, -1},  // pushed down: down the screen
        {0, -32768, 0, 1},   {6000, -6000, 0, 0},                     // resting hand inside the dead zone
        {20479, 0, 0.5f, 0},                                          // 0.625 of the throw: half the speed
    };
    for (const Case& c : cases) {
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        pump(in);
        // No change from the stick at rest reads as at rest.
        const InputEvent steer = in.steeringChange().value_or(InputEvent{});
        EXPECT_NEAR(steer.x, c.steerX, 1.0f / ControlInput::kStickSteps) << c.x << "," << c.y;
        EXPECT_NEAR(steer.y, c.steerY, 1.0f / ControlInput::kStickSteps) << c.x << "," << c.y;
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        pump(in);
        in.steeringChange();
    }
    // The d-pad wins over the stick while held.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    pump(in);
    auto steer = in.steeringChange();
    ASSERT_TRUE(steer);
    EXPECT_EQ(steer->x, 0);
    EXPECT_EQ(steer->y, 1);
}

TEST_F(VirtualPadTest, ButtonsPressBombDashPauseAndBackOnce) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    pump(in);
    struct Case {
        SDL_GameControllerButton button;
        InputEvent::Kind kind;
    } cases[] = {{SDL_CONTROLLER_BUTTON_A, InputEvent::Kind::Bomb},
                 {SDL_CONTROLLER_BUTTON_X, InputEvent::Kind::Dash},
                 {SDL_CONTROLLER_BUTTON_START, InputEvent::Kind::Pause},
                 {SDL_CONTROLLER_BUTTON_BACK, InputEvent::Kind::Back}};
    for (const Case& c : cases) {
        pad.button(c.button, true);
        std::vector<InputEvent> out = pump(in);
        pad.button(c.button, false);
        for (const InputEvent& e : pump(in)) out.push_back(e);
        ASSERT_EQ(out.size(), 1u) << SDL_GameControllerGetStringForButton(c.button);
        EXPECT_EQ(out[0].kind, c.kind) << SDL_GameControllerGetStringForButton(c.button);
    }
}

// --- the controller flying a battle -------------------------------------------------------

class PadBattleTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override {
        pad.reset();
        controls.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        BattleFixture::TearDown();
    }
    // What the desktop program does between frames: events, then the held direction.
    void poll() {
        for (const InputEvent& e : pump(*controls)) host::sendToGame(e);
        if (auto steer = controls->steeringChange()) host::sendToGame(*steer);
    }
    void pressButton(SDL_GameControllerButton b) {
        pad->button(b, true);
        poll();
        step();
        pad->button(b, false);
        poll();
        step();
    }
    std::unique_ptr<ControlInput> controls = std::make_unique<ControlInput>(host::Controls());
    std::unique_ptr<VirtualPad> pad;
};

TEST_F(PadBattleTest, StickSteersTheBombButtonBombsStartPausesAndContinues) {
    store().setIntegerForKey("bomb", 2);
    enterLevel();
    makePlaneTough();
    pad = std::make_unique<VirtualPad>();  // plugged in during the battle
    ASSERT_TRUE(pad->attached()) << SDL_GetError();
    poll();
    ASSERT_EQ(controls->controllerCount(), 1u);

    plane()->setPosition(probe(battle()).winSize().width / 2, probe(battle()).winSize().height / 2);
    const engine::Vec2 from = plane()->getPosition();
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    poll();
    step(10);
    pad->axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    poll();
    step(5);
    EXPECT_NEAR(plane()->getPositionX(), from.x - 10 * BattleScreen::kKeySteerSpeed, 1e-3);
    EXPECT_FLOAT_EQ(plane()->getPositionY(), from.y);

    pressButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(config()->bombCount, 1);
    EXPECT_TRUE(probe(battle()).bombActive());

    pressButton(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(engine::Director::shared()->isPaused());
    EXPECT_NE(battle()->getChildByTag(BattleScreen::kPausePanelTag), nullptr);
    pressButton(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(engine::Director::shared()->isPaused());
    EXPECT_EQ(battle()->getChildByTag(BattleScreen::kPausePanelTag), nullptr);

    // Unplugged while steering: the plane stops.
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    poll();
    step(3);
    pad->unplug();
    poll();
    const float x = plane()->getPositionX();
    step(5);
    EXPECT_FLOAT_EQ(plane()->getPositionX(), x);
}

// --- the controller alone through the menus ---------------------------------------------

// The focus of the menu or panel on top, as the keys see it.
std::string focusedName() {
    engine::ui::FocusRing* ring = engine::ui::FocusRing::active();
    engine::Node* n = ring ? ring->focused() : nullptr;
    return n ? n->getName() : "<none>";
}

TEST_F(PadBattleTest, APadAloneGoesFromTheTitleThroughABattleBackToTheExitQuestion) {
    store().setIntegerForKey("life", 5);
    store().setIntegerForKey("bomb", 2);
    launch();
    controls->setMenuQuery([] { return skyraidIsMenuUp(); });
    pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->attached()) << SDL_GetError();
    poll();
    ASSERT_EQ(controls->controllerCount(), 1u);
    auto flick = [&](Sint16 x, Sint16 y) {
        pad->axis(SDL_CONTROLLER_AXIS_LEFTX, x);
        pad->axis(SDL_CONTROLLER_AXIS_LEFTY, y);
        poll();
        step();
        pad->axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        poll();
        step();
    };

    // Title: the focus starts on START; the stick moves it down and back up.
    ASSERT_EQ(root()->currentState, ScreenState::Title);
    EXPECT_EQ(focusedName(), "Button_Start");
    flick(0, 32767);
    EXPECT_EQ(focusedName(), "Button_Game");
    flick(0, -32768);
    EXPECT_EQ(focusedName(), "Button_Start");
    pressButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(root()->currentState, ScreenState::Hangar);

    // Hangar: left and right browse the planes; NEXT is focused.
    auto* hangar = dynamic_cast<HangarScreen*>(screen());
    ASSERT_NE(hangar, nullptr);
    EXPECT_EQ(focusedName(), "Button_GameStart");
    pressButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(hangar->selectedPlane, 2);
    pressButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(hangar->selectedPlane, 1);
    pressButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(root()->currentState, ScreenState::Shop);
    step(kSecond);

    // Shop: FIGHT! is focused; A spends a life and opens the battle.
    EXPECT_EQ(focusedName(), "Button_GameStart");
    pressButton(SDL_CONTROLLER_BUTTON_A);
    // While the life flies into FIGHT! the shop takes no more presses.
    EXPECT_FALSE(skyraidIsMenuUp());
    pressButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(stepUntil([&] { return battle() != nullptr; }, 20 * kSecond));
    EXPECT_EQ(config()->getLifeCount(), 4);
    step(kIntroFrames + 1);
    ASSERT_TRUE(config()->battleRunning);
    makePlaneTough();

    // Battle: no focus; A is the bomb as before, B does nothing.
    EXPECT_FALSE(skyraidIsMenuUp());
    pressButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(config()->bombCount, 1);
    pressButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(root()->currentState, ScreenState::Battle);

    // Pause: CONTINUE is focused; down to HOME, A goes home (the hangar).
    pressButton(SDL_CONTROLLER_BUTTON_START);
    ASSERT_NE(battle()->getChildByTag(BattleScreen::kPausePanelTag), nullptr);
    // The panel's items are known by their tags (0 CONTINUE, 2 HOME).
    engine::ui::FocusRing* ring = engine::ui::FocusRing::active();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->focused()->getTag(), 0) << "CONTINUE";
    pressButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(ring->focused()->getTag(), 2) << "HOME";
    pressButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(root()->currentState, ScreenState::Hangar);
    EXPECT_FALSE(engine::Director::shared()->isPaused());

    // B goes back to the title; there B asks to leave, B again says no, B and A say yes.
    pressButton(SDL_CONTROLLER_BUTTON_B);
    ASSERT_EQ(root()->currentState, ScreenState::Title);
    pressButton(SDL_CONTROLLER_BUTTON_B);
    ASSERT_NE(root()->getChildByTag(ExitPanel::kTag), nullptr);
    EXPECT_EQ(focusedName(), "Button_ExitYes");
    pressButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(root()->getChildByTag(ExitPanel::kTag), nullptr);
    EXPECT_FALSE(skyraidHasEnded());
    pressButton(SDL_CONTROLLER_BUTTON_B);
    ASSERT_NE(root()->getChildByTag(ExitPanel::kTag), nullptr);
    pressButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(skyraidHasEnded());
    EXPECT_EQ(host.exitAsked, 1);
}

}  // namespace
