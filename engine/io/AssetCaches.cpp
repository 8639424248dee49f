#include "engine/io/AssetCaches.h"

#include <cstdlib>  // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/io/AnimationCache.h"
#include "engine/io/SpriteFrameCache.h"
#include "engine/io/TextureCache.h"

namespace engine {

void purgeAssetCaches() {
    AnimationCache::shared().removeAllAnimations();
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
}

void releaseUnusedAssets() {
    TextureCache::shared().removeUnusedTextures();
#if defined(__GLIBC__)
    // Decoded pictures are large blocks; once the allocator's threshold has grown past their
    // size they come from the heap, whose freed pages stay resident until trimmed.
    malloc_trim(0);
#endif
}

}  // namespace engine
