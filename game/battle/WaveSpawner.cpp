/*
 * Turns the spawn entries of a wave tick into planes, pickups or a boss. spawnTick chooses the
 * course from the session's flags and the spawned counter: planes below the quota, the boss once
 * it is reached, pickups during the interlude. A plane goes from roster record to
 * EnemyPlaneObject, through the move kind table to the function that places it, and then into the
 * layer's unit list. Engine actions carry on the flights, the formation spacing and the boss's
 * motion after the tick, and several of their callbacks hold a bare pointer to the spawner, so it
 * must exist as long as they can run.
 */
#include "game/battle/WaveSpawner.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/PortableMath.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/TimelinePlayer.h"
#include "game/content/MainMenuScene.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"
#include "game/units/BossObject.h"
#include "game/units/EnemyPlaneObject.h"
#include "game/units/Pickup.h"
#include "game/units/Ship.h"

namespace {

// Heights of the paths, design units (multiplied by sy).
constexpr float kTopY = 960;         // planes enter at the top edge
constexpr float kBottomY = -120;     // and leave below the bottom edge
constexpr float kDiveStartY = 1060;  // a dive starts higher, behind its warning
constexpr float kAimedDrop = 1080;   // an aimed path falls this far from its start
constexpr float kGroundY = 500;      // ground targets, above the ground already scrolled
constexpr float kCrossingStartX = 330, kCrossingEndX = -100;
constexpr float kItemEndY = -320;  // interlude pickups fall to here
constexpr int kStraightZOrder = 2;
constexpr int kGroundZOrder = 10;
// Formations enter 50 outside an edge and leave 150 beyond the other one; the bands are
// stretched by half again.
constexpr float kFormationEnter = 50, kFormationLeave = 150, kFormationBandStretch = 1.5f;
constexpr double kUnitDraw = 1.0 / 2147483648.0;  // lrand48() × 2^−31 is in [0, 1)
// The boss: enters above the screen, warns, descends, then sways after the plane.
constexpr float kBossX = 320, kBossY = 1360, kBossDescent = 600, kBossSwayY = 760;
constexpr float kBossWarningSeconds = 2, kBossDescentSeconds = 2, kBossSwayPause = 1.5f;
constexpr float kWarningX = 320, kWarningY = 520;
constexpr int kBossWarningSound = 3;
constexpr float kDesignWidth = ScreenMetrics::kDesignWidth;

// The warning children of a dive, in the plane's own coordinates.
constexpr int kBeamTag = 1, kTargetRotorTag = 2, kTargetPulseTag = 3, kTrailTag = 4;
constexpr float kBeamY = -580, kTargetY = -120;

// One spawn: the plane, where it starts and ends, the screen factors.
struct Spawn {
    BattleScreen* layer;
    WaveSpawner* manager;
    EnemyPlaneObject* plane;
    const EnemyPlaneData& record;
    int X;  // the entry's posX, truncated toward zero
    float sx, sy;
    engine::Vec2 start() const { return {float(X) * sx, kTopY * sy}; }
    engine::Vec2 end() const { return {float(X) * sx, kBottomY * sy}; }
};

}  // namespace

// A plane's flight to `to`; a plane that ends it outside the screen leaves the battle.
static engine::FiniteTimeAction* flightOf(EnemyPlaneObject* plane, float seconds, const engine::Vec2& to) {
    // The callback holds a bare plane pointer, which works because the plane itself runs the
    // sequence. Run on another node, it could fire after the plane is gone.
    return engine::Sequence::create(engine::MoveTo::create(seconds, to),
                                    engine::Callback::create([plane] { plane->flightEnded(); }));
}

