/*
 * Fills a rectangle with one colour through the backend. Creation and init all pass through the
 * three-argument initWithColor, which splits the colour into the node's colour, opacity and size;
 * draw then takes colour and opacity from the render state it is handed. Where no size is given,
 * the Director's visible size at that moment is used, so the resolution should be set first.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/render/RenderBackend.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
ColorLayer* make(const Rgba& color, Size size) {
    auto* layer = new ColorLayer();
    layer->initWithColor(color, size.width, size.height);
    layer->autorelease();
    return layer;
}
}  // namespace

ColorLayer* ColorLayer::create() {
    return make({0, 0, 0, 0}, Director::shared()->getVisibleSize());
}

ColorLayer* ColorLayer::create(const Rgba& color) {
    return make(color, Director::shared()->getVisibleSize());
}

ColorLayer* ColorLayer::create(const Rgba& color, float width, float height) {
    return make(color, {width, height});
}

bool ColorLayer::init() {
    return initWithColor({0, 0, 0, 0});
}

bool ColorLayer::initWithColor(const Rgba& color) {
    const Size s = Director::shared()->getVisibleSize();
    return initWithColor(color, s.width, s.height);
}

bool ColorLayer::initWithColor(const Rgba& color, float width, float height) {
    setColor({color.r, color.g, color.b});
    // Alpha is kept as the node's opacity: {255, 0, 0, 128} becomes red with opacity 128.
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void ColorLayer::draw(RenderBackend& backend, const RenderState& state) {
    if (state.opacity == 0 || size_.width <= 0 || size_.height <= 0) return;
    backend.drawColorRect(state.transform, size_,
                          {state.color.r, state.color.g, state.color.b, state.opacity}, blend_);
}

}  // namespace engine
