#pragma once
// A pilot that plays the whole game through the normal input path: it taps through the title
// menu, the hangar and the shop into the battle, flies the plane with one finger (dodging
// enemy bullets and planes, collecting pickups, staying under the enemies to hit them), fires
// a bomb when no way out is left, presses on past the ending with the focus, and taps on
// after a game over. It only reads the game's
// state; everything it does is an input event, so a recorder keeps it and a replay of the
// recording reproduces the run without the pilot.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "host/desktop/InputScript.h"

namespace engine {
class Node;
}
struct BattleView;

namespace host {

class Autopilot {
  public:
    // startLevel: kFurthestLevel for the furthest the shop's stepper offers.
    static constexpr int kFurthestLevel = 0;

    // report: where the pilot writes one line per battle started, per level cleared and per game
    // over (null: nowhere). startLevel: the level every battle starts from, stepped to in the
    // shop with its arrows before FIGHT! (cut to what the stepper offers); kFurthestLevel for
    // the one after the highest cleared.
    explicit Autopilot(std::FILE* report = nullptr, int startLevel = 1)
        : report_(report), startLevel_(startLevel) {}

    // The events to apply before the game steps frame `frame` (called once per frame, in order).
    std::vector<InputEvent> eventsFor(long frame);

    int gamesOver() const { return gamesOver_; }
    int levelsCleared() const { return levelsCleared_; }

    // What the pilot sees of the field in one frame (defined in Autopilot.cpp).
    struct Situation;

  private:
    void menus(long frame, std::vector<InputEvent>& out);
    // The shop: one tap on the stepper's arrow towards the start level, else FIGHT!. True when
    // it tapped; stepped tells which.
    bool startFromShop(long frame, engine::Node* screen, bool& stepped, std::vector<InputEvent>& out);
    // One battle frame: past the ending, through the game-over panel, or the plane's next move
    // (a bomb when cornered).
    void fly(long frame, const BattleView& battle, std::vector<InputEvent>& out);

    // The finger's goal for this frame and the danger there.
    struct Choice {
        engine::Vec2 goal;
        float danger = 0;
    };
    // The ending after the last level: its OK pressed with the focus once it has been read.
    void pressThroughEnding(long frame, std::vector<InputEvent>& out);
    void tapThroughPanel(long frame, const engine::Node* panel, std::vector<InputEvent>& out);
    static bool isFlying(const BattleView& battle);
    // The plane, the threats with their speeds (from lastSeen_, which it renews), the target,
    // the boss and the nearest pickup.
    Situation look(const BattleView& battle);
    // The cheapest goal around the plane, cut to one frame's reach.
    static Choice choose(const Situation& situation);
    // Taps the bomb button when a bomb is in stock, none runs and the last one is not too
    // recent; false when it did not.
    bool bombIfReady(long frame, const BattleView& battle, std::vector<InputEvent>& out);
    void moveFinger(long frame, engine::Vec2 move, engine::Size field, std::vector<InputEvent>& out);
    // Taps the named widget of the current screen when it is visible; false when it is not.
    bool tapWidget(long frame, const engine::Node* screen, const std::string& name,
                   std::vector<InputEvent>& out);
    void tap(long frame, engine::Vec2 at, std::vector<InputEvent>& out);
    void lift(long frame, std::vector<InputEvent>& out);
    void press(long frame, engine::Vec2 at, std::vector<InputEvent>& out);
    void noteProgress(long frame, const BattleView& battle);
    // Books the plane's lost hit points of this frame under what took them.
    void noteDamage(const BattleView& battle);
    std::string damageReport() const;

    std::FILE* report_;
    int startLevel_;
    int stepperTaps_ = 0;          // taps on the start-level arrows in this visit of the shop
    bool battleReported_ = false;  // the current battle's first level was reported
    long nextTapFrame_ = 0;        // menus: no tap before this frame (screens settle first)
    bool fingerDown_ = false;
    engine::Vec2 finger_;
    long bombGuardUntil_ = 0;
    std::map<const void*, engine::Vec2> lastSeen_;  // unit -> position last frame (speed estimate)
    int levelShown_ = 0;                            // number of the level being flown
    long levelStartFrame_ = 0;
    bool inBattle_ = false;
    bool inLevel_ = false;  // a level is being flown (between its start and the interlude or the end)
    int gamesOver_ = 0;
    int levelsCleared_ = 0;
    long bossFrame_ = -1;  // frame the current level's boss came, -1 before
    // Hit points lost in the current level, by cause, and the number of hits.
    struct Losses {
        int bullets = 0, bulletHits = 0, planes = 0, planeHits = 0, boss = 0;
    } lost_;
    int lastHp_ = 0;              // the plane's hit points last frame (0: no plane)
    bool touchingBoss_ = false;   // last frame the plane was next to the boss
    bool touchingPlane_ = false;  // ... or next to an enemy plane
};

}  // namespace host
