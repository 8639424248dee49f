#include "game/content/ScreenLayer.h"

#include "engine/ui/FocusRing.h"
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

engine::ui::FocusRing* addFocusRing(engine::Node* screen, engine::ui::Widget* buttons,
                                    const char* mainButton) {
    // Above the layouts and panels of every screen.
    constexpr int kFocusZOrder = 1 << 20;
    engine::ui::FocusRing* ring = engine::ui::FocusRing::create();
    screen->addChild(ring, kFocusZOrder);
    ring->addButtonsIn(buttons);
    if (mainButton) ring->focusOn(engine::ui::findWidget(buttons, mainButton));
    return ring;
}
