/*
 * Turns 640 x 960 design coordinates into window coordinates with two factors that load() must
 * measure before placeNode is used.
 */
#include "game/profile/ScreenMetrics.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

ScreenMetrics* ScreenMetrics::shared() {
    static ScreenMetrics* instance = new ScreenMetrics();  // lives until the process ends
    return instance;
}

void ScreenMetrics::load() {
    const engine::Size& size = engine::Director::shared()->getVisibleSize();
    winWidth = size.width;
    winHeight = size.height;
    // A 720 x 1280 window gives sx = 1.125 and sy = 1.333, so design point (320, 480) lands at
    // (360, 640).
    sx = winWidth / kDesignWidth;
    sy = winHeight / kDesignHeight;
}

void ScreenMetrics::placeNode(engine::Node* node, float x, float y, int scaleMode) {
    ENGINE_ASSERT(node != nullptr, "setNode needs a node");
    if (node == nullptr) return;
    switch (scaleMode) {
        case 0:
            node->setScale(sx, sy);
            break;
        case 1:
            node->setScale(sx);
            break;
        case 2:
            node->setScale(sy);
            break;
        default:
            break;
    }
    // The position uses both factors whatever the scale mode.
    node->setPosition(x * sx, y * sy);
}
