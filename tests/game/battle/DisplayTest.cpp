// The heads-up display and the pause panel in a real battle, driven by taps on the screen.
#include <algorithm>
#include <climits>
#include <set>
#include <typeinfo>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/MenuItem.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/ScreenMetrics.h"
#include "game/units/Bullet.h"
#include "tests/game/battle/ScreenFixture.h"
#include "tests/support/BattleScreenProbe.h"

namespace {

// Drives a running battle through screen taps, pickups and direct writes to units, then reads the
// outcome from the battle's nodes, the shared config and the recorded audio calls. Values that the
// battle must start with go into the store before enterLevel(). After a change the tests mostly
// run at least one frame with step(), and then compare labels, bar or counters. Pause tests also
// look at the shared Director, whose paused state lies outside the battle screen.
class DisplayTest : public ScreenFixture {
  protected:
    // These points must lie on the panel's buttons. Moving a button in the layout means changing
    // the coordinates here and in the tests that tap directly.
    void tapContinue() { tap(onScreen(320, 600)); }
    void tapMusic() { tap(onScreen(320, 180)); }
    // The panel is recognised by its tag alone. A battle must exist, so this cannot be asked after
    // leaving for another screen.
    bool panelUp() const { return battle()->getChildByTag(BattleScreen::kPausePanelTag) != nullptr; }
    // The bar is shortened by cropping its texture rectangle, so the width is read there and not
    // from a scale.
    float barWidth() const { return probe(battle()).hpBar()->getTextureRect().size.width; }
};

// --- display ------------------------------------------------------------------------------

TEST_F(DisplayTest, ScoreReadsScoreColonZeroUntilTheFirstPoints) {
    enterLevel();
    // The starting text has no space after the colon while the later ones do. The strings are
    // compared exactly, so unifying the format would fail here.
    EXPECT_EQ(probe(battle()).scoreLabel()->getString(), "Score:0");
    config()->addScore(120);
    step();
    EXPECT_EQ(probe(battle()).scoreLabel()->getString(), "Score: 120");
    config()->addScore(5);
    step();
    EXPECT_EQ(probe(battle()).scoreLabel()->getString(), "Score: 125");
}

TEST_F(DisplayTest, TheWholeHeadsUpDisplayIsDrawnAboveEveryUnitAndEffect) {
    enterLevel();
    makePlaneTough();
    pickUp(5);  // a power-up icon
    // Two enemies at least, because the first one is blown up below and another should remain as
    // an ordinary unit.
    ASSERT_TRUE(stepUntil([&] { return units()->enemyPlanes->count() > 1; }, 30 * kSecond));
    // An explosion with its sparks, a bullet's hit spark, a boss, coins and enemy bullets.
    auto* enemy = units()->enemyPlanes->objectAtIndexAs<EnemyPlaneObject>(0);
    ASSERT_NE(enemy, nullptr);
    // The guard is dropped first so that the damage also counts on a plane that has only just
    // appeared.
    enemy->spawnGuard = false;
    enemy->takeDamage(enemy->hp);
    units()->bossList->addObject(BossObject::create(config()->bossPlane));
    auto* boss = units()->bossList->objectAtIndexAs<BossObject>(0);
    // The boss goes in at its own z-order, so the comparison below tests the layer it really asks
    // for.
    battle()->addChild(boss, boss->getZOrder(), BattleScreen::kBossTag);
    Bullet* shot = Bullet::create("e1", onScreen(320, 700), 270, true, false);
    battle()->addChild(shot);
    units()->enemyBullets->addObject(shot);
    shot->hurt();
    pickUp(1);
    step();

    // What the display is made of: its labels, the coin icon, the life bar, the button menu
    // (speed, bomb, pause and their counts) and the power-up icons.
    std::set<engine::Node*> hud = {probe(battle()).scoreLabel(), probe(battle()).coinLabel(),
                                   battle()->getChildByTag(BattleScreen::kCoinIconTag),
                                   battle()->getChildByTag(BattleScreen::kButtonMenuTag),
                                   probe(battle()).hpBar()};
    // A tag without a node puts a null into the set, which the next assertion catches.
    for (int tag : probe(battle()).indicatorTags()) hud.insert(battle()->getChildByTag(tag));
    ASSERT_EQ(hud.count(nullptr), 0u);
    // Frame and backing are found by sharing the bar's exact height on screen. The bar matches
    // too, but the set keeps it once.
    for (engine::Node* n : battle()->getChildren())  // the life bar's frame and backing
        if (n->getPositionY() == probe(battle()).hpBar()->getPositionY()) hud.insert(n);
    // Five nodes are named above, so at least three more must come from the icons, the frame and
    // the backing.
    ASSERT_GE(hud.size(), 8u);
    int lowestHud = INT_MAX;
    for (engine::Node* n : hud) lowestHud = std::min(lowestHud, n->getZOrder());
    int units = 0;
    for (engine::Node* n : battle()->getChildren()) {
        if (hud.count(n) != 0 || n->getZOrder() >= BattleScreen::kIntroZOrder) continue;  // intro, panels
        ++units;
        // Strictly less, because with equal z-orders the value alone would not settle which node
        // is on top.
        EXPECT_LT(n->getZOrder(), lowestHud) << "a node under the display: " << typeid(*n).name();
    }
    // Guards against an empty pass: the loop must really have compared at least nine nodes.
    EXPECT_GT(units, 8) << "planes, boss, bullets, coins, explosion, sparks, ground";
}

TEST_F(DisplayTest, CoinAndBombLabelsFollowTheirValues) {
    store().setIntegerForKey("bomb", 4);
    enterLevel();
    EXPECT_EQ(probe(battle()).coinLabel()->getString(), "0");
    EXPECT_EQ(probe(battle()).bombLabel()->getString(), "4");
    pickUp(1);
    step();
    EXPECT_EQ(probe(battle()).coinLabel()->getString(), "1");
    pickUp(3);
    step();
    // This pickup is worth ten coins: 1 + 10 = 11.
    EXPECT_EQ(probe(battle()).coinLabel()->getString(), "11");
    // The dark shade under the digits follows them.
    ASSERT_NE(probe(battle()).coinShade(), nullptr);
    // As a child of the label the shade moves with it, and the negative z-order puts it behind the
    // digits. It has a string of its own, which must be updated along with the label's.
    EXPECT_EQ(probe(battle()).coinShade()->getParent(), probe(battle()).coinLabel());
    EXPECT_LT(probe(battle()).coinShade()->getZOrder(), 0);
    EXPECT_EQ(probe(battle()).coinShade()->getString(), "11");
    battle()->bombButtonPressed(nullptr);
    step();
    EXPECT_EQ(probe(battle()).bombLabel()->getString(), "3");
}

TEST_F(DisplayTest, LifeBarFollowsTheHitPointsAndKeepsItsWidthAtZero) {
    enterLevel();
    Ship* p = plane();
    const int full = p->maxHp();
    ASSERT_GT(full, 0);
    EXPECT_FLOAT_EQ(barWidth(), 462);
    EXPECT_FLOAT_EQ(probe(battle()).hpBar()->getTextureRect().size.height, 60);
    p->hp = full / 4;
    step();
    // The quarter is an integer division, so the expectation repeats it. With a maximum of 110, hp
    // is 27 and the width 462 * 27 / 110 = 113.4, not the 115.5 of an exact quarter.
    EXPECT_NEAR(barWidth(), 462.0f * float(full / 4) / float(full), 0.01);
    // A health pickup 30 below the top fills the bar to its full width.
    p->hp = full - 30;
    step();
    pickUp(4);
    EXPECT_EQ(p->hp, full);
    EXPECT_FLOAT_EQ(barWidth(), 462);
    // More than the maximum (a test hook's tough plane) shows a full bar, no wider.
    p->hp = full * 10;
    step();
    // Without a cap the width would be ten times as large, 4620.
    EXPECT_FLOAT_EQ(barWidth(), 462);
    // Hit points at 0 or below leave the bar as it was.
    p->hp = full / 2;
    step();
    const float before = barWidth();
    p->hp = 0;
    step();
    EXPECT_FLOAT_EQ(barWidth(), before);
}

// --- pause --------------------------------------------------------------------------------

TEST_F(DisplayTest, PauseStopsTheBattleAndContinueGoesOnWhereItStopped) {
    enterLevel();
    makePlaneTough();
    step(2 * kSecond);
    // Forgets the sounds so far, so that the count below covers the pause tap alone.
    audio().clear();
    tapPause();
    ASSERT_TRUE(panelUp());
    EXPECT_TRUE(engine::Director::shared()->isPaused());
    EXPECT_TRUE(probe(battle()).modal());
    EXPECT_NE(battle()->getChildByTag(BattleScreen::kPauseDimmingTag), nullptr);
    EXPECT_EQ(audio().count("playEffect", "Music/efficet/anniu.ogg"), 1);

    ASSERT_NE(plane(), nullptr);
    ASSERT_NE(probe(battle()).ground1(), nullptr);
    const int ticks = probe(battle()).waveTick();
    const float groundY = probe(battle()).ground1()->getPositionY();
    const engine::Vec2 at = plane()->getPosition();
    step(3 * kSecond);
    EXPECT_EQ(probe(battle()).waveTick(), ticks);
    EXPECT_EQ(probe(battle()).ground1()->getPositionY(), groundY);
    // Height 460 is midway between Continue at 600 and the home button at 320, so the drag presses
    // neither.
    drag(onScreen(320, 460), onScreen(420, 460));  // between the panel's buttons
    ASSERT_NE(plane(), nullptr);
    EXPECT_EQ(plane()->getPosition(), at) << "no steering while the panel is up";

    tapContinue();
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(battle()->getChildByTag(BattleScreen::kPauseDimmingTag), nullptr);
    EXPECT_FALSE(engine::Director::shared()->isPaused());
    EXPECT_FALSE(probe(battle()).modal());
    step(kSecond);
    EXPECT_GT(probe(battle()).waveTick(), ticks);
    // Only a difference is asked for, whichever way the ground has moved.
    EXPECT_NE(probe(battle()).ground1()->getPositionY(), groundY);
}

TEST_F(DisplayTest, PauseButtonWhileThePanelIsUpOnlyClicks) {
    enterLevel();
    tapPause();
    ASSERT_TRUE(panelUp());
    audio().clear();
    tapPause();
    EXPECT_EQ(audio().count("playEffect", "Music/efficet/anniu.ogg"), 1);
    int panels = 0;
    // Counted by hand, since a lookup by tag yields a single node and could not reveal a second
    // panel.
    for (engine::Node* child : battle()->getChildren())
        if (child->getTag() == BattleScreen::kPausePanelTag) ++panels;
    EXPECT_EQ(panels, 1);
    EXPECT_TRUE(engine::Director::shared()->isPaused());
}

TEST_F(DisplayTest, BombAndSpeedButtonsDoNothingWhileThePanelIsUp) {
    // Both stocks are above zero, so an unchanged count means the tap was refused and not that
    // nothing was left to spend.
    store().setIntegerForKey("bomb", 2);
    store().setIntegerForKey("Speed", 2);
    enterLevel();
    tapPause();
    tap(onScreen(50, 250));
    tap(onScreen(50, 400));
    EXPECT_EQ(config()->bombCount, 2);
    EXPECT_EQ(config()->speedCount, 2);
    EXPECT_FALSE(probe(battle()).speedDash());
}

TEST_F(DisplayTest, MusicToggleShowsOneButtonAndSwitchesTheMusicAtOnce) {
    enterLevel();
    tapPause();
    ASSERT_NE(probe(battle()).musicOffItem(), nullptr);
    ASSERT_NE(probe(battle()).musicOnItem(), nullptr);
    EXPECT_TRUE(probe(battle()).musicOffItem()->isVisible());
    EXPECT_FALSE(probe(battle()).musicOnItem()->isVisible());
    // Both buttons answer to the same spot, as tapMusic() shows, so the hidden one must be
    // disabled too or it could take the tap.
    EXPECT_FALSE(probe(battle()).musicOnItem()->isEnabled());

    audio().clear();
    tapMusic();  // off
    EXPECT_FALSE(config()->soundOn);
    EXPECT_EQ(audio().count("stopMusic"), 1);
    EXPECT_FALSE(probe(battle()).musicOffItem()->isVisible());
    EXPECT_TRUE(probe(battle()).musicOnItem()->isVisible());
    EXPECT_TRUE(probe(battle()).musicOnItem()->isEnabled());

    tapMusic();  // on again, while still paused
    EXPECT_TRUE(config()->soundOn);
    EXPECT_EQ(audio().count("playMusic", "Music/fightbg.ogg"), 1);
    EXPECT_TRUE(probe(battle()).musicOffItem()->isVisible());
    EXPECT_FALSE(probe(battle()).musicOnItem()->isVisible());
    // Starting the music again must not resume the battle.
    EXPECT_TRUE(engine::Director::shared()->isPaused());
}

TEST_F(DisplayTest, MusicOffSilencesTheBattlesEffectsToo) {
    enterLevel();
    tapPause();
    tapMusic();
    tapContinue();
    ASSERT_FALSE(config()->soundOn);
    // Cleared only after the taps, so that sounds made on the way here do not count.
    audio().clear();
    pickUp(5);
    pickUp(1);
    EXPECT_TRUE(audio().effectsPlayed().empty());
}

TEST_F(DisplayTest, PanelOpensWithTheMusicOnButtonWhenSoundIsOff) {
    enterLevel();
    // Switched off after the battle has begun, so the panel has to read the flag when it opens.
    config()->soundOn = false;
    tapPause();
    EXPECT_FALSE(probe(battle()).musicOffItem()->isVisible());
    EXPECT_TRUE(probe(battle()).musicOnItem()->isVisible());
}

TEST_F(DisplayTest, HomeLeavesForTheHangarWithTheMenuMusic) {
    enterLevel();
    tapPause();
    audio().clear();
    tap(onScreen(320, 320));
    EXPECT_EQ(root()->currentState, ScreenState::Hangar);
    // The Director is shared between screens, so a pause left on would carry over into the hangar.
    EXPECT_FALSE(engine::Director::shared()->isPaused());
    EXPECT_GE(audio().count("playMusic", "Music/menubg.ogg"), 1);
}

}  // namespace
