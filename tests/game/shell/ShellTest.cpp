#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/io/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "game/menus/ExitPanel.h"
#include "game/menus/TitleScreen.h"
#include "game/session/Session.h"
#include "game/shell/NativeEntry.h"
#include "game/shell/RootScreen.h"
#include "tests/support/AppFixture.h"

namespace {
constexpr int kSecond = 60;  // frames

bool shown(engine::Node* n) {
    return n && n->isVisible();
}

// Looks the panel up afresh on each call, so a null result means that the question is closed or
// that there is no root screen.
engine::Node* exitPanel() {
    RootScreen* root = RootScreen::shown();
    return root ? root->getChildByTag(ExitPanel::kTag) : nullptr;
}
}  // namespace

using ShellTest = AppFixture;

TEST_F(ShellTest, OpensOnTheTitleMenuWithMusic) {
    launch();
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(root()->currentState, ScreenState::Title);
    EXPECT_NE(dynamic_cast<TitleScreen*>(screen()), nullptr);
    EXPECT_EQ(screen()->getZOrder(), RootScreen::kScreenZOrder);
    EXPECT_TRUE(logged("host: \"isMusicEnable\" says the music setting is on"));
    EXPECT_FALSE(logged("host: no \"isMusicEnable\""));
    EXPECT_TRUE(Session::shared()->soundOn);
    EXPECT_EQ(audio().count("playMusic", "Music/menubg.ogg"), 1);
    EXPECT_TRUE(shown(widget("Button_MusicOpen")));
    EXPECT_FALSE(shown(widget("Button_MusicClose")));
    EXPECT_FALSE(shown(widget("Button_Help")));
    EXPECT_FALSE(shown(widget("Button_About")));
}

// The visible button tells the current state: Button_MusicClose is shown while sound is off, and
// tapping it turns sound on, starts the menu music and swaps the two buttons.
TEST_F(ShellTest, MutedHostGivesSilentMenuAndSoundButtonTurnsMusicOn) {
    host.music = false;
    launch();
    EXPECT_FALSE(Session::shared()->soundOn);
    EXPECT_EQ(audio().count("playMusic"), 0);
    EXPECT_TRUE(shown(widget("Button_MusicClose")));
    EXPECT_FALSE(shown(widget("Button_MusicOpen")));
    tapWidget("Button_MusicClose");
    EXPECT_TRUE(Session::shared()->soundOn);
    EXPECT_EQ(audio().count("playMusic", "Music/menubg.ogg"), 1);
    EXPECT_TRUE(shown(widget("Button_MusicOpen")));
    EXPECT_FALSE(shown(widget("Button_MusicClose")));
    EXPECT_EQ(audio().count("playEffect"), 0);  // the sound buttons do not click
}

TEST_F(ShellTest, HostWithoutMusicSettingStartsWithSoundOn) {
    host.offersMusic = false;
    // The answer is set to false as well, so sound being on shows that the default was used and
    // not the host's value.
    host.music = false;
    launch();
    EXPECT_TRUE(Session::shared()->soundOn);
    EXPECT_TRUE(logged("host: no \"isMusicEnable\" to ask, so the music setting is on"));
    EXPECT_FALSE(logged("host: \"isMusicEnable\" says"));
}

// A refusal keeps the game running; consent ends it, and so does a host that offers no exit call,
// since there is nobody to refuse.
TEST_F(ShellTest, BackKeyInTitleAsksWithTheGamesPanelAndYesEndsOnlyWhenTheHostAgrees) {
    struct Case {
        bool offers, answer, ends;
    };
    for (Case c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "offers " << c.offers << " answer " << c.answer);
        host.offersExit = c.offers;
        host.exitAnswer = c.answer;
        // The first case leaves the game running, so the second goes on with the same launch.
        // After an ending the fixture has been rebuilt and a new launch is needed.
        if (!root()) launch();
        engine::Node* menu = screen();
        back();
        // The question is the game's own panel over the menu; nothing ends before it is answered.
        ASSERT_NE(exitPanel(), nullptr);
        EXPECT_FALSE(skyraidHasEnded());
        tap(worldCentre(findByName(exitPanel(), "Button_ExitYes")));
        EXPECT_EQ(skyraidHasEnded(), c.ends);
        if (!c.ends) {
            EXPECT_EQ(exitPanel(), nullptr);  // a refusing host closes the question
            EXPECT_EQ(screen(), menu);        // the same menu, still running
            EXPECT_TRUE(menu->isRunning());
            step(10);
        } else {
            // An ended game cannot serve the next case, so the fixture is taken down and set up
            // again by hand. After the last case this also leaves a fresh setup for the
            // framework's own TearDown.
            TearDown();
            SetUp();
        }
    }
}