namespace {

void flyTo(Spawn& s, const engine::Vec2& from, const engine::Vec2& to) {
    s.plane->setPosition(from);
    // moveTime is the length of the whole flight in seconds, whatever the distance. The straight
    // path falls from 960 to −120, so a moveTime of 4 covers 1080 units at 270 a second, times sy.
    s.plane->runAction(flightOf(s.plane, float(s.record.moveTime), to));
}
void addOwnZOrder(Spawn& s) {
    s.layer->addChild(s.plane, s.plane->getZOrder(), BattleScreen::kEnemyTag);
}

void placeStraight(Spawn& s) {
    flyTo(s, s.start(), s.end());
    s.layer->addChild(s.plane, kStraightZOrder, BattleScreen::kEnemyTag);
}
void placeAimed(Spawn& s) {
    // The player's position is read once, at the spawn; the path does not bend when the player
    // moves afterwards. addEnemyPlane has already made sure that playerPlane is not null.
    const engine::Vec2 player = s.layer->playerPlane()->getPosition();
    const engine::Vec2 end = WaveSpawner::aimedEnd(s.start(), player, s.sy);
    s.plane->setRotation(WaveSpawner::aimedRotation(s.start(), end, player, s.sy));
    flyTo(s, s.start(), end);
    addOwnZOrder(s);
}
void placeDive(Spawn& s) {
    // The plane waits at 1060, 100 units above the top edge, while its warning children hang below
    // it into the screen. They are removed before the flight begins, since as children they would
    // otherwise travel down with the plane.
    s.plane->setPosition({float(s.X) * s.sx, kDiveStartY * s.sy});
    WaveSpawner* manager = s.manager;
    s.plane->runAction(engine::Sequence::create(
        engine::DelayTime::create(WaveSpawner::kDiveWarningSeconds),
        engine::NodeCallback::create([manager](engine::Node* n) { manager->removeFinishedPlane(n); }),
        flightOf(s.plane, float(s.record.moveTime), s.end())));
    addOwnZOrder(s);
}
void placeCrossing(Spawn& s) {
    // A crossing plane enters from the side, so posX serves as a height here. With posX 500,
    // startBandLow 100 and endBandLow 50 it flies from (330, 600) to (−100, 550), before the
    // screen factors.
    flyTo(s, {kCrossingStartX * s.sx, float(s.X + s.record.startBandLow) * s.sy},
          {kCrossingEndX * s.sx, float(s.X + s.record.endBandLow) * s.sy});
    addOwnZOrder(s);
}
void placeGround(Spawn& s) {
    // On the scrolling ground layer, so the target moves with the ground (x is not scaled).
    s.plane->setPosition({float(s.X), kGroundY * s.sy + Session::shared()->scrollDistance});
    s.plane->setAnchorPoint({0.5f, 0});
    // Without a ground layer the target goes on the battle layer instead.
    engine::Node* ground =
        s.layer->groundLayerOrNull() ? static_cast<engine::Node*>(s.layer->groundLayerOrNull()) : s.layer;
    s.plane->joinBattle(s.layer);  // the ground layer is not the battle: the target is told
    ground->addChild(s.plane, kGroundZOrder, BattleScreen::kEnemyTag);
}
void placeOther(Spawn& s) {
    // The same path as placeStraight, but at the plane's own z order instead of the fixed 2.
    flyTo(s, s.start(), s.end());
    addOwnZOrder(s);
}

// The move types and whether a plane of the type counts toward the quota. A formation (200)
// is spawned by addEnemyPlanes and counts there; any type not listed flies straight down
// without counting.
struct MoveKind {
    int moveType;
    void (*place)(Spawn&);
    bool counts;
};
// A new move type needs a row here. Formations have none because addEnemyPlane turns them aside
// before the lookup.
constexpr MoveKind kMoveKinds[] = {
    {WaveSpawner::kMoveStraight, placeStraight, true}, {WaveSpawner::kMoveAimed, placeAimed, true},
    {WaveSpawner::kMoveDive, placeDive, true},         {WaveSpawner::kMoveCrossing, placeCrossing, true},
    {WaveSpawner::kMoveGround, placeGround, true},
};
// The −1 is not compared with anything: moveKindOf returns this row only after the whole table has
// failed to match.
constexpr MoveKind kOtherMove{-1, placeOther, false};

const MoveKind& moveKindOf(int moveType) {
    for (const MoveKind& kind : kMoveKinds)
        if (kind.moveType == moveType) return kind;
    return kOtherMove;
}

void addToList(RefArray* list, engine::Ref* unit) {
    if (list) list->addObject(unit);
}

}  // namespace

