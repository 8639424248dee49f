#pragma once
// Draws a node tree, or a director frame, into an offscreen picture through the real SDL2
// software path: the short way to a screenshot in tests and tools. While it lives it is the
// backend textures report to; the previous one is restored when it goes.
#include <memory>
#include <string>

#include "engine/render/RgbaImage.h"
#include "engine/render/SdlBackend.h"

namespace engine {

class Node;

class OffscreenRenderer {
  public:
    // width x height pixels showing the design area `visible` (default: the same size).
    OffscreenRenderer(int width, int height, Size visible = {});
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return backend_ != nullptr; }
    SdlBackend& backend() { return *backend_; }

    // One frame with node's subtree over clear (node drawn as a root: its parent is ignored).
    RgbaImage render(Node* node, Rgba clear = {0, 0, 0, 255});
    // One Director::stepFrame() drawn here (the director's own backend is put back after).
    RgbaImage renderDirectorFrame();
    // The last frame as PNG.
    bool save(const std::string& path) { return backend_ && backend_->saveScreenshot(path); }

  private:
    RgbaImage lastFrame();

    std::unique_ptr<SdlBackend> backend_;
    Size visible_;
    RenderBackend* previous_ = nullptr;
};

}  // namespace engine
