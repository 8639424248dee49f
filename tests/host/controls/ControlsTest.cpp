// Bindings read from settings.ini, and keys turned into held steering and presses.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "host/desktop/ControlInput.h"
#include "host/desktop/Controls.h"

using host::Control;
using host::ControlInput;
using host::Controls;
using host::InputEvent;

namespace {

// Parses the text over a default-built Controls, so a test sees both what the lines changed and
// which defaults survived them.
Controls fromSettings(const std::string& text) {
    Controls c;
    c.readSettings(text, "settings.ini");
    return c;
}

// Builds a key event by hand, with no window or event queue. Fields other than the type, the
// keycode and the repeat flag stay zero, so bindings have to be found by keycode. SDL reports a
// held key as further SDL_KEYDOWN events with repeat set, which is what down and repeat together
// imitate.
SDL_Event keyEvent(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event ev{};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.keysym.sym = key;
    ev.key.repeat = repeat ? 1 : 0;
    return ev;
}

// The log is shared by the whole process, so it is emptied before each test; otherwise a check
// that nothing was logged could fail on lines left by an earlier test.
class ControlsLog : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::clear(); }
};

// --- bindings -----------------------------------------------------------------------------

TEST_F(ControlsLog, DefaultsCoverArrowsWasdAndTheActionKeysAndButtons) {
    const Controls c;
    struct Key {
        SDL_Keycode key;
        Control control;
    } keys[] = {
        {SDLK_UP, Control::Up},          {SDLK_w, Control::Up},         {SDLK_DOWN, Control::Down},
        {SDLK_s, Control::Down},         {SDLK_LEFT, Control::Left},    {SDLK_a, Control::Left},
        {SDLK_RIGHT, Control::Right},    {SDLK_d, Control::Right},      {SDLK_SPACE, Control::Bomb},
        {SDLK_j, Control::Bomb},         {SDLK_LSHIFT, Control::Dash},  {SDLK_k, Control::Dash},
        {SDLK_p, Control::Pause},        {SDLK_PAUSE, Control::Pause},  {SDLK_ESCAPE, Control::Back},
        {SDLK_BACKSPACE, Control::Back}, {SDLK_AC_BACK, Control::Back},
    };
    for (const Key& k : keys) EXPECT_EQ(c.forKey(k.key), k.control) << SDL_GetKeyName(k.key);
    // Q has no default binding, and later tests rely on that when they use it as a free key.
    EXPECT_EQ(c.forKey(SDLK_q), std::nullopt);
    struct Button {
        SDL_GameControllerButton button;
        Control control;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Control::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Control::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Control::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Control::Right},
        {SDL_CONTROLLER_BUTTON_A, Control::Bomb},         {SDL_CONTROLLER_BUTTON_X, Control::Dash},
        {SDL_CONTROLLER_BUTTON_START, Control::Pause},    {SDL_CONTROLLER_BUTTON_BACK, Control::Back},
    };
    for (const Button& b : buttons)
        EXPECT_EQ(c.forButton(b.button), b.control) << SDL_GameControllerGetStringForButton(b.button);
    EXPECT_EQ(c.forButton(SDL_CONTROLLER_BUTTON_GUIDE), std::nullopt);
}

TEST_F(ControlsLog, SettingsLinesReplaceAControlsKeysAndLeaveOtherLinesAlone) {
    // One text covers several rules: a line that belongs to no control, names in either case, a
    // comma-separated list, an indented line and a value of nothing but spaces.
    const Controls c = fromSettings("music = off\nkey_bomb = B, return\npad_dash = y\n  key_pause =  \n");
    EXPECT_EQ(c.forKey(SDLK_b), Control::Bomb);
    EXPECT_EQ(c.forKey(SDLK_RETURN), Control::Bomb) << "names are read without regard to case";
    EXPECT_EQ(c.forKey(SDLK_SPACE), std::nullopt) << "the new keys replace the defaults";
    EXPECT_EQ(c.forButton(SDL_CONTROLLER_BUTTON_Y), Control::Dash);
    EXPECT_EQ(c.forButton(SDL_CONTROLLER_BUTTON_X), std::nullopt);
    EXPECT_EQ(c.forKey(SDLK_p), std::nullopt) << "an empty value unbinds";
    EXPECT_EQ(c.forButton(SDL_CONTROLLER_BUTTON_START), Control::Pause) << "the pad line was not touched";
    EXPECT_TRUE(engine::Log::lines().empty()) << "the music line is not a control's";
    // The description uses SDL's spelling of a key name, so the "return" written in the text comes
    // back as "Return".
    EXPECT_NE(c.describe().find("key_bomb = B, Return"), std::string::npos) << c.describe();
}

