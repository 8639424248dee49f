/*
 * Surrounds each effect test with a started engine and takes it down again. SetUp redirects asset
 * lookup to a fresh folder, installs the backend and runs a scene, and clears the log last so that
 * a test sees just its own lines. The director, file lookup, texture cache, loader registry and
 * release pool are shared by the whole process, so TearDown must empty them or one test's
 * leftovers would reach the next. In between, tests write assets, advance frames and inspect
 * nodes, batches or the log.
 */
#pragma once
// A running scene drawn into a recording backend, a private asset folder for effect files, and
// a clean engine after every test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/effects/LoaderRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TextureCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureHandle.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

// Keeps the triangle batches of the last frame drawn.
class RecordingBackend : public RenderBackend {
  public:
    // Owns a copy of the vertices but not the texture, whose pointer is only good while the
    // texture lives.
    struct Batch {
        const Texture* texture = nullptr;
        std::vector<Vertex> vertices;
        Blend blend;
    };

    const char* name() const override { return "recording"; }
    // Batches start afresh with each frame, whereas the sprite counter keeps adding up over
    // frames.
    void beginFrame(const Size&, Rgba) override { batches.clear(); }
    void drawSprite(const SpriteQuad&) override { ++sprites; }
    void drawColorRect(const AffineTransform&, const Size&, Rgba, Blend) override {}
    void drawTriangles(const Texture* texture, const Vertex* vertices, int count, Blend blend) override {
        // Copied because the caller's vertex array need not outlive the call.
        batches.push_back({texture, std::vector<Vertex>(vertices, vertices + count), blend});
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    void releaseTexture(Texture* texture) override { releaseTextureHandle(texture); }
    void invalidateAll() override {}

    std::vector<Batch> batches;
    int sprites = 0;
};

class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoot_ = FileUtils::shared().assetRoot();
        // The process id separates test programs running in parallel, and the counter separates
        // tests within one process.
        assetDir_ = std::filesystem::temp_directory_path() /
                    ("effects-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
        std::filesystem::create_directories(assetDir_);
        FileUtils::shared().setAssetRoot(assetDir_.string());
        Director::shared()->setRenderBackend(&backend);
        scene = Scene::create();
        Director::shared()->runWithScene(scene);
        Log::clear();
    }

    void TearDown() override {
        // Goes first, while the backend is still installed. The backend is a member of this
        // fixture, so the director must let go of it before the fixture is destroyed.
        Director::shared()->shutDown();
        Director::shared()->setRenderBackend(nullptr);
        TextureCache::shared().removeAllTextures();
        LoaderRegistry::resetShared();
        // Drained after the director, cache and registry have dropped their references, so objects
        // waiting in the pool are released within this test.
        AutoreleasePool::shared().drain();
        FileUtils::shared().setAssetRoot(savedRoot_);
        // With an error code remove_all() does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(assetDir_, ec);
    }

    void writeAsset(const std::string& path, const std::string& text) {
        std::filesystem::path full = assetDir_ / path;
        std::filesystem::create_directories(full.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read. An existing file is overwritten.
        std::ofstream(full, std::ios::binary) << text;
    }

    // A generated picture in the texture cache under an asset path.
    Texture* addPicture(const std::string& path, int w = 4, int h = 4) {
        // Four bytes per pixel, all 255, give opaque white. An 8 by 6 picture needs 192 bytes.
        Texture* t = Texture::createWithPixels(w, h, std::vector<uint8_t>(std::size_t(w) * h * 4, 255));
        TextureCache::shared().addTexture(path, t);
        return t;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::shared()->stepFrame();
    }

    static int logLinesWith(const std::string& text) { return Log::count(text); }

    RecordingBackend backend;
    Scene* scene = nullptr;  // held by the director

  private:
    std::filesystem::path assetDir_;
    std::string savedRoot_;
    static inline int counter_ = 0;
};

}  // namespace engine::testing
