#pragma once
namespace engine {
// Empties the animation, sprite-frame and texture caches, in that order (animations hold
// frames, frames hold textures). For shutdown and for tests that must end without leaks.
void purgeAssetCaches();
// Drops the cached textures that nothing else holds and hands the freed heap back to the
// system. Pictures are decoded again when next asked for, so call it where a screen or a
// level has just been replaced, not while one runs.
void releaseUnusedAssets();
}  // namespace engine