TEST_F(ShellTest, TheExitQuestionAnswersNoToItsButtonTheBackKeyAndTheFocus) {
    launch();
    engine::Node* menu = screen();
    // The focus first: a tap hides the focus frame, and the next key only shows it again.
    const std::vector<std::pair<const char*, std::function<void()>>> noes = {
        {"focus right, press",
         [&] {
             // The focus starts on YES, so one move to the right reaches NO before the press.
             skyraidMoveFocus(3);
             skyraidPressFocus();
             step();
         }},
        {"NO tapped", [&] { tap(worldCentre(findByName(exitPanel(), "Button_ExitNo"))); }},
        {"back key", [&] { back(); }},
    };
    for (const auto& [how, answer] : noes) {
        SCOPED_TRACE(how);
        back();
        ASSERT_NE(exitPanel(), nullptr);
        answer();
        step();
        EXPECT_EQ(exitPanel(), nullptr);
        EXPECT_FALSE(skyraidHasEnded());
        EXPECT_EQ(screen(), menu);
        EXPECT_EQ(host.exitAsked, 0);  // the host is asked only after YES
    }
    // The focus starts on YES. After the tap above the first press only shows the focus frame;
    // the second presses YES.
    back();
    skyraidPressFocus();
    step();
    EXPECT_FALSE(skyraidHasEnded());
    EXPECT_FALSE(engine::ui::FocusRing::isFrameHidden());
    skyraidPressFocus();
    step();
    EXPECT_TRUE(skyraidHasEnded());
}

// The start button changes the play mode as well as the screen, and it clicks once, unlike the
// sound buttons.
TEST_F(ShellTest, StartButtonGoesToTheHangarState) {
    launch();
    tapWidget("Button_Start");
    EXPECT_TRUE(logged("-=Up Date Game State 2 =-"));
    EXPECT_EQ(root()->currentState, ScreenState::Hangar);
    EXPECT_EQ(Session::shared()->playMode, 1);
    EXPECT_EQ(audio().count("playEffect", "Music/efficet/anniu.ogg"), 1);
}

// The title and hangar backgrounds serve as markers: after each switch the new screen's picture is
// cached and the old one's is gone. Going back shows that a released picture is loaded again when
// needed.
TEST_F(ShellTest, ScreenSwitchLetsGoOfThePicturesOnlyTheOldScreenShowed) {
    auto cached = [](const char* path) {
        // This only asks the cache and does not load the picture, so the check itself cannot
        // change the result.
        return engine::TextureCache::shared().textureForKey(path) != nullptr;
    };
    launch();
    ASSERT_TRUE(cached("ui/menu_bg.png"));
    tapWidget("Button_Start");
    step(2);
    EXPECT_FALSE(cached("ui/menu_bg.png"));
    EXPECT_TRUE(cached("ui/hangar_bg.png"));
    back();
    step(2);
    EXPECT_TRUE(cached("ui/menu_bg.png"));
    EXPECT_FALSE(cached("ui/hangar_bg.png"));
}

TEST_F(ShellTest, UnknownStateRebuildsTheCurrentScreen) {
    launch();
    engine::Node* before = screen();
    // Without this reference the old screen could be freed, and the new one might take the same
    // address; the pointer comparison and the later calls on it would then mean nothing.
    engine::RefPtr<engine::Node> keep(before);  // keep the old object alive to compare
    // 9 matches no screen: the number is logged, but the current state stays Title and that screen
    // is built anew.
    root()->showScreen(ScreenState(9));
    EXPECT_TRUE(logged("-=Up Date Game State 9 =-"));
    EXPECT_EQ(root()->currentState, ScreenState::Title);
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(screen(), before);
    EXPECT_EQ(before->getParent(), nullptr);
    EXPECT_FALSE(before->isRunning());
    // One child shows that the old screen was taken off the root and not just covered by the new
    // one.
    EXPECT_EQ(root()->getChildrenCount(), 1);
}

