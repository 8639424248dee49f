#include "engine/io/AssetCaches.h"

#include "engine/io/AnimationCache.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/TextureCache.h"

namespace engine {

void purgeAssetCaches() {
    AnimationCache::shared().removeAllAnimations();
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
}

}  // namespace engine
