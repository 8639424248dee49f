#include "host/desktop/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/scene/Director.h"
#include "engine/text/TextLabel.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/WaveSpawner.h"
#include "game/content/ContentTables.h"
#include "game/content/EnemyTables.h"
#include "game/menus/ShopScreen.h"
#include "game/session/Session.h"
#include "game/shell/RootScreen.h"
#include "game/units/BossObject.h"
#include "game/units/Bullet.h"
#include "game/units/EnemyUnit.h"
#include "game/units/Pickup.h"
#include "game/units/Ship.h"

namespace host {

namespace {

constexpr int kFramesPerSecond = 60;
constexpr long kMenuSettleFrames = 40;  // a screen is looked at this long before a tap
constexpr long kPanelSettleFrames = 90;
constexpr int kStepperTapLimit = 2 * kLevelCount;  // taps on the start-level arrows per shop visit
constexpr long kBombGuardFrames = 150;
constexpr float kStep = 15;                // the finger's reach per frame, design points
constexpr int kLookAheadFrames = 24;       // how far ahead bullets are followed
constexpr int kPlaneLookAheadFrames = 45;  // planes: a fast interceptor crosses the screen in 50
constexpr float kEntrySpeed = 14;          // guessed speed of a plane seen for the first time
constexpr float kDiveSpeed = 20;           // a warned dive waits above the screen, then falls this fast
constexpr float kHighestY = 360;           // ground targets appear from 400 up: stay below them
constexpr float kEdgeBand = 80;            // planes enter from the sides: keep off the edges
constexpr float kMargin = 8;               // kept between the plane's hit box and a bullet
constexpr float kCornered = 40;            // danger from which only a bomb helps

const engine::Node* findByName(const engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (const engine::Node* child : node->getChildren())
        if (const engine::Node* found = findByName(child, name)) return found;
    return nullptr;
}

bool shownOnScreen(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

engine::Vec2 centreOf(const engine::Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

float clampTo(float v, float low, float high) {
    return v < low ? low : (v > high ? high : v);
}

InputEvent touchEvent(long frame, InputEvent::Kind kind, engine::Vec2 at) {
    InputEvent e;
    e.frame = frame;
    e.kind = kind;
    e.x = at.x;
    e.y = at.y;
    return e;
}

// Something that threatens the plane: where it is, how it moves, its half size.
struct Threat {
    engine::Vec2 centre;
    engine::Vec2 velocity;
    engine::Vec2 half;
    float weight;  // a bullet 1, a plane more (ramming costs its hit points)
    int frames;    // how far ahead to follow it
    // The frames in which the threat comes within the plane's reach (kStep a frame in any
    // direction), whatever its goal: boxes[firstBox, endBox) of the frame's list.
    std::size_t firstBox = 0, endBox = 0;
};

// Where a threat is in frame f, widened by the plane's and the threat's half sizes and the
// margin: a plane centre inside meets it.
struct FrameBox {
    int f;
    float lowX, highX, lowY, highY;
};

}  // namespace

void Autopilot::tap(long frame, engine::Vec2 at, std::vector<InputEvent>& out) {
    lift(frame, out);
    out.push_back(touchEvent(frame, InputEvent::Kind::Down, at));
    out.push_back(touchEvent(frame, InputEvent::Kind::Up, at));
}

void Autopilot::press(long frame, engine::Vec2 at, std::vector<InputEvent>& out) {
    out.push_back(touchEvent(frame, InputEvent::Kind::Down, at));
    fingerDown_ = true;
    finger_ = at;
}

void Autopilot::lift(long frame, std::vector<InputEvent>& out) {
    if (!fingerDown_) return;
    out.push_back(touchEvent(frame, InputEvent::Kind::Up, finger_));
    fingerDown_ = false;
}

bool Autopilot::tapWidget(long frame, const engine::Node* screen, const std::string& name,
                          std::vector<InputEvent>& out) {
    const engine::Node* widget = findByName(screen, name);
    if (!widget || !shownOnScreen(widget)) return false;
    tap(frame, worldCentre(widget), out);
    return true;
}

std::vector<InputEvent> Autopilot::eventsFor(long frame) {
    std::vector<InputEvent> out;
    RootScreen* root = RootScreen::shown();
    if (!root) return out;
    // The stepper shows level 1 each time the shop opens: its taps are counted per visit.
    if (root->currentState != ScreenState::Shop) stepperTaps_ = 0;
    auto* battle = dynamic_cast<BattleScreen*>(root->getChildByTag(RootScreen::kScreenTag));
    if (battle) {
        if (!inBattle_) {
            inBattle_ = true;
            inLevel_ = false;
            battleReported_ = false;
            lastHp_ = 0;
        }
        const BattleView view = battle->view();
        noteDamage(view);
        noteProgress(frame, view);
        fly(frame, view, out);
    } else {
        inBattle_ = false;
        lastSeen_.clear();
        menus(frame, out);
    }
    return out;
}

void Autopilot::menus(long frame, std::vector<InputEvent>& out) {
    lift(frame, out);
    if (frame < nextTapFrame_) return;
    RootScreen* root = RootScreen::shown();
    engine::Node* screen = root->getChildByTag(RootScreen::kScreenTag);
    if (!screen) return;
    bool tapped = false, stepped = false;
    switch (root->currentState) {
        case ScreenState::Title:
            tapped = tapWidget(frame, screen, "Button_Start", out);
            break;
        case ScreenState::Hangar:
            tapped = tapWidget(frame, screen, "Button_GameStart", out);
            break;
        case ScreenState::Shop:
            // Without a life the start does nothing: wait for the refill.
            if (Session::shared()->getLifeCount() > 0) tapped = startFromShop(frame, screen, stepped, out);
            break;
        case ScreenState::Battle:
            break;
    }
    nextTapFrame_ = frame + (tapped && !stepped ? kMenuSettleFrames : kMenuSettleFrames / 4);
}

bool Autopilot::startFromShop(long frame, engine::Node* screen, bool& stepped, std::vector<InputEvent>& out) {
    auto* shop = dynamic_cast<ShopScreen*>(screen);
    const int highest = ShopScreen::highestStartLevel();
    const int goal = startLevel_ == kFurthestLevel ? highest : std::clamp(startLevel_, 1, highest);
    if (shop && shop->startLevel() != goal) {
        if (stepperTaps_ < kStepperTapLimit) {
            ++stepperTaps_;
            stepped = true;
            return tapWidget(frame, screen, shop->startLevel() < goal ? "Button_LevelUp" : "Button_LevelDown",
                             out);
        }
        // The arrows did not get there: said once, and the battle starts where the stepper is.
        if (stepperTaps_++ == kStepperTapLimit && report_) {
            std::fprintf(report_, "autoplay: the shop's stepper stayed at level %d, not %d: starting there\n",
                         shop->startLevel(), goal);
            std::fflush(report_);
        }
    }
    return tapWidget(frame, screen, "Button_GameStart", out);
}

void Autopilot::noteProgress(long frame, const BattleView& battle) {
    Session* config = Session::shared();
    // A level runs from the end of the intro or of the interlude to the start of the next
    // interlude (the tenth level follows itself, so the level number alone does not tell).
    if (!inLevel_ && config->battleRunning && !config->interludeRunning && battle.planeAlive != 0) {
        inLevel_ = true;
        levelShown_ = config->levelNumber;
        levelStartFrame_ = frame;
        bossFrame_ = -1;
        lost_ = {};
        if (!battleReported_ && report_) {
            std::fprintf(report_, "autoplay: battle started at level %d\n", levelShown_);
            std::fflush(report_);
        }
        battleReported_ = true;
    }
    if (!inLevel_) return;
    if (bossFrame_ < 0 && battle.bossSpawned) bossFrame_ = frame;
    if (config->interludeRunning) {
        inLevel_ = false;
        ++levelsCleared_;
        if (report_) {
            std::fprintf(report_, "autoplay: level %d cleared in %.1f s, boss %.1f s, %s\n", levelShown_,
                         double(frame - levelStartFrame_) / kFramesPerSecond,
                         bossFrame_ < 0 ? 0.0 : double(frame - bossFrame_) / kFramesPerSecond,
                         damageReport().c_str());
            std::fflush(report_);
        }
    } else if (battle.planeAlive == 0) {
        inLevel_ = false;
        ++gamesOver_;
        if (report_) {
            std::fprintf(report_, "autoplay: game over in level %d after %.1f s, score %d, %s%s\n",
                         levelShown_, double(frame - levelStartFrame_) / kFramesPerSecond, config->getScore(),
                         bossFrame_ < 0 ? "" : "at the boss, ", damageReport().c_str());
            std::fflush(report_);
        }
    }
}

void Autopilot::noteDamage(const BattleView& battle) {
    static const int biggestBullet = [] {
        int most = 0;
        for (const char* key : {"e1", "e2", "e3", "e4"})
            most = std::max(most, ContentTables::shared()->getBullet(key).damage);
        return most;
    }();
    const Ship* ship = battle.plane;
    const int hp = ship ? ship->hp : 0;
    if (lastHp_ > 0 && hp < lastHp_) {
        // A bullet takes its damage; a plane or the boss take what they have left, which is
        // more than any bullet, or the plane's last hit points when it was next to them.
        const int loss = lastHp_ - std::max(hp, 0);
        const bool fatal = hp <= 0;
        if (touchingBoss_ && (loss > biggestBullet || fatal)) {
            lost_.boss += loss;
        } else if (loss > biggestBullet || (fatal && touchingPlane_)) {
            lost_.planes += loss;
            ++lost_.planeHits;
        } else {
            lost_.bullets += loss;
            ++lost_.bulletHits;
        }
    }
    lastHp_ = hp;
    touchingBoss_ = touchingPlane_ = false;
    if (!ship) return;
    engine::Rect near = ship->collideRect();
    near.origin = near.origin - engine::Vec2{40, 40};
    near.size = {near.size.width + 80, near.size.height + 80};
    for (engine::Ref* ref : battle.bossList->snapshot())
        if (auto* b = static_cast<BossObject*>(ref);
            b && b->isActive() && b->collideRect().intersectsRect(near))
            touchingBoss_ = true;
    for (engine::Ref* ref : battle.enemyPlanes->snapshot())
        if (auto* e = static_cast<EnemyUnit*>(ref);
            e && e->isActive() && e->hp > 0 && e->collideRect().intersectsRect(near))
            touchingPlane_ = true;
}

std::string Autopilot::damageReport() const {
    char text[160];
    std::snprintf(text, sizeof text, "hp lost to bullets %d (%d hits), planes %d (%d), boss %d",
                  lost_.bullets, lost_.bulletHits, lost_.planes, lost_.planeHits, lost_.boss);
    return text;
}

// What the pilot sees of the field in one frame, in window points: the plane, what threatens
// it and what it goes for.
struct Autopilot::Situation {
    engine::Size field;
    engine::Vec2 plane;
    engine::Vec2 planeHalf;  // half the plane's hit box
    std::vector<Threat> threats;
    std::vector<FrameBox> boxes;         // each threat's frames within the plane's reach
    std::optional<engine::Vec2> target;  // the lowest enemy above the plane, if any
    std::optional<engine::Vec2> boss;    // the boss, if any
    std::optional<engine::Vec2> pickup;  // the nearest pickup, if any
};

namespace {

// Danger of flying towards `goal` at the finger's reach per frame and staying there: every
// threat is followed frame by frame (its frames within the plane's reach, listed by look)
// against the plane's position on that path.
float dangerOf(const Autopilot::Situation& s, engine::Vec2 goal) {
    const engine::Vec2 way = goal - s.plane;
    const float length = way.length();
    float sum = 0;
    for (const Threat& t : s.threats) {
        for (std::size_t i = t.firstBox; i < t.endBox; ++i) {
            const FrameBox& box = s.boxes[i];
            const float along = std::min(length, kStep * float(box.f));
            engine::Vec2 p = length > 0 ? s.plane + way * (along / length) : s.plane;
            if (p.x > box.lowX && p.x < box.highX && p.y > box.lowY && p.y < box.highY) {
                sum += t.weight * 100.0f / float(box.f);
                break;
            }
        }
        const float d = (t.centre - goal).length();
        if (d < 80) sum += t.weight * (80 - d) * 0.01f;
    }
    return sum;
}

// The frames in which each threat can meet the plane at all (one point of slack for the
// rounding of the plane's path), each with its box: computed once per frame for every goal.
void listReachableFrames(Autopilot::Situation& s) {
    s.boxes.clear();
    for (Threat& t : s.threats) {
        const float reachX = s.planeHalf.x + t.half.x + kMargin;
        const float reachY = s.planeHalf.y + t.half.y + kMargin;
        t.firstBox = s.boxes.size();
        for (int f = 1; f <= t.frames; ++f) {
            // The plane moves before the units in a frame: it meets each threat both where the
            // threat was and where it goes.
            const engine::Vec2 before = t.centre + t.velocity * float(f - 1);
            const engine::Vec2 after = before + t.velocity;
            const FrameBox box{f, std::min(before.x, after.x) - reachX, std::max(before.x, after.x) + reachX,
                               std::min(before.y, after.y) - reachY, std::max(before.y, after.y) + reachY};
            const float travel = kStep * float(f) + 1;
            if (box.lowX < s.plane.x + travel && box.highX > s.plane.x - travel &&
                box.lowY < s.plane.y + travel && box.highY > s.plane.y - travel)
                s.boxes.push_back(box);
        }
        t.endBox = s.boxes.size();
    }
}

// What flying to `goal` costs besides its danger: the way there, the height, the edges, and
// how far it is from the pickup and from under the target.
float costOf(const Autopilot::Situation& s, engine::Vec2 goal, float risk) {
    float c = risk;
    c += 0.002f * (goal - s.plane).length();
    c += 0.008f * std::fabs(goal.y - 200);
    const float edge = std::min(goal.x, s.field.width - goal.x);
    if (edge < kEdgeBand) c += 0.02f * (kEdgeBand - edge);
    if (s.pickup) c += 0.02f * (*s.pickup - goal).length();
    if (s.target)
        c += 0.012f * std::fabs(s.target->x - goal.x);
    else if (s.boss)
        c += 0.008f * std::fabs(s.boss->x - goal.x);
    return c;
}

}  // namespace

void Autopilot::fly(long frame, const BattleView& battle, std::vector<InputEvent>& out) {
    if (battle.endingShown) {
        pressThroughEnding(frame, out);
        return;
    }
    if (battle.panel) {
        tapThroughPanel(frame, battle.panel, out);
        return;
    }
    if (!isFlying(battle)) {
        lift(frame, out);
        lastSeen_.clear();
        return;
    }
    const Situation situation = look(battle);
    const Choice choice = choose(situation);
    if (choice.danger >= kCornered && bombIfReady(frame, battle, out)) return;
    moveFinger(frame, choice.goal - situation.plane, situation.field, out);
}

void Autopilot::tapThroughPanel(long frame, const engine::Node* panel, std::vector<InputEvent>& out) {
    // The game-over panel: look at it a moment, then go on.
    lift(frame, out);
    if (nextTapFrame_ < frame - kPanelSettleFrames) nextTapFrame_ = frame + kPanelSettleFrames;
    if (frame >= nextTapFrame_ && tapWidget(frame, panel, "Button_OK", out))
        nextTapFrame_ = frame + kMenuSettleFrames;
}

void Autopilot::pressThroughEnding(long frame, std::vector<InputEvent>& out) {
    // The ending after the last level: read it a moment, then press its OK with the focus
    // (a press after the finger's flight first shows the focus, the next one presses).
    lift(frame, out);
    if (nextTapFrame_ < frame - kPanelSettleFrames) nextTapFrame_ = frame + kPanelSettleFrames;
    if (frame >= nextTapFrame_) {
        InputEvent e;
        e.frame = frame;
        e.kind = InputEvent::Kind::Press;
        out.push_back(e);
        nextTapFrame_ = frame + kMenuSettleFrames;
    }
}

bool Autopilot::isFlying(const BattleView& battle) {
    const Ship* ship = battle.plane;
    return ship && ship->isActive() && Session::shared()->battleRunning && !battle.modal && !battle.stopped;
}

Autopilot::Situation Autopilot::look(const BattleView& battle) {
    const Ship* ship = battle.plane;
    Situation s;
    s.field = engine::Director::shared()->getVisibleSize();
    s.plane = battle.screen->convertToWorldSpace(ship->getPosition());
    const engine::Rect box = ship->collideRect();
    s.planeHalf = {box.size.width / 2, box.size.height / 2};

    // What is on the field, with a speed estimate from the last frame.
    std::map<const void*, engine::Vec2> seen;
    std::vector<Threat>& threats = s.threats;
    auto addThreat = [&](const void* key, const engine::Rect& r, float weight, int frames,
                         engine::Vec2 fallbackVelocity) {
        engine::Vec2 c = battle.screen->convertToWorldSpace(centreOf(r));
        seen[key] = c;
        auto it = lastSeen_.find(key);
        engine::Vec2 v = it != lastSeen_.end() ? c - it->second : fallbackVelocity;
        if (std::fabs(v.x) > 60 || std::fabs(v.y) > 60) v = fallbackVelocity;  // reused address
        threats.push_back({c, v, {r.size.width / 2, r.size.height / 2}, weight, frames});
    };
    for (engine::Ref* ref : battle.enemyBullets->snapshot()) {
        auto* b = static_cast<Bullet*>(ref);
        if (!b || !b->isActive()) continue;
        const float rad = b->angle * 3.14159265f / 180;
        engine::Vec2 v =
            b->aimed ? engine::Vec2{} : engine::Vec2{std::cos(rad) * b->speed, std::sin(rad) * b->speed};
        addThreat(b, b->collideRect(), 1, kLookAheadFrames, v);
    }
    // A plane costs what it has left when it rams: one that would take every hit point weighs
    // ten bullets. A plane seen for the first time is guessed to fly in from where it appears.
    const float shipHp = float(std::max(ship->hp, 1));
    for (engine::Ref* ref : battle.enemyPlanes->snapshot()) {
        auto* e = static_cast<EnemyUnit*>(ref);
        if (!e || !e->isActive() || e->hp <= 0) continue;
        const engine::Rect r = e->collideRect();
        const engine::Vec2 c = battle.screen->convertToWorldSpace(centreOf(r));
        engine::Vec2 entry{0, -2};
        if (c.x < 0)
            entry = {kEntrySpeed, 0};
        else if (c.x > s.field.width)
            entry = {-kEntrySpeed, 0};
        else if (c.y > s.field.height)
            entry = {0, -kDiveSpeed};
        const float weight = 1 + 9 * std::min(1.0f, float(e->hp) / shipHp);
        addThreat(e, r, weight, kPlaneLookAheadFrames, entry);
        // Waiting above the screen (a warned dive): it will come straight down.
        Threat& t = threats.back();
        if (c.y > s.field.height && t.velocity.x == 0 && t.velocity.y == 0) t.velocity = {0, -kDiveSpeed};
    }
    for (engine::Ref* ref : battle.bossList->snapshot()) {
        auto* boss = static_cast<BossObject*>(ref);
        if (!boss || !boss->isActive()) continue;
        addThreat(boss, boss->collideRect(), 10, kLookAheadFrames, {});
    }
    lastSeen_.swap(seen);
    listReachableFrames(s);

    // Where to aim: under the lowest enemy above the plane (its guns fire up), else the boss.
    const EnemyUnit* target = nullptr;
    for (engine::Ref* ref : battle.enemyPlanes->snapshot()) {
        auto* e = static_cast<EnemyUnit*>(ref);
        if (!e || !e->isActive() || e->hp <= 0) continue;
        engine::Vec2 p = battle.screen->convertToWorldSpace(e->getPosition());
        if (p.y < s.plane.y + 60 || p.y > s.field.height - 20) continue;
        if (!target || p.y < battle.screen->convertToWorldSpace(target->getPosition()).y) target = e;
    }
    if (target) s.target = battle.screen->convertToWorldSpace(target->getPosition());
    const BossObject* boss = nullptr;
    for (engine::Ref* ref : battle.bossList->snapshot())
        if (auto* b = static_cast<BossObject*>(ref); b && b->isActive()) boss = b;
    if (boss) s.boss = battle.screen->convertToWorldSpace(boss->getPosition());
    // The nearest pickup.
    const Pickup* pickup = nullptr;
    float pickupDistance = 1e9f;
    for (engine::Ref* ref : battle.pickups->snapshot()) {
        auto* item = static_cast<Pickup*>(ref);
        if (!item || !item->isActive()) continue;
        float d = (battle.screen->convertToWorldSpace(item->getPosition()) - s.plane).length();
        if (d < pickupDistance) {
            pickupDistance = d;
            pickup = item;
        }
    }
    if (pickup) s.pickup = battle.screen->convertToWorldSpace(pickup->getPosition());
    return s;
}

Autopilot::Choice Autopilot::choose(const Situation& s) {
    // Goals on rings around the plane, kept inside the flying area; the cheapest wins.
    const float lowX = 30, highX = s.field.width - 30, lowY = 50,
                highY = std::min(kHighestY, s.field.height * 0.72f);
    Choice best{s.plane, dangerOf(s, s.plane)};
    float bestCost = costOf(s, s.plane, best.danger);
    for (float radius : {kStep * 0.5f, kStep, kStep * 3, kStep * 6, kStep * 10, kStep * 16}) {
        for (int k = 0; k < 24; ++k) {
            const float a = float(k) * 3.14159265f / 12;
            engine::Vec2 goal{clampTo(s.plane.x + std::cos(a) * radius, lowX, highX),
                              clampTo(s.plane.y + std::sin(a) * radius, lowY, highY)};
            const float risk = dangerOf(s, goal);
            const float c = costOf(s, goal, risk);
            if (c < bestCost) {
                bestCost = c;
                best = {goal, risk};
            }
        }
    }
    // This frame's part of the way.
    if ((best.goal - s.plane).length() > kStep)
        best.goal = s.plane + (best.goal - s.plane) * (kStep / (best.goal - s.plane).length());
    return best;
}

bool Autopilot::bombIfReady(long frame, const BattleView& battle, std::vector<InputEvent>& out) {
    if (Session::shared()->bombCount <= 0 || battle.bombActive || frame < bombGuardUntil_) return false;
    if (!battle.bombButton) return false;
    tap(frame, worldCentre(battle.bombButton), out);
    bombGuardUntil_ = frame + kBombGuardFrames;
    return true;
}

void Autopilot::moveFinger(long frame, engine::Vec2 move, engine::Size field, std::vector<InputEvent>& out) {
    // The finger moves by what the plane should move; it starts again from the middle of the
    // lower screen when it would leave the screen.
    if (!fingerDown_) press(frame, {field.width / 2, 120}, out);
    engine::Vec2 next = finger_ + move;
    if (next.x < 2 || next.x > field.width - 2 || next.y < 2 || next.y > field.height - 2) {
        lift(frame, out);
        press(frame, {field.width / 2, 120}, out);
        next = finger_ + move;
    }
    if (move.x == 0 && move.y == 0) return;
    out.push_back(touchEvent(frame, InputEvent::Kind::Move, next));
    finger_ = next;
}

}  // namespace host