WaveSpawner::WaveSpawner(BattleScreen* layer) : layer_(layer) {
    ENGINE_ASSERT(layer != nullptr, "game layer must be non-null");
    srand48(engine::Clock::currentTimeSeconds());
    Session* config = Session::shared();
    // Roster and quota are copies. What the session changes later does not reach them until
    // someone assigns them again.
    roster = config->enemyRoster;
    quota = config->enemyQuota;
    spawned = 0;
    bossSpawned = false;
}

void WaveSpawner::spawnTick(int tick) {
    if (!layer_ || !map) return;
    Session* config = Session::shared();
    if (config->battleRunning && !config->interludeRunning) {
        // Once the boss is in, further battle ticks do nothing until bossSpawned is cleared, as
        // the end of the interlude does below.
        if (bossSpawned) return;
        // The quota is tested once a tick, before the entries are walked, so a tick can overshoot
        // it: with a quota of 20 and 18 spawned, a formation brings the count to 23. The boss then
        // comes on the next tick, not on this one.
        if (spawned < quota) {
            map->collectTickEntries(tick);
            // Spawning adds nodes and may run unit code; walk a copy of the answer.
            const std::vector<SpawnEntry*> entries = map->tickEntries;
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (const EnemyPlaneData* record = rosterRecord(*entries[i], tick))
                    addEnemyPlane(*record, int(i), tick);
        } else {
            // This raises the session's quota only; the copy compared above stays as it is.
            config->enemyQuota += 1;
            config->scrollSpeed = 1;
            addBoss(config->bossPlane);
        }
    } else if (config->interludeRunning) {
        // The interlude ends on the tick that finds as many units counted as the list has entries:
        // with 12 entries, the first tick that sees spawned at 12. An empty list ends it at once.
        // The counters are reset before interludeFinished, so that call already finds them at
        // their starting values.
        if (spawned >= int(map->timeline->entries.size())) {
            spawned = 0;
            bossSpawned = false;
            layer_->interludeFinished();
            return;
        }
        map->collectTickEntries(tick);
        const std::vector<SpawnEntry*> entries = map->tickEntries;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (const EnemyPlaneData* record = rosterRecord(*entries[i], tick))
                addInterludePickup(*record, int(i));
    }
}

const EnemyPlaneData* WaveSpawner::rosterRecord(const SpawnEntry& entry, int tick) const {
    // Index 1 means roster[0], and both 0 and size + 1 are refused. The pointer leads into roster
    // and goes stale when roster is replaced; the add methods take the record by value.
    if (entry.rosterIndex >= 1 && entry.rosterIndex <= int(roster.size()))
        return &roster[entry.rosterIndex - 1];
    engine::log("level \"%s\", tick %d: roster index %d is outside the roster (1..%d); entry not spawned",
                map->timeline->name.c_str(), tick, entry.rosterIndex, int(roster.size()));
    return nullptr;
}

void WaveSpawner::addEnemyPlane(EnemyPlaneData record, int index, int tick) {
    (void)tick;
    if (!layer_ || !map || !layer_->playerPlane()) return;
    // The index refers to the map's live tickEntries, not to spawnTick's copy, so no other tick
    // may be collected between the two.
    if (index < 0 || index >= int(map->tickEntries.size())) return;
    const SpawnEntry& entry = *map->tickEntries[std::size_t(index)];
    EnemyPlaneObject* plane = EnemyPlaneObject::create(record);
    if (entry.moveType == kMoveFormation) {
        addEnemyPlanes(record);  // the plane made above is not used
        return;
    }
    const MoveKind& kind = moveKindOf(entry.moveType);
    // Counted even when the plane could not be built (its picture is missing): the level
    // must still reach its quota and send its boss.
    if (kind.counts) spawned += 1;
    if (!plane) return;
    ScreenMetrics* screen = ScreenMetrics::shared();
    // posX loses its fraction toward zero: 120.9 gives 120 and −0.5 gives 0.
    Spawn spawn{layer_, this, plane, record, int(entry.posX), screen->sx, screen->sy};
    if (entry.moveType == kMoveDive) addWarningChildren(plane);
    kind.place(spawn);
    Session* config = Session::shared();
    addToList(layer_->units()->enemyPlanes, plane);
    plane->armGuns(plane->attackMode, config->battleLevel, tick);
}