// Outside the title the back key asks nothing: it leads to the title, and the game goes on.
TEST_F(ShellTest, BackKeyInAnotherStateReturnsToTitle) {
    launch();
    root()->showScreen(ScreenState::Hangar);
    ASSERT_EQ(root()->currentState, ScreenState::Hangar);
    back();
    EXPECT_EQ(root()->currentState, ScreenState::Title);
    EXPECT_NE(dynamic_cast<TitleScreen*>(screen()), nullptr);
    EXPECT_FALSE(skyraidHasEnded());
}

TEST_F(ShellTest, BackgroundStopsFramesAndPausesMusic) {
    launch();
    auto* director = engine::Director::shared();
    skyraidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(audio().count("pauseMusic"), 1);
    uint64_t frames = director->totalFrames();
    // Five steps are requested while in the background, and the unchanged frame total shows that
    // none of them ran.
    step(5);
    EXPECT_EQ(director->totalFrames(), frames);
    skyraidEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(audio().count("resumeMusic"), 1);
}

// A second native init while the game runs is taken as a lost drawing context: the foreground
// event is posted once and the current screen stays.
TEST_F(ShellTest, SecondInitIsALostContextAndPostsForeground) {
    launch();
    int posted = 0;
    engine::NotificationCenter::shared().addObserver(this, "event_come_to_foreground",
                                                     [&](engine::Ref*) { ++posted; });
    engine::Node* menu = screen();
    skyraidNativeInit(480, 720);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(screen(), menu);  // the game is not launched again
    // The observer's function refers to the local counter, so it must be removed before this test
    // returns and the counter is gone.
    engine::NotificationCenter::shared().removeAllObservers(this);
}

// The once-a-second refill, seen from the profile.
struct RefillCase {
    const char* name;
    int lives, countdown, seconds;
    int livesAfter, countdownAfter;
    bool storesRefillPendingFalse;
};

class RefillTest : public AppFixture, public testing::WithParamInterface<RefillCase> {};

// Lives are stored before launch so that the Session loads them, but the countdown is set
// afterwards, because each start sets it to 600.
TEST_P(RefillTest, TicksAsTheProfileSays) {
    const RefillCase& c = GetParam();
    store().setIntegerForKey("life", c.lives);
    launch();
    Session* config = Session::shared();
    config->lifeRefillCountdown = c.countdown;
    step(c.seconds * kSecond);
    EXPECT_EQ(config->getLifeCount(), c.livesAfter);
    EXPECT_EQ(config->lifeRefillCountdown, c.countdownAfter);
    EXPECT_EQ(store().getIntegerForKey("life", -1), c.livesAfter);
    // True only if the key exists and holds false; the fallback of true keeps a missing key from
    // looking like a stored false.
    EXPECT_EQ(store().hasKey("GameStatr") && !store().getBoolForKey("GameStatr", true),
              c.storesRefillPendingFalse);
}

