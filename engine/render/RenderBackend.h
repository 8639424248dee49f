#pragma once
// What the scene graph asks of a drawing backend. Positions handed in are design points
// (y up, origin bottom-left of the visible area); the backend maps them to its pixels.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Types.h"

namespace engine {

class Texture;

// One textured quad: the local rectangle (0, 0)-(size) mapped by transform to design space,
// showing texRect (texture pixels, origin top-left) of the texture.
struct SpriteQuad {
    const Texture* texture = nullptr;
    Rect texRect;
    Size size;
    AffineTransform transform;
    Rgba color;  // tint; a is the final opacity
    Blend blend;
    bool flipX = false, flipY = false;
};

struct Vertex {
    Vec2 pos;  // design points
    Vec2 uv;   // 0..1 over the whole texture, v down
    Rgba color;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // visibleSize: the design-space area that fills the target.
    virtual void beginFrame(const Size& visibleSize, Rgba clear) = 0;
    virtual void drawSprite(const SpriteQuad& quad) = 0;
    virtual void drawColorRect(const AffineTransform& transform, const Size& size, Rgba color,
                               Blend blend) = 0;
    // Triangle list (count a multiple of 3); texture null draws solid colour.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int count, Blend blend) = 0;
    virtual void pushClip(const Rect& designRect) = 0;  // nested clips intersect
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
    // Saves the last finished frame as PNG; false when this backend keeps no pixels.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // Forget the backend handle of a texture (texture destroyed or context lost).
    virtual void releaseTexture(Texture* texture) = 0;
    // Lost context: drop every handle; textures upload again on next use.
    virtual void invalidateAll() = 0;
};

// The backend textures report their destruction to (null = none yet / null backend).
RenderBackend* currentRenderBackend();
void setCurrentRenderBackend(RenderBackend* backend);

}  // namespace engine
