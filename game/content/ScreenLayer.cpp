/*
 * Builds a screen's scaled UI layer and attaches it before loading the layout. The returned
 * pointers carry no ownership, so they must not be used after the screen drops the layer.
 */
#include "game/content/ScreenLayer.h"

#include "engine/ui/WidgetLayer.h"
#include "game/profile/ScreenMetrics.h"

ScreenLayer addScreenLayer(engine::Node* screen, const std::string& layoutFile, int zOrder,
                           bool perFrameUpdate) {
    const ScreenMetrics* metrics = ScreenMetrics::shared();
    ScreenLayer s;
    s.layer = engine::ui::WidgetLayer::create();
    if (perFrameUpdate) s.layer->scheduleUpdate();
    s.layer->setAnchorPoint({0, 0});
    s.layer->setScale(metrics->sx, metrics->sy);
    screen->addChild(s.layer, zOrder);
    s.root = s.layer->addLayoutFromFile(layoutFile);
    return s;
}
