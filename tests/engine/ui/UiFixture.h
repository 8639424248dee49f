/*
 * Lets a UI test drive the engine one frame at a time and then read what was drawn. The helpers
 * feed touches straight into the dispatcher, frames() steps the director, and the draw calls land
 * in the lists of the fixture's backend. Those lists describe a single frame, because the next
 * beginFrame empties them, so a test reads them before it steps again. The director, the file
 * utilities, the texture cache and the log are shared by the whole process, so SetUp points them
 * at this test's own things and TearDown lets go of them again.
 */
#pragma once
// Shared by the UI tests: a running scene drawn into a recording backend, a private asset
// folder, generated pictures in the texture cache, touches through the director's dispatcher,
// and a purged engine after every test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TextureCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureHandle.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine::uitest {

// Keeps the calls of each kind in the order they came, but in separate lists, so the order between
// a sprite and a triangle batch is not recorded. Blend modes of rectangles and triangles are
// dropped too.
class RecordingBackend : public RenderBackend {
  public:
    struct Triangles {
        const Texture* texture = nullptr;
        std::vector<Vertex> vertices;
    };

    const char* name() const override { return "recording"; }
    void beginFrame(const Size&, Rgba) override {
        sprites.clear();
        triangles.clear();
        colorRects.clear();
        clips.clear();
        // Resetting the depth here keeps a frame with unequal pushes and pops from spoiling the
        // count of the next one.
        depth = 0;
    }
    void drawSprite(const SpriteQuad& q) override { sprites.push_back(q); }
    void drawColorRect(const AffineTransform& t, const Size& s, Rgba c, Blend) override {
        colorRects.push_back({t, s, c});
    }
    void drawTriangles(const Texture* texture, const Vertex* v, int count, Blend) override {
        // Copies the vertices, so the record stays valid whatever the caller does with its buffer
        // after the call.
        triangles.push_back({texture, std::vector<Vertex>(v, v + count)});
    }
    void pushClip(const Rect& r) override {
        // A rectangle stays in the list after its pop; only depth tells how many clips are open,
        // and it goes negative when pops outnumber pushes.
        clips.push_back(r);
        ++depth;
    }
    void popClip() override { --depth; }
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    void releaseTexture(Texture* texture) override { releaseTextureHandle(texture); }
    void invalidateAll() override {}

    // The sprites of the last frame drawn with texture t.
    std::vector<SpriteQuad> spritesOf(const Texture* t) const {
        std::vector<SpriteQuad> out;
        // Textures are compared by address, and the result keeps the drawing order.
        for (const SpriteQuad& q : sprites)
            if (q.texture == t) out.push_back(q);
        return out;
    }

    struct ColorRect {
        AffineTransform transform;
        Size size;
        Rgba color;
    };
    std::vector<SpriteQuad> sprites;
    std::vector<Triangles> triangles;
    std::vector<ColorRect> colorRects;
    std::vector<Rect> clips;
    int depth = 0;  // open clips; 0 after a balanced frame
};

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        director()->shutDown();
        // Read before setAssetRoot replaces it, so that TearDown can put it back.
        savedRoot_ = FileUtils::shared().assetRoot();
        // The process id separates test runs going on side by side, the counter separates the
        // tests within one run: the third test of process 812 gets ui-test-812-3.
        assetDir_ = std::filesystem::temp_directory_path() /
                    ("ui-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
        std::filesystem::create_directories(assetDir_);
        FileUtils::shared().setAssetRoot(assetDir_.string());
        director()->setRenderBackend(&backend);
        scene = Scene::create();
        director()->runWithScene(scene);
        // Comes last, so that logLinesWith counts what the test itself causes and not lines from
        // the set-up.
        Log::clear();
    }

    void TearDown() override {
        director()->shutDown();
        // The backend is a member of this fixture and dies with it, while the director lives on,
        // so the director must not keep the pointer.
        director()->setRenderBackend(nullptr);
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::shared().drain();
        FileUtils::shared().setAssetRoot(savedRoot_);
        std::error_code ec;
        // With an error code the call does not throw, so a folder that cannot be deleted does not
        // fail the test.
        std::filesystem::remove_all(assetDir_, ec);
        Log::setEcho(true);
    }

    static Director* director() { return Director::shared(); }
    static TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
    static void frames(int n = 1) {
        for (int i = 0; i < n; ++i) director()->stepFrame();
    }

    // One finger: down, optional moves, up.
    static void tap(Vec2 at) {
        // The touch helpers share finger id 1, so press, moveTo and release form one gesture. None
        // of them steps a frame; a test that needs time to pass calls frames() in between.
        touches()->touchesBegan(1, at);
        touches()->touchesEnded(1, at);
    }
    static void press(Vec2 at) { touches()->touchesBegan(1, at); }
    static void moveTo(Vec2 at) { touches()->touchesMoved(1, at); }
    static void release(Vec2 at) { touches()->touchesEnded(1, at); }
    static void cancel(Vec2 at) { touches()->touchesCancelled(1, at); }
    // A drag from a to b in n equal moves, then lifted at b.
    static void drag(Vec2 a, Vec2 b, int n = 10, bool lift = true) {
        press(a);
        // Each point is worked out from a rather than from the point before, so rounding does not
        // add up: from x 0 to 100 in 10 moves gives 10, 20 and so on to 100. With lift false the
        // finger stays down until a later release or cancel.
        for (int i = 1; i <= n; ++i) moveTo(a + (b - a) * (float(i) / float(n)));
        if (lift) release(b);
    }

    void writeAsset(const std::string& path, const std::string& text) {
        std::filesystem::path full = assetDir_ / path;
        std::filesystem::create_directories(full.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the file can be read
        // as soon as this returns.
        std::ofstream(full, std::ios::binary) << text;
    }

    // A generated picture in the texture cache under an asset path.
    static Texture* addPicture(const std::string& path, int w, int h) {
        // Four bytes a pixel, each 255; the cast makes the product a size_t before it can overflow
        // an int.
        Texture* t = Texture::createWithPixels(w, h, std::vector<uint8_t>(std::size_t(w) * h * 4, 255));
        TextureCache::shared().addTexture(path, t);
        return t;
    }

    static int logLinesWith(const std::string& text) { return Log::count(text); }

    RecordingBackend backend;
    Scene* scene = nullptr;  // held by the director

  private:
    std::filesystem::path assetDir_;
    std::string savedRoot_;
    // Static because gtest builds a new fixture object for each test; a plain member would start
    // at 0 every time.
    static inline int counter_ = 0;
};

}  // namespace engine::uitest
