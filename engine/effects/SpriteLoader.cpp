/*
 * Creates a sprite and applies an effect file's texture and blend mode to it.
 */
#include "engine/effects/SpriteLoader.h"

#include "engine/effects/NodeProperties.h"
#include "engine/io/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

Node* SpriteLoader::createNode(Node*) {
    return Sprite::create();
}

void SpriteLoader::onLoadProperties(Node* node, const NodeProperties& properties) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return;
    const std::string texture = properties.getAssetPath("texture");
    if (!texture.empty()) sprite->setTexture(TextureCache::shared().addImage(texture));
    // Set in both cases, so an absent key gives normal blending whatever the sprite had before.
    sprite->setBlend(properties.getBool("additive", false) ? Blend::additive() : Blend::normal());
}

}  // namespace engine