// The countdown moves only below 5 lives. At 3 lives with 1 second left, one second adds a life
// and starts again at 600; at 2 lives, 7 seconds lead from 600 to 593. With 5 lives, ten seconds
// change nothing and no false flag is stored.
INSTANTIATE_TEST_SUITE_P(Lives, RefillTest,
                         testing::Values(RefillCase{"fullFreezes", 5, 600, 10, 5, 600, false},
                                         RefillCase{"threeWithOneLeft", 3, 1, 1, 4, 600, true},
                                         RefillCase{"fourReachesFull", 4, 1, 1, 5, 600, true},
                                         RefillCase{"countsDown", 2, 600, 7, 2, 593, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reaching 5 lives by another way and reaching them by the countdown leave different values: the
// first keeps the remaining time, here 600 - 100 = 500, the second resets it to 600.
TEST_F(AppFixture, RefillCountdownFreezesWhenFullAndResumesFromThere) {
    store().setIntegerForKey("life", 4);
    launch();
    Session* config = Session::shared();
    step(100 * kSecond);
    EXPECT_EQ(config->lifeRefillCountdown, 500);
    config->addLifeCount();  // full from elsewhere: the countdown stands still at 500
    step(30 * kSecond);
    EXPECT_EQ(config->lifeRefillCountdown, 500);
    config->spendLife();  // spending from 5 continues from the frozen value, not 600
    step(3 * kSecond);
    EXPECT_EQ(config->lifeRefillCountdown, 497);
    EXPECT_EQ(config->getLifeCount(), 4);
    // The countdown reaching 0 at 4 lives fills up and resets to 600, then freezes there.
    config->lifeRefillCountdown = 1;
    step(kSecond);
    EXPECT_EQ(config->getLifeCount(), 5);
    step(10 * kSecond);
    EXPECT_EQ(config->lifeRefillCountdown, 600);
}

// Time spent paused is not made up later: five paused seconds leave 600, and five more after
// resuming give 595.
TEST_F(AppFixture, RefillTimerStopsWhileTheDirectorIsPaused) {
    store().setIntegerForKey("life", 2);
    launch();
    engine::Director::shared()->pause();
    step(5 * kSecond);
    EXPECT_EQ(Session::shared()->lifeRefillCountdown, 600);
    engine::Director::shared()->resume();
    step(5 * kSecond);
    EXPECT_EQ(Session::shared()->lifeRefillCountdown, 595);
}

TEST_F(ShellTest, MoreGamesAsksTheHostAndKeepsTheMenu) {
    for (bool offers : {true, false}) {
        SCOPED_TRACE(offers);
        host.offersMoreGames = offers;
        if (!root()) launch();
        engine::Node* menu = screen();
        // The second pass uses the same running game, so clicks and host calls are compared with
        // the counts taken just before the tap.
        int clicks = audio().count("playEffect", "Music/efficet/anniu.ogg");
        int shown = host.moreGamesShown;
        tapWidget("Button_Game");
        // Without a host that offers the call the tap still clicks, but nothing is shown.
        EXPECT_EQ(host.moreGamesShown, shown + (offers ? 1 : 0));
        EXPECT_EQ(audio().count("playEffect", "Music/efficet/anniu.ogg"), clicks + 1);
        EXPECT_EQ(screen(), menu);
        EXPECT_EQ(root()->currentState, ScreenState::Title);
    }
}

TEST_F(ShellTest, TapStartPictureBlinksForever) {
    launch();
    engine::Node* fade = widget("Image_Fade");
    ASSERT_NE(fade, nullptr);
    // Each round: 0.2 s wait, 0.5 s fade out, 0.5 s fade in.
    for (int round = 0; round < 3; ++round) {
        // 12 frames of waiting and 29 of the 30 fade frames bring the check to one frame before
        // the end, where about 255 / 30 = 8.5 of the opacity is left; hence the limit of 10 and
        // not 0.
        step(12 + 30 - 1);
        EXPECT_LE(fade->getOpacity(), 10) << round;
        step(30);
        EXPECT_GE(fade->getOpacity(), 245) << round;
        // The last frame completes the round of 12 + 30 + 30 = 72, so the next pass starts at the
        // same point of the cycle.
        step(1);
    }
}

// One start and no stop show that the menu music runs on through both screens instead of being
// restarted by each.
TEST_F(ShellTest, MenuMusicKeepsPlayingIntoHangarAndShop) {
    launch();
    tapWidget("Button_Start");
    ASSERT_EQ(root()->currentState, ScreenState::Hangar);
    root()->showScreen(ScreenState::Shop);
    step(5);
    EXPECT_EQ(audio().count("playMusic", "Music/menubg.ogg"), 1);
    EXPECT_EQ(audio().count("stopMusic"), 0);
}

// The refill timer stands still while the director is paused, so returning to the title must also
// resume it. The countdown falling by 2 in two seconds proves that time really runs again.
TEST_F(ShellTest, BackKeyResumesADirectorLeftPausedByAScreen) {
    store().setIntegerForKey("life", 2);
    launch();
    root()->showScreen(ScreenState::Hangar);
    engine::Director::shared()->pause();  // as the battle's pause panel does
    back();
    EXPECT_EQ(root()->currentState, ScreenState::Title);
    EXPECT_FALSE(engine::Director::shared()->isPaused());
    int before = Session::shared()->lifeRefillCountdown;
    step(2 * kSecond);
    EXPECT_EQ(Session::shared()->lifeRefillCountdown, before - 2);
}