TEST_F(ControlsLog, TheReadmesExampleReadsAsItSays) {
    const Controls c = fromSettings("music = on\nkey_bomb = B, Return\nkey_dash = Left Ctrl\npad_bomb = b\n");
    // A key name may contain a space: "Left Ctrl" is one key, since commas are what separate the
    // names.
    EXPECT_EQ(c.forKey(SDLK_LCTRL), Control::Dash);
    EXPECT_EQ(c.forKey(SDLK_LSHIFT), std::nullopt);
    // Keys and pad buttons are looked up separately, so B the key and b the button can both be
    // bound to the bomb in one text.
    EXPECT_EQ(c.forButton(SDL_CONTROLLER_BUTTON_B), Control::Bomb);
    EXPECT_EQ(c.forButton(SDL_CONTROLLER_BUTTON_A), std::nullopt);
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(ControlsLog, AKeyTheFileBindsLeavesTheDefaultsOfOtherControls) {
    // W is a default key of Up. A binding from the text takes it away from Up, which keeps its
    // other default, the up arrow.
    const Controls c = fromSettings("key_bomb = W\n");
    EXPECT_EQ(c.forKey(SDLK_w), Control::Bomb);
    EXPECT_EQ(c.forKey(SDLK_UP), Control::Up);
}

TEST_F(ControlsLog, BrokenLinesAreLoggedAndTheControlKeepsItsDefault) {
    struct Case {
        const char* line;
        const char* logged;
    } cases[] = {
        {"key_bomb = Nosuchkey", "no key named 'Nosuchkey'"},
        {"key_bomb = Space, Nosuchkey", "no key named 'Nosuchkey'"},
        {"pad_bomb = z", "no controller button named 'z'"},
        {"key_jump = X", "no control named key_jump"},
    };
    for (const Case& k : cases) {
        // SetUp clears the log once per test, not once per case. The first two cases expect the
        // same message, so without this the second would pass on the line left by the first.
        engine::Log::clear();
        const Controls c = fromSettings(std::string(k.line) + "\n");
        EXPECT_TRUE(engine::Log::contains(k.logged)) << k.line;
        EXPECT_EQ(c.forKey(SDLK_SPACE), Control::Bomb) << k.line;
        EXPECT_EQ(c.forButton(SDL_CONTROLLER_BUTTON_A), Control::Bomb) << k.line;
        // X appears in the key_jump case, and a line with an unknown control name must not bind
        // its key to anything.
        EXPECT_EQ(c.forKey(SDLK_x), std::nullopt) << k.line;
    }
}

TEST_F(ControlsLog, OneKeyGivenToTwoControlsDoesTheFirstAndSaysSo) {
    // The dash line comes first in the text, yet the bomb gets the key: the winner does not follow
    // the order of the lines. The message names both controls, the winner first.
    const Controls c = fromSettings("key_dash = Q\nkey_bomb = Q\n");
    EXPECT_EQ(c.forKey(SDLK_q), Control::Bomb);
    EXPECT_TRUE(engine::Log::contains("Q is given to key_bomb and key_dash"));
}

TEST(ControlsHelp, ListsEveryControlWithItsDefaultsAndTheSettingsFile) {
    const std::string help = Controls::helpText();
    // These are searched as exact substrings, so the order of each control's keys and SDL's
    // spelling of their names matter too.
    for (const char* text :
         {"key_up = Up, W", "key_left = Left, A", "key_bomb = Space, J", "pad_bomb = a",
          "key_dash = Left Shift, K", "pad_dash = x", "key_pause = P, Pause", "pad_pause = start",
          "key_back = Escape, Backspace", "pad_back = back", "left stick", "settings.ini"})
        EXPECT_NE(help.find(text), std::string::npos) << text << " missing from:\n" << help;
}

// --- keys into steering and presses -------------------------------------------------------

TEST(ControlInputKeys, HeldKeysGiveOneOfEightDirectionsReportedOncePerChange) {
    ControlInput in{Controls()};
    std::vector<InputEvent> out;
    EXPECT_EQ(in.steeringChange(), std::nullopt) << "nothing held at first";
    // Polling uses up the change: each call moves the last reported direction on, so the calls
    // below depend on their order. (99, 99) stands for no change and cannot be mistaken for a
    // direction, whose parts lie between -1 and 1.
    auto steer = [&]() -> engine::Vec2 {
        auto e = in.steeringChange();
        if (!e) return {99, 99};  // no change
        EXPECT_EQ(e->kind, InputEvent::Kind::Steer);
        return {e->x, e->y};
    };
    // About 0.707 on each axis gives a diagonal of length 1, so steering diagonally is no faster
    // than steering straight.
    const float d = 1 / std::sqrt(2.0f);
    in.handle(keyEvent(SDLK_RIGHT, true), out);
    EXPECT_EQ(steer(), engine::Vec2(1, 0));
    EXPECT_EQ(steer(), engine::Vec2(99, 99)) << "unchanged: no second event";
    in.handle(keyEvent(SDLK_RIGHT, true, true), out);  // key repeat
    EXPECT_EQ(steer(), engine::Vec2(99, 99));
    in.handle(keyEvent(SDLK_w, true), out);
    const engine::Vec2 diagonal = steer();
    EXPECT_FLOAT_EQ(diagonal.x, d);
    EXPECT_FLOAT_EQ(diagonal.y, d);
    in.handle(keyEvent(SDLK_RIGHT, false), out);
    EXPECT_EQ(steer(), engine::Vec2(0, 1));
    // Left and A are one direction: letting go of one keeps it.
    in.handle(keyEvent(SDLK_w, false), out);
    // W was released without a poll in between, so the next poll goes straight from up to left and
    // the moment with nothing held is never reported.
    in.handle(keyEvent(SDLK_LEFT, true), out);
    in.handle(keyEvent(SDLK_a, true), out);
    EXPECT_EQ(steer(), engine::Vec2(-1, 0));
    in.handle(keyEvent(SDLK_a, false), out);
    EXPECT_EQ(steer(), engine::Vec2(99, 99));
    // Opposite keys cancel.
    in.handle(keyEvent(SDLK_d, true), out);
    // Standing still is a direction of its own: (0, 0) arrives as a change, not as an empty
    // result, because the plane has to be told to stop.
    EXPECT_EQ(steer(), engine::Vec2(0, 0));
    in.handle(keyEvent(SDLK_d, false), out);
    EXPECT_EQ(steer(), engine::Vec2(-1, 0));
    // Focus lost: everything is let go.
    in.releaseAll();
    // Left was still held here, so letting everything go must report the stop without any key-up
    // event.
    EXPECT_EQ(steer(), engine::Vec2(0, 0));
    EXPECT_TRUE(out.empty()) << "steering keys press nothing";
}

TEST(ControlInputKeys, OnMenusKeysMoveAndPressTheFocusAndInBattleTheyStayAsTheyWere) {
    bool menuUp = true;
    ControlInput in{Controls()};
    // The query captures menuUp by reference and is asked again as keys arrive, so setting the
    // variable in the loop switches the same ControlInput between menu and battle.
    in.setMenuQuery([&] { return menuUp; });
    struct Case {
        SDL_Keycode key;
        bool onMenu;
        std::vector<std::string> lines;  // what a recording writes for one press
    } cases[] = {
        {SDLK_UP, true, {"0 focus up"}},
        {SDLK_s, true, {"0 focus down"}},
        {SDLK_LEFT, true, {"0 focus left"}},
        {SDLK_d, true, {"0 focus right"}},
        {SDLK_RETURN, true, {"0 press"}},
        {SDLK_SPACE, true, {"0 press"}},
        {SDLK_ESCAPE, true, {"0 back"}},
        {SDLK_UP, false, {}},
        {SDLK_RETURN, false, {}},
        {SDLK_SPACE, false, {"0 bomb"}},
        {SDLK_ESCAPE, false, {"0 back"}},
    };
    // Space shows the split: it presses the focus on a menu and drops a bomb in battle. Return
    // acts on menus alone, Escape means back in both, and Up in battle writes no line because held
    // directions come out through steeringChange.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << SDL_GetKeyName(c.key) << (c.onMenu ? " on a menu" : " in battle"));
        menuUp = c.onMenu;
        std::vector<InputEvent> out;
        in.handle(keyEvent(c.key, true), out);
        in.handle(keyEvent(c.key, true, true), out);  // a held key moves the focus once
        // The ControlInput is shared by all cases, so each key is released before the next; the
        // release must add no line either.
        in.handle(keyEvent(c.key, false), out);
        std::vector<std::string> lines;
        for (const InputEvent& e : out) lines.push_back(host::formatInputEvent(e));
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(ControlInputKeys, ActionKeysPressOnceAndUnboundKeysAreNotTaken) {
    // No menu query is set, and the action keys then do what they do in battle.
    ControlInput in{Controls()};
    std::vector<InputEvent> out;
    struct Case {
        SDL_Keycode key;
        InputEvent::Kind kind;
    } cases[] = {{SDLK_SPACE, InputEvent::Kind::Bomb},
                 {SDLK_LSHIFT, InputEvent::Kind::Dash},
                 {SDLK_p, InputEvent::Kind::Pause},
                 {SDLK_ESCAPE, InputEvent::Kind::Back}};
    for (const Case& c : cases) {
        out.clear();
        // The result says whether the key was taken, not whether it pressed something: repeats and
        // the release return true while adding no event.
        EXPECT_TRUE(in.handle(keyEvent(c.key, true), out));
        EXPECT_TRUE(in.handle(keyEvent(c.key, true, true), out));  // held: repeats press nothing
        EXPECT_TRUE(in.handle(keyEvent(c.key, false), out));
        // Stops the test here on a wrong count, as out[0] below needs an element to read.
        ASSERT_EQ(out.size(), 1u) << SDL_GetKeyName(c.key);
        EXPECT_EQ(out[0].kind, c.kind) << SDL_GetKeyName(c.key);
    }
    out.clear();
    // An unbound key is refused and leaves neither a press nor a steering change behind.
    EXPECT_FALSE(in.handle(keyEvent(SDLK_q, true), out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(in.steeringChange(), std::nullopt);
}

}  // namespace
