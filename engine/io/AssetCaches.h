#pragma once
// Empties the animation, sprite-frame and texture caches, in that order (animations hold
// frames, frames hold textures). For shutdown and for tests that must end without leaks.
namespace engine {
void purgeAssetCaches();
}
