#pragma once
// Draws nothing and keeps no pixels; counts what the scene graph asked for, so headless tests
// can check that something was (or was not) drawn.
#include "engine/render/RenderBackend.h"
#include "engine/render/TextureHandle.h"

namespace engine {

class NullBackend : public RenderBackend {
  public:
    struct Counts {
        int frames = 0;   // endFrame calls
        int sprites = 0;  // drawSprite calls
        int colorRects = 0;
        int triangleCalls = 0;
        int vertices = 0;  // vertices handed to drawTriangles
        int clips = 0;     // pushClip calls
        int unbalancedPops = 0;
    };

    const char* name() const override { return "null"; }
    void beginFrame(const Size& visibleSize, Rgba) override {
        visibleSize_ = visibleSize;
        frame_ = Counts{};
        depth_ = 0;
    }
    void drawSprite(const SpriteQuad&) override {
        ++frame_.sprites;
        ++total_.sprites;
    }
    void drawColorRect(const AffineTransform&, const Size&, Rgba, Blend) override {
        ++frame_.colorRects;
        ++total_.colorRects;
    }
    void drawTriangles(const Texture*, const Vertex*, int count, Blend) override {
        ++frame_.triangleCalls;
        ++total_.triangleCalls;
        frame_.vertices += count;
        total_.vertices += count;
    }
    void pushClip(const Rect&) override {
        ++depth_;
        ++frame_.clips;
        ++total_.clips;
    }
    void popClip() override {
        if (depth_ > 0) {
            --depth_;
        } else {
            ++frame_.unbalancedPops;
            ++total_.unbalancedPops;
        }
    }
    void endFrame() override {
        ++total_.frames;
        last_ = frame_;
        last_.frames = 1;
    }
    bool saveScreenshot(const std::string&) override { return false; }
    // A texture may carry a handle of a real backend that drew it earlier.
    void releaseTexture(Texture* texture) override { releaseTextureHandle(texture); }
    void invalidateAll() override {}

    const Counts& lastFrame() const { return last_; }  // the last finished frame
    const Counts& total() const { return total_; }     // since creation or resetCounts()
    const Size& visibleSize() const { return visibleSize_; }
    void resetCounts() { total_ = last_ = frame_ = Counts{}; }

  private:
    Counts frame_, last_, total_;
    Size visibleSize_;
    int depth_ = 0;
};

}  // namespace engine
