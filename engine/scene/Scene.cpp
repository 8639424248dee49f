/*
 * Sizes a scene from the director at init, so the director's visible size must be set by then.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

Scene::Scene() {
    positionAtCorner_ = true;
}

bool Scene::init() {
    setContentSize(Director::shared()->getVisibleSize());
    return true;
}

}  // namespace engine
