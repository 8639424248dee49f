// The ground under the battle: two copies of the level's ground picture that slide down and
// leapfrog, the layer of ground targets that slides with them, the level-clear overlay that
// slides at double speed, and the two banks of clouds of the flight between levels.
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/WaveSpawner.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"

namespace {

// The ground picture is 1024 high; two copies 1024 sy apart tile the height.
constexpr float kGroundHeight = 1024;
constexpr float kGroundX = 160;  // placed here, then kept at 320 sx by the scroll
constexpr float kScrollX = 320;
constexpr int kBossScrollSpeed = 2;

// A bank of five clouds across the screen.
struct Cloud {
    float x;
    const char* picture;
};
constexpr Cloud kClouds[] = {
    {0, "plane/bg/groundCloud2.png"},   {160, "plane/bg/groundCloud1.png"},
    {320, "plane/bg/groundCloud2.png"}, {480, "plane/bg/groundCloud1.png"},
    {640, "plane/bg/groundCloud2.png"},
};
// Where a bank starts, where its first move ends (× sx, not sy), and how long it then falls
// the last 200 sy.
struct CloudBank {
    float startY;
    float endY;
    float lastFallSeconds;
};
constexpr CloudBank kLowerBank{1536, -32, 0.2f};
constexpr CloudBank kUpperBank{960, -544, 0.5f};
constexpr float kCloudMoveSeconds = 2.0f;
constexpr float kCloudLastFall = 200;

engine::Sprite* groundPicture(BattleScreen* layer, float y) {
    engine::Sprite* ground = engine::Sprite::create(Session::shared()->groundPicture);
    ground->setAnchorPoint({0.5f, 0});
    ScreenMetrics::shared()->placeNode(ground, kGroundX, y, 0);
    layer->addChild(ground, BattleScreen::kGroundZOrder);
    return ground;
}

void createCloudBank(BattleScreen* layer, const CloudBank& bank) {
    ScreenMetrics* screen = ScreenMetrics::shared();
    for (const Cloud& cloud : kClouds) {
        engine::Sprite* sprite = engine::Sprite::create(cloud.picture);
        screen->placeNode(sprite, cloud.x, bank.startY, 1);
        layer->addChild(sprite, BattleScreen::kCloudZOrder);
        sprite->runAction(engine::Sequence::create(
            engine::MoveTo::create(kCloudMoveSeconds, {cloud.x * screen->sx, bank.endY * screen->sx}),
            engine::MoveBy::create(bank.lastFallSeconds, {0, -kCloudLastFall * screen->sy}),
            engine::NodeCallback::create(layer, &BattleScreen::removeCloud)));
    }
}

}  // namespace

void BattleScreen::initBackground() {
    ground1 = groundPicture(this, 0);
    ground2 = groundPicture(this, kGroundHeight);
    groundLayer = engine::Layer::create();
    groundLayer->setPosition({0, 0});
    addChild(groundLayer, kGroundLayerZOrder, kGroundLayerTag);
}

void BattleScreen::scrollGround(float dt) {
    (void)dt;
    Session* config = Session::shared();
    if (waveSpawner && waveSpawner->bossSpawned) config->scrollSpeed = kBossScrollSpeed;
    const float s = float(config->scrollSpeed);
    const float sx = ScreenMetrics::shared()->sx, sy = ScreenMetrics::shared()->sy;
    if (ground1 && ground2) {
        ground1->setPosition({kScrollX * sx, ground1->getPositionY() - s});
        ground2->setPosition({kScrollX * sx, ground2->getPositionY() - s});
        if (ground1->getPositionY() < -kGroundHeight * sy)
            ground1->setPosition({kScrollX, ground2->getPositionY() + kGroundHeight * sy});
        if (ground2->getPositionY() < -kGroundHeight * sy)
            ground2->setPosition({kScrollX, ground1->getPositionY() + kGroundHeight * sy});
    }
    if (clearOverlay2) {
        float y = clearOverlay2->getPositionY() - 2 * s;
        if (y < -kGroundHeight * sy) y += 2 * kGroundHeight * sy;
        clearOverlay2->setPositionY(y);
    }
    if (groundLayer) groundLayer->setPosition({0, groundLayer->getPositionY() - s});
    config->scrollDistance += s;
}

void BattleScreen::createCloudDown() {
    createCloudBank(this, kLowerBank);
}

void BattleScreen::createCloudUp() {
    createCloudBank(this, kUpperBank);
}

void BattleScreen::removeCloud(engine::Node* cloud) {
    if (cloud) cloud->removeFromParent(true);
}
