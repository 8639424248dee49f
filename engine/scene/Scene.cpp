/*
 * Sets up a root node that ignores its anchor and takes the director's visible size in init().
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

Scene::Scene() {
    ignoreAnchor_ = true;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
