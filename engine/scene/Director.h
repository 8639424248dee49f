#pragma once
// The frame loop. The host paces frames and calls stepFrame() once per frame after it has
// dispatched that frame's input. A frame: the scheduler ticks (timers, per-frame updates,
// actions) unless paused; a scene change requested meanwhile takes effect; the running scene
// is drawn through the render backend, if one is set; the autorelease pool is drained.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class KeyDispatcher;
class RenderBackend;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy {
    ExactFit,     // design size stretched over the frame
    FixedHeight,  // visible height = design height, width follows the frame's aspect
    FixedWidth,   // visible width = design width, height follows the frame's aspect
};

class Director {
  public:
    static constexpr double kDefaultInterval = 1.0 / 60.0;

    static Director* shared();

    // --- frames -------------------------------------------------------------------------
    void stepFrame();
    // Whether stepFrame draws (on by default). Headless runs that only simulate turn it off and
    // draw the frames they look at with drawFrame().
    void setDrawing(bool on) { drawing_ = on; }
    bool isDrawing() const { return drawing_; }
    // Draws the running scene into the backend now.
    void drawFrame();
    uint64_t totalFrames() const { return totalFrames_; }
    // The frame length the host paces to; also the dt every update receives.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    // Stopped: stepFrame does nothing at all.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Paused: timers and actions stand still; drawing and touches go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // The host loop ends after the current frame; that frame's end removes the scenes with
    // cleanup.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // --- sizes --------------------------------------------------------------------------
    // Window size in pixels.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    // The design-space area the window shows (the whole window).
    const Size& getVisibleSize() const { return visibleSize_; }
    // Window pixels per design point.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Window pixel (y down) to design point (y up).
    Vec2 convertToDesign(float windowX, float windowY) const;

    // --- scenes -------------------------------------------------------------------------
    // First scene: enters at once.
    void runWithScene(Scene* scene);
    // The new scene replaces the running one in the coming frame (after its tick, before it is
    // drawn); the old one leaves with cleanup. With no running scene it enters at once.
    void replaceScene(Scene* scene);
    // The running scene leaves without cleanup (paused) and the new one runs on top of it.
    void pushScene(Scene* scene);
    // Back to the scene below (the top one leaves with cleanup); with one scene, ends.
    void popScene();
    Scene* getRunningScene() const;
    int sceneStackSize() const { return int(stack_.size()); }

    // --- services -----------------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    KeyDispatcher* getKeyDispatcher() const { return keyDispatcher_.get(); }
    // Not owned; also made the current backend textures report to.
    void setRenderBackend(RenderBackend* backend);
    RenderBackend* getRenderBackend() const { return backend_; }

    // Back to a clean state (tests, shutdown): scenes leave with cleanup, every timer, action,
    // touch and keypad delegate and notification observer is dropped, the pool is drained and
    // the flags and sizes return to their defaults. The render backend is kept.
    void shutDown();

  private:
    Director();
    void applyNextScene();
    void removeAllScenes();
    void updateVisibleSize();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeyDispatcher> keyDispatcher_;
    RenderBackend* backend_ = nullptr;
    bool drawing_ = true;

    std::vector<RefPtr<Scene>> stack_;  // running scene last
    RefPtr<Scene> nextScene_;           // replaces the top at the next frame
    bool nextIsPop_ = false;

    uint64_t totalFrames_ = 0;
    double interval_ = kDefaultInterval;
    bool animating_ = true;
    bool paused_ = false;
    bool ended_ = false;
    bool endHandled_ = false;
    bool displayStats_ = false;

    Size frameSize_{640, 960};
    Size designSize_{640, 960};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
    bool designSet_ = false;
    Size visibleSize_{640, 960};
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine
