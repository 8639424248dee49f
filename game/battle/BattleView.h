#pragma once
// What code watching the battle without taking part in it (the pilot, the state fingerprint)
// may read: a snapshot taken by BattleScreen::view(), every pointer to const. Unit positions
// are in the space of screen; the unit lists hold the battle's units as the frame left them.
#include "engine/ui/Widget.h"

namespace engine {
class Node;
}
class RefArray;
class Ship;

struct BattleView {
    const engine::Node* screen = nullptr;  // the battle layer itself
    const Ship* plane = nullptr;           // the player's plane, null once it is gone
    const RefArray* playerBullets = nullptr;
    const RefArray* enemyBullets = nullptr;
    const RefArray* enemyPlanes = nullptr;
    const RefArray* pickups = nullptr;
    const RefArray* bossList = nullptr;
    int frameCount = 0;                         // frames counted by the wave clock
    int waveTick = 0;                           // wave ticks so far in the current timeline
    int coins = 0;                              // coins picked up in this battle
    int planeAlive = 0;                         // 1 while the plane lives
    bool stopped = false;                       // battle logic halted (death, level result)
    bool modal = false;                         // touches refused: a panel or a level transition is up
    bool bombActive = false;                    // a bomb runs
    bool bossSpawned = false;                   // the level's boss has come
    bool endingShown = false;                   // the ending panel after the last level is up
    const engine::ui::Widget* panel = nullptr;  // the layout panel now shown (game over), if any
    const engine::Node* bombButton = nullptr;   // the bomb button, null without one
};
