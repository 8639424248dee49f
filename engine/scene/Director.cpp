/*
 * Runs the frame loop, maps window pixels to design points and keeps the stack of scenes, the
 * running one last. Replacing or popping a scene only records a request, which stepFrame applies
 * between the scheduler's tick and drawing, while running the first scene and pushing take effect
 * at once. Frame size, design size and policy feed one function that derives the visible size and
 * scale, so each setter ends by calling it.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

Director* Director::shared() {
    // Never destroyed: nodes hold its scheduler and action manager until the process ends.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>(scheduler_.get())),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keyDispatcher_(std::make_unique<KeyDispatcher>()) {
    updateVisibleSize();
}

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0) {
        log("animation interval %f refused", seconds);
        return;
    }
    interval_ = seconds;
}

// --- frames -------------------------------------------------------------------------------

void Director::stepFrame() {
    // Once an ended frame has removed its scenes, later calls return here, and totalFrames_ stops
    // counting.
    if (!animating_ || endHandled_) return;
    // The step is the fixed interval, not measured time, so a late frame slows the game rather
    // than making it jump.
    if (!paused_) scheduler_->update(float(interval_));
    // Waiting until the tick is over keeps a scene from being torn down inside one of its own
    // timers or actions.
    applyNextScene();
    if (drawing_) drawFrame();
    if (ended_) {
        removeAllScenes();
        endHandled_ = true;
    }
    // Autoreleased objects that nobody retained during the frame go here, including those let go
    // by the scene changes above.
    AutoreleasePool::shared().drain();
    ++totalFrames_;
}

void Director::drawFrame() {
    if (!backend_) return;
    backend_->beginFrame(visibleSize_, Rgba{0, 0, 0, 255});
    // With no running scene the frame is still begun and ended, which leaves a black picture.
    if (Scene* scene = getRunningScene()) scene->visit(*backend_);
    backend_->endFrame();
}

// --- sizes --------------------------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    // Both sizes serve as divisors in updateVisibleSize and convertToDesign, so zero is refused
    // and the previous size stays.
    if (width <= 0 || height <= 0) {
        log("frame size %gx%g refused", width, height);
        return;
    }
    frameSize_ = {width, height};
    updateVisibleSize();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        log("design resolution %gx%g refused", width, height);
        return;
    }
    designSize_ = {width, height};
    policy_ = policy;
    designSet_ = true;
    updateVisibleSize();
}

void Director::updateVisibleSize() {
    if (!designSet_) {
        visibleSize_ = frameSize_;
        scaleX_ = scaleY_ = 1;
        return;
    }
    // Example with design 640x960 and frame 960x1920: ExactFit scales by 1.5 and 2; FixedHeight
    // shows 480x960 at scale 2; FixedWidth shows 640x1280 at scale 1.5.
    switch (policy_) {
        case ResolutionPolicy::ExactFit:
            visibleSize_ = designSize_;
            scaleX_ = frameSize_.width / designSize_.width;
            scaleY_ = frameSize_.height / designSize_.height;
            break;
        case ResolutionPolicy::FixedHeight:
            visibleSize_ = {designSize_.height * frameSize_.width / frameSize_.height, designSize_.height};
            scaleX_ = scaleY_ = frameSize_.height / designSize_.height;
            break;
        case ResolutionPolicy::FixedWidth:
            visibleSize_ = {designSize_.width, designSize_.width * frameSize_.height / frameSize_.width};
            scaleX_ = scaleY_ = frameSize_.width / designSize_.width;
            break;
    }
}

Vec2 Director::convertToDesign(float windowX, float windowY) const {
    // In the FixedHeight example above, window pixel (480, 480) becomes (240, (1920 - 480) / 2) =
    // (240, 720).
    return {windowX / scaleX_, (frameSize_.height - windowY) / scaleY_};
}

// --- scenes -------------------------------------------------------------------------------

Scene* Director::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

void Director::runWithScene(Scene* scene) {
    ENGINE_ASSERT(scene, "running a null scene");
    ENGINE_ASSERT(stack_.empty(), "runWithScene with a scene already running");
    if (!scene || !stack_.empty()) return;
    // On the stack before onEnter, so getRunningScene already returns the new scene while it is
    // entering.
    stack_.emplace_back(scene);
    scene->onEnter();
    scene->transitionFinished();
}

void Director::replaceScene(Scene* scene) {
    ENGINE_ASSERT(scene, "replacing with a null scene");
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    // The last request before the change wins: this overwrites an earlier replacement and cancels
    // a pending pop.
    nextScene_ = scene;
    nextIsPop_ = false;
}

void Director::pushScene(Scene* scene) {
    ENGINE_ASSERT(scene, "pushing a null scene");
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    stack_.back()->onExit();
    stack_.emplace_back(scene);
    scene->onEnter();
    scene->transitionFinished();
}

void Director::popScene() {
    if (stack_.size() <= 1) {
        end();
        return;
    }
    nextScene_.reset();
    // A flag, not a count: two calls within one frame take off one scene.
    nextIsPop_ = true;
}

void Director::applyNextScene() {
    if (nextIsPop_) {
        nextIsPop_ = false;
        if (stack_.size() > 1) {
            // This reference keeps the leaving scene alive after pop_back, until the scene below
            // has entered.
            RefPtr<Scene> top = stack_.back();
            top->onExit();
            top->cleanup();
            stack_.pop_back();
            stack_.back()->onEnter();
            stack_.back()->transitionFinished();
        }
    }
    // Tested after the pop, so a replacement requested by the uncovered scene's onEnter takes
    // effect in this same frame.
    if (nextScene_) {
        // Emptied before any callback runs, so a replaceScene made from onExit or onEnter is
        // stored for the next frame instead of being wiped.
        RefPtr<Scene> next = std::move(nextScene_);
        nextScene_.reset();
        if (stack_.empty()) {
            stack_.push_back(next);
        } else {
            RefPtr<Scene> old = stack_.back();
            if (old->isRunning()) old->onExit();
            old->cleanup();
            stack_.back() = next;
        }
        next->onEnter();
        next->transitionFinished();
    }
}

void Director::removeAllScenes() {
    nextScene_.reset();
    nextIsPop_ = false;
    while (!stack_.empty()) {
        // Held locally because the stack's own reference goes before onExit and cleanup are
        // called.
        RefPtr<Scene> s = stack_.back();
        stack_.pop_back();
        // Scenes lower in the stack had their onExit when another was pushed over them; the check
        // avoids a second one.
        if (s->isRunning()) s->onExit();
        s->cleanup();
    }
}

// --- services -----------------------------------------------------------------------------

void Director::setRenderBackend(RenderBackend* backend) {
    // Null is accepted: drawFrame then returns at once, and dying textures release their handles
    // directly.
    backend_ = backend;
    setCurrentRenderBackend(backend);
}

void Director::shutDown() {
    ENGINE_ASSERT(!scheduler_->isTicking(), "shutDown during a frame");
    removeAllScenes();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    touchDispatcher_->removeAllDelegates();
    touchDispatcher_->forgetTouches();
    keyDispatcher_->removeAllDelegates();
    NotificationCenter::shared().removeEverything();
    AutoreleasePool::shared().drain();
    // Objects released by the drain may have scheduled or run something on their way out.
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();

    totalFrames_ = 0;
    interval_ = kDefaultInterval;
    animating_ = true;
    paused_ = false;
    ended_ = false;
    endHandled_ = false;
    displayStats_ = false;
    frameSize_ = {640, 960};
    designSize_ = {640, 960};
    policy_ = ResolutionPolicy::FixedHeight;
    designSet_ = false;
    // Visible size and scale are derived values; with designSet_ false this makes them 640x960 and
    // 1.
    updateVisibleSize();
}

}  // namespace engine