engine::Vec2 WaveSpawner::aimedEnd(const engine::Vec2& start, const engine::Vec2& player, float sy) {
    const float rise = start.y - player.y;
    // A plane level with the start has no line to follow: straight down instead of a
    // division by zero.
    if (rise == 0.0f) return {start.x, kBottomY * sy};
    // 1080 is the drop from the top at 960 to the end at −120. With sy 1, a start at (400, 960)
    // and the player at (200, 160), the path shifts 200 / 800 = 0.25 sideways for each unit of
    // fall, so it ends at x = 400 − 0.25 × 1080 = 130.
    return {start.x - (start.x - player.x) / rise * (kAimedDrop * sy), kBottomY * sy};
}

float WaveSpawner::aimedRotation(const engine::Vec2& start, const engine::Vec2& end,
                                 const engine::Vec2& player, float sy) {
    float degrees = float(engine::portableAtan(double(end.x / (kAimedDrop * sy)))) * 360.0f / 6.28f;
    if (start.x < player.x) degrees = -degrees;
    return degrees;
}

void WaveSpawner::addWarningChildren(EnemyPlaneObject* plane) {
    ScreenMetrics* screen = ScreenMetrics::shared();
    const float w = plane->getContentSize().width, h = plane->getContentSize().height;

    engine::Sprite* beam = engine::Sprite::create("particle/wsparticle_24.png");
    const float beamHeight = beam->getContentSize().height;
    // Stretches the beam to twice the screen height whatever the picture's size: a screen of 960
    // and a picture 64 high give a scale of 30. A picture without height keeps its scale, which
    // avoids a division by zero.
    if (beamHeight > 0) beam->setScaleY(2 * screen->winHeight / beamHeight);
    beam->setScaleX(5 * screen->sx);
    beam->setPosition({w * 0.5f, kBeamY * screen->sy});
    plane->addChild(beam, 0, kBeamTag);
    // The fades take 2 s together but the warning lasts 1.5 s, so the beam is removed halfway
    // through fading out.
    beam->runAction(engine::Sequence::create(engine::FadeIn::create(1), engine::FadeOut::create(1)));

    engine::Sprite* pulse = engine::Sprite::create("particle/wsparticle_09.png");
    pulse->setPosition({w * 0.5f, kTargetY * screen->sy});
    plane->addChild(pulse, 1, kTargetPulseTag);
    // Swells to double size and back once a second. It has no end of its own and stops when
    // removeFinishedPlane takes the child away.
    pulse->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 2), engine::ScaleTo::create(0.5f, 1))));

    engine::Sprite* rotor = engine::Sprite::create("particle/wsparticle_23.png");
    rotor->setPosition({w * 0.5f, kTargetY * screen->sy});
    plane->addChild(rotor, 1, kTargetRotorTag);
    rotor->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 180)));

    // The trail is optional: if its file cannot be read, the dive goes on without it.
    if (engine::Node* trail = readEffectFile("particle/wsparticle_bombtrail.ccbi")) {
        trail->setAnchorPoint({0, 0});
        trail->setPosition({w * 0.5f, h * 0.5f});
        plane->addChild(trail, -1, kTrailTag);
    }
}

