#pragma once
// Screen factors: design positions (640 x 960) are multiplied by sx and sy to place things on
// the window. Measured once at start-up by load().
namespace engine {
class Node;
}

class ScreenMetrics {
  public:
    // The singleton, all fields 0 until load() runs.
    static ScreenMetrics* shared();

    // Measures the window: sx = width / 640, sy = height / 960.
    void load();
    // Scales the node by the mode (0: sx and sy; 1: uniform sx; 2: uniform sy; other: scale
    // unchanged), then places it at (x * sx, y * sy).
    void placeNode(engine::Node* node, float x, float y, int scaleMode);

    float sx = 0;         // horizontal screen factor; written by load()
    float sy = 0;         // vertical screen factor; written by load()
    float winWidth = 0;   // window width in points; written by load()
    float winHeight = 0;  // window height in points; written by load()

    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 960;

  private:
    ScreenMetrics() = default;
};
