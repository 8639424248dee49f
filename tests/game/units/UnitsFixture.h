#pragma once
// A small headless battle stand-in for unit tests: the real application is launched (content
// tables, profile, screen factors, assets), the play field of level 1 is set, and a scene
// with one plain layer replaces the title menu. Like the battle layer, that layer steps every
// unit child once per frame; it also records every bullet put into it, with the frame number.
// It is the Battlefield of the units put into it and owns their unit lists, as the battle
// does; the plane is the Ship in it, and no magnet runs. No other battle rule applies here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/profile/RefArray.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"
#include "game/units/BattleUnits.h"
#include "game/units/Battlefield.h"
#include "game/units/Bullet.h"
#include "game/units/Ship.h"
#include "game/units/UnitSprite.h"
#include "tests/support/AppFixture.h"

// What the test layer saw of a bullet when it was added.
struct BulletArrival {
    int frame = 0;  // UnitsFixture::frame() of the frame that added it
    std::string key;
    engine::Vec2 position;
    float angle = 0;
    bool isEnemy = false;
    bool aimed = false;
    int zOrder = 0;
};

class UnitTestLayer : public engine::Layer, public Battlefield {
  public:
    ENGINE_STATIC_CREATE(UnitTestLayer)

    bool init() override {
        if (!Layer::init()) return false;
        scheduleUpdate();
        return true;
    }
    // Steps each unit child once, as the battle layer does (units may leave while stepped).
    void update(float dt) override {
        if (!stepsUnits) return;
        std::vector<engine::RefPtr<engine::Node>> children(getChildren().begin(), getChildren().end());
        for (const auto& child : children)
            if (auto* unit = dynamic_cast<UnitSprite*>(child.get()); unit && unit->getParent() == this)
                unit->update(dt);
    }
    void addChild(engine::Node* child, int zOrder, int tag) override {
        if (auto* unit = dynamic_cast<UnitSprite*>(child)) unit->joinBattle(this);
        if (auto* bullet = dynamic_cast<Bullet*>(child))
            arrivals.push_back({frameNumber, bulletKeyOf(bullet), bullet->getPosition(), bullet->angle,
                                bullet->isEnemy, bullet->aimed, zOrder});
        Layer::addChild(child, zOrder, tag);
    }
    using Layer::addChild;

    engine::Node* battleLayer() override { return this; }
    BattleUnits* units() override { return &unitLists; }
    Ship* playerPlane() const override { return Ship::planeInLayer(const_cast<UnitTestLayer*>(this)); }
    bool isMagnetRunning() const override { return false; }
    void planeDestroyed(Ship*) override {}

    BattleUnits unitLists;  // the lists of the units put into this layer

    bool stepsUnits = true;  // tests of a single step may turn the stepping off
    int frameNumber = 0;     // set by the fixture before each frame
    std::vector<BulletArrival> arrivals;

  private:
    // The bullet record has no back link to its key; the picture names it ("plane/bomb/e4.png").
    static std::string bulletKeyOf(const Bullet* bullet) {
        const std::string& p = bullet->picture;
        const auto slash = p.find_last_of('/');
        const auto dot = p.find_last_of('.');
        return p.substr(slash == std::string::npos ? 0 : slash + 1,
                        dot == std::string::npos ? p.npos : dot - slash - 1);
    }
};

class UnitsFixture : public AppFixture {
  protected:
    static constexpr int kSecond = 60;  // frames

    void SetUp() override {
        AppFixture::SetUp();
        launch(windowWidth, windowHeight);
        Session* config = Session::shared();
        config->setLevel(0);
        scene_ = engine::Scene::create();
        testLayer_ = UnitTestLayer::create();
        scene_->addChild(testLayer_.get());
        engine::Director::shared()->replaceScene(scene_.get());
        step();  // the title menu leaves, the test scene enters
        ASSERT_EQ(engine::Director::shared()->getRunningScene(), scene_.get());
        ASSERT_TRUE(testLayer_->isRunning());
    }
    void TearDown() override {
        testLayer_->unitLists.clearAll();
        testLayer_.reset();
        scene_.reset();
        AppFixture::TearDown();
    }

    // Steps frames, numbering them from 1 (the first frame after SetUp).
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            testLayer_->frameNumber = ++frame_;
            step();
        }
    }
    // Runs until pred holds or `limit` frames have passed; true when it held.
    template <typename Pred>
    bool runUntil(Pred pred, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            run(1);
        }
        return pred();
    }
    int frame() const { return frame_; }

    UnitTestLayer* layer() const { return testLayer_.get(); }
    // A bare unit at (x, y) in the test layer, to carry launchers.
    UnitSprite* addCarrier(engine::Vec2 at) {
        UnitSprite* carrier = UnitSprite::create();
        carrier->setPosition(at);
        testLayer_->addChild(carrier);
        return carrier;
    }
    static Session* config() { return Session::shared(); }
    static float sx() { return ScreenMetrics::shared()->sx; }
    static float sy() { return ScreenMetrics::shared()->sy; }
    BattleUnits* units() const { return &testLayer_->unitLists; }
    RefArray& playBullets() const { return *units()->playerBullets; }
    RefArray& enemyBullets() const { return *units()->enemyBullets; }
    // Frames of the bullet arrivals so far.
    std::vector<int> arrivalFrames() const {
        std::vector<int> out;
        for (const BulletArrival& a : testLayer_->arrivals) out.push_back(a.frame);
        return out;
    }

    // Window the application is launched with: 720 x 1280 gives sx = 0.84375, sy = 1 (the
    // height is fixed at 960 design points), so a mix-up of the two factors shows.
    int windowWidth = 720;
    int windowHeight = 1280;

  private:
    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<UnitTestLayer> testLayer_;
    int frame_ = 0;
};