void WaveSpawner::removeFinishedPlane(engine::Node* plane) {
    if (!plane) return;
    // Passing true also cleans up the children's actions, which for the two target marks would
    // repeat forever.
    for (int tag : {kBeamTag, kTargetRotorTag, kTargetPulseTag}) plane->removeChildByTag(tag, true);
}

void WaveSpawner::addEnemyPlanes(EnemyPlaneData record) {
    if (!layer_) return;
    // All five count now, although four of them are still to come. The quota can therefore be met,
    // and the boss sent in, while the formation is still arriving.
    spawned += kFormationSize;
    ScreenMetrics* screen = ScreenMetrics::shared();
    const float sx = screen->sx, sy = screen->sy;
    // Remainders 0 to 4 out of ten, so either direction is about equally likely.
    const bool leftToRight = lrand48() % 10 <= 4;
    // With sx 1 and a screen 640 wide, the planes fly from −50 to 790, or from 690 to −150.
    const int startX =
        leftToRight ? int(-kFormationEnter * sx) : int(screen->winWidth + kFormationEnter * sx);
    const int endX = leftToRight ? int(screen->winWidth + kFormationLeave * sx) : int(-kFormationLeave * sx);
    const double u1 = double(lrand48()) * kUnitDraw;
    const double u2 = double(lrand48()) * kUnitDraw;
    // A random height within each band, cut to a whole number; it is stretched below and the
    // band's low edge is added once more. With a band of 100 to 300 and a draw of 0.5, y1 is 200
    // and the start lies at 1.5 × 200 + 100 = 400, times sy.
    const int y1 = int(record.startBandLow + u1 * (record.startBandHigh - record.startBandLow));
    const int y2 = int(record.endBandLow + u2 * (record.endBandHigh - record.endBandLow));

    // Shared ownership keeps the path and record alive for callbacks that run seconds after this
    // function has returned.
    auto data = std::make_shared<FormationData>();
    data->record = record;
    data->start = {float(startX), (kFormationBandStretch * float(y1) + float(record.startBandLow)) * sy};
    data->end = {float(endX), (kFormationBandStretch * float(y2) + float(record.endBandLow)) * sy};

    // The first plane comes at once, the others on the layer 1 s apart: 0, 1, 2, 3 and 4 s
    // after this tick (an action's first step would come a frame late).
    addFormationPlane(layer_, *data);
    std::vector<engine::FiniteTimeAction*> steps;
    // Starts at 1 because plane 0 is already out; the loop adds four pairs of delay and spawn.
    for (int i = 1; i < kFormationSize; ++i) {
        steps.push_back(engine::DelayTime::create(kFormationSpacingSeconds));
        steps.push_back(engine::NodeCallback::create(
            [this, data](engine::Node* node) { addFormationPlane(node, *data); }));
    }
    // The layer runs the sequence, not the first plane, which may be destroyed before the last one
    // is due.
    layer_->runAction(engine::Sequence::create(steps));
}

void WaveSpawner::addFormationPlane(engine::Node* node, const FormationData& data) {
    (void)node;
    if (!layer_) return;
    EnemyPlaneData record = data.record;
    record.dropRule.clear();  // formation planes drop nothing
    EnemyPlaneObject* plane = EnemyPlaneObject::create(record);
    // Nothing is taken off the count when a plane cannot be built: addEnemyPlanes has already
    // counted all five.
    if (!plane) return;
    plane->setPosition(data.start);
    plane->runAction(flightOf(plane, float(record.moveTime), data.end));
    layer_->addChild(plane, plane->getZOrder(), BattleScreen::kEnemyTag);
    addToList(layer_->units()->enemyPlanes, plane);
}

