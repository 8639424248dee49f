#pragma once
// Shared by the core tests: a clean director before and after each test, frame stepping and a
// backend that records what the scene graph drew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace enginetest {

// Records the draw calls of the last frame; tests tell the draws apart by size and colour.
class RecordingBackend : public engine::RenderBackend {
  public:
    struct Draw {
        enum Kind { Sprite, ColorRect, Triangles } kind;
        engine::Size size;
        engine::AffineTransform transform;
        engine::Rgba color;
        engine::Blend blend;
        bool flipX = false, flipY = false;
        const engine::Texture* texture = nullptr;
        engine::Rect texRect;
    };
    std::vector<Draw> draws;  // of the last frame
    int frames = 0;
    engine::Size visibleSize;

    const char* name() const override { return "recording"; }
    void beginFrame(const engine::Size& size, engine::Rgba) override {
        draws.clear();
        visibleSize = size;
    }
    void drawSprite(const engine::SpriteQuad& q) override {
        draws.push_back(
            {Draw::Sprite, q.size, q.transform, q.color, q.blend, q.flipX, q.flipY, q.texture, q.texRect});
    }
    void drawColorRect(const engine::AffineTransform& t, const engine::Size& s, engine::Rgba c,
                       engine::Blend b) override {
        draws.push_back({Draw::ColorRect, s, t, c, b, false, false, nullptr, {}});
    }
    void drawTriangles(const engine::Texture* tex, const engine::Vertex*, int, engine::Blend b) override {
        draws.push_back({Draw::Triangles, {}, {}, {}, b, false, false, tex, {}});
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override { ++frames; }
    bool saveScreenshot(const std::string&) override { return false; }
    void releaseTexture(engine::Texture*) override {}
    void invalidateAll() override {}
};

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        director()->shutDown();
    }
    void TearDown() override {
        director()->setRenderBackend(nullptr);
        director()->shutDown();
        engine::Log::setEcho(true);
    }
    static engine::Director* director() { return engine::Director::shared(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->stepFrame();
    }
    // A running scene to attach nodes to.
    engine::Scene* runScene() {
        engine::Scene* s = engine::Scene::create();
        director()->runWithScene(s);
        return s;
    }
};

}  // namespace enginetest
