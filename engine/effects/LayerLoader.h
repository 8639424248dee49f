#pragma once
// Loader of layer classes ("Layer", and the roots games register, such as "MainMenuScene").
// A game supplies its own layer class by overriding createLayer(), or in one line with
// LayerLoaderOf:
//     using MainMenuSceneLoad = engine::LayerLoaderOf<MainMenuScene>;  // factory: MainMenuScene::create()
//     lib->registerLoader("MainMenuScene", MainMenuSceneLoad::loader());
#include "engine/effects/NodeLoader.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerLoader : public NodeLoader {
  public:
    static LayerLoader* loader() { return createAutoreleased<LayerLoader>(); }
    Node* createNode(Node* parent) override { return createLayer(parent); }

  protected:
    // A new autoreleased layer (null skips the node). Default: a plain Layer.
    virtual Layer* createLayer(Node* /*parent*/) { return Layer::create(); }
};

// A layer loader whose factory is T::create().
template <typename T>
class LayerLoaderOf : public LayerLoader {
  public:
    static LayerLoaderOf* loader() { return createAutoreleased<LayerLoaderOf>(); }

  protected:
    Layer* createLayer(Node*) override { return T::create(); }
};

}  // namespace engine