void WaveSpawner::addInterludePickup(EnemyPlaneData record, int index) {
    if (!layer_ || !map) return;
    if (index < 0 || index >= int(map->tickEntries.size())) return;
    const SpawnEntry& entry = *map->tickEntries[std::size_t(index)];
    // Counted before the pickup is made, so one that cannot be created still brings the interlude
    // closer to its end.
    spawned += 1;
    PickupType type;
    // In the interlude, dropRule is read as the number of a pickup kind: "3" gives 3, and text
    // that does not start with a number gives 0. The record's score becomes the pickup's value.
    type.kind = std::atoi(record.dropRule.c_str());
    type.sameKind = type.kind;
    type.value = record.score;
    type.picture = record.pickupPicture;
    Pickup* item = Pickup::create(type);
    if (!item) return;
    ScreenMetrics* screen = ScreenMetrics::shared();
    const float x = float(int(entry.posX)) * screen->sx;
    item->setPosition({x, kTopY * screen->sy});
    item->setScale(screen->sx);
    layer_->addChild(item);
    addToList(layer_->units()->pickups, item);
    if (layer_->isMagnetRunning())
        item->startMagnetFlight();
    else
        item->runMove(engine::MoveTo::create(float(record.moveTime), {x, kItemEndY * screen->sy}));
}

void WaveSpawner::addBoss(BossPlane boss) {
    if (!layer_) return;
    // Set before anything else, so the following ticks return early instead of sending a second
    // boss.
    bossSpawned = true;
    BossObject* unit = BossObject::create(boss);
    if (!unit) return;
    ScreenMetrics* screen = ScreenMetrics::shared();
    screen->placeNode(unit, kBossX, kBossY, 0);
    unit->setAnchorPoint({0.5f, 0.5f});
    // The descent of 600 takes the boss from 1360 to 760, the height at which the sway then keeps
    // it. The steps are 2 s of warning, 2 s of descent, then the first sway.
    unit->runAction(engine::Sequence::create(
        engine::NodeCallback::create([this](engine::Node* n) { showBossWarning(n); }),
        engine::DelayTime::create(kBossWarningSeconds),
        engine::MoveBy::create(kBossDescentSeconds, {0, -kBossDescent * screen->sy}),
        engine::NodeCallback::create([this](engine::Node* n) { startBossSway(n); })));
    layer_->addChild(unit, unit->getZOrder(), BattleScreen::kBossTag);
    Session* config = Session::shared();
    addToList(layer_->units()->bossList, unit);
    unit->armGuns(boss.attackMode, config->battleLevel, 0);
}

void WaveSpawner::showBossWarning(engine::Node* boss) {
    Session* config = Session::shared();
    config->playSoundEffect(kBossWarningSound);
    if (engine::Node* warning = readEffectFile("particle/wsparticle_warning.ccbi")) {
        warning->setAnchorPoint({0, 0});
        ScreenMetrics::shared()->placeNode(warning, kWarningX, kWarningY, 0);
        // The boss has a parent by now, because addBoss puts it on the layer before the sequence
        // takes its first step.
        if (boss && boss->getParent()) boss->getParent()->addChild(warning);
    }
    if (!layer_) return;
    layer_->stopDashForBoss();
}

void WaveSpawner::startBossSway(engine::Node* boss) {
    if (!boss) return;
    ScreenMetrics* screen = ScreenMetrics::shared();
    const float bx = boss->getPositionX();
    // The target is fixed here, before the 1.5 s pause, so the boss heads for where the player was
    // at the start of the round. Only x follows; the height stays at 760.
    float px = Session::shared()->playerPosition.x;
    // Followed only as far as the boss and its bar stay on the screen.
    if (auto* unit = dynamic_cast<BossObject*>(boss)) px = unit->swayTargetX(px, screen->winWidth);
    // The time grows with the distance, which keeps the speed even: a whole design width takes 5 s
    // and half of it 2.5 s, times sx. With no distance to cover, the round is just the pause.
    const float seconds = std::fabs(bx - px) * 5 / kDesignWidth * screen->sx;
    // The last step calls this method again with the same boss, so the sway goes on as long as the
    // boss runs its actions.
    boss->runAction(engine::Sequence::create(
        engine::DelayTime::create(kBossSwayPause),
        engine::MoveTo::create(seconds, {px, kBossSwayY * screen->sy}),
        engine::NodeCallback::create([this](engine::Node* n) { startBossSway(n); })));
}
