#pragma once
// Loader of class "Sprite": "texture" (asset path; missing = empty sprite)
// and "additive" (blend source-alpha/one instead of normal).
#include "engine/effects/NodeLoader.h"

namespace engine {

class SpriteLoader : public NodeLoader {
  public:
    static SpriteLoader* loader() { return createAutoreleased<SpriteLoader>(); }
    Node* createNode(Node* parent) override;
    void onLoadProperties(Node* node, const NodeProperties& properties) override;
};

}  // namespace engine
