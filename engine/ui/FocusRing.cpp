#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/render/RenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TouchHitTest.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

namespace {

// Rings on the running tree, in the order they entered it.
std::vector<FocusRing*>& enteredRings() {
    static std::vector<FocusRing*> rings;
    return rings;
}

bool frameHidden = false;

// Before every other touch delegate, and never claiming: the ring only learns that a touch began.
constexpr int kWatchPriority = INT_MIN;

Vec2 centreOf(const Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// The frame: a bright inner edge and fainter rings outside it, breathing with the frames drawn.
struct GlowBand {
    float outset, width;
    uint8_t alpha;
};
constexpr GlowBand kGlowBands[] = {{2, 4, 235}, {6, 5, 120}, {11, 6, 55}};
constexpr Rgb kGlowColour{255, 214, 90};
constexpr int kPulseFrames = 60;
// How far sideways, per step ahead, a target may lie to count as lying that way.
constexpr float kConeWidth = 1.5f;

void drawOutline(RenderBackend& backend, const Rect& r, float outset, float width, Rgba colour) {
    const float x0 = r.origin.x - outset, y0 = r.origin.y - outset;
    const float w = r.size.width + 2 * outset, h = r.size.height + 2 * outset;
    const Blend blend = Blend::additive();
    backend.drawColorRect(AffineTransform::translation(x0, y0), {w, width}, colour, blend);
    backend.drawColorRect(AffineTransform::translation(x0, y0 + h - width), {w, width}, colour, blend);
    backend.drawColorRect(AffineTransform::translation(x0, y0 + width), {width, h - 2 * width}, colour,
                          blend);
    backend.drawColorRect(AffineTransform::translation(x0 + w - width, y0 + width), {width, h - 2 * width},
                          colour, blend);
}

}  // namespace

FocusRing::~FocusRing() {
    auto& rings = enteredRings();
    rings.erase(std::remove(rings.begin(), rings.end(), this), rings.end());
}

void FocusRing::forgetDetached() {
    if (!isRunning()) return;  // while the screen is being built nothing is on the tree yet
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](const Target& t) { return !t.node->isRunning(); }),
                   targets_.end());
}

void FocusRing::addButton(Widget* button) {
    if (!button) return;
    forgetDetached();
    Widget* w = button;
    targets_.push_back({RefPtr<Node>(w), [w] { return w->isTouchable(); }, [w] { w->sendTap(); }});
    if (!focused_) focusOn(w);
}

void FocusRing::addButtonsIn(Node* root) {
    if (!root) return;
    for (Node* child : root->getChildren()) {
        if (auto* button = dynamic_cast<Button*>(child)) addButton(button);
        addButtonsIn(child);
    }
}

void FocusRing::addMenuItem(MenuItem* item) {
    if (!item) return;
    forgetDetached();
    MenuItem* m = item;
    // Usable as a finger would find it: the item and its menu enabled, both shown.
    auto usable = [m] {
        auto* menu = dynamic_cast<Menu*>(m->getParent());
        return m->isEnabled() && m->isRunning() && isVisibleInTree(m) && (!menu || menu->isEnabled());
    };
    targets_.push_back({RefPtr<Node>(m), usable, [m] { m->activate(); }});
    if (!focused_) focusOn(m);
}

void FocusRing::focusOn(Node* target) {
    if (!find(target)) return;
    focused_ = target;
    lastCentre_ = centreOf(worldRect(target));
}

FocusRing::Target* FocusRing::find(Node* node) {
    for (Target& t : targets_)
        if (t.node.get() == node) return &t;
    return nullptr;
}

FocusRing::Target* FocusRing::current() {
    // Only the keys change the focus: what is drawn and what a key acts on depend on them alone.
    Target* t = find(focused_.get());
    if (t && t->usable()) return t;
    return nearestTo(lastCentre_);
}

Node* FocusRing::focused() {
    Target* t = current();
    return t ? t->node.get() : nullptr;
}

FocusRing::Target* FocusRing::nearestTo(Vec2 point) {
    Target* best = nullptr;
    float bestDistance = 0;
    for (Target& t : targets_) {
        if (!t.usable()) continue;
        const Vec2 c = centreOf(worldRect(t.node.get()));
        const float d = std::hypot(c.x - point.x, c.y - point.y);
        if (!best || d < bestDistance) {
            best = &t;
            bestDistance = d;
        }
    }
    return best;
}

bool FocusRing::move(FocusDirection direction) {
    if (frameHidden) {
        frameHidden = false;
        return true;
    }
    if (directionHandler_ && directionHandler_(direction)) return true;
    Target* from = current();
    if (!from) return false;
    const Vec2 start = centreOf(worldRect(from->node.get()));
    const Vec2 way = direction == FocusDirection::Up     ? Vec2(0, 1)
                     : direction == FocusDirection::Down ? Vec2(0, -1)
                     : direction == FocusDirection::Left ? Vec2(-1, 0)
                                                         : Vec2(1, 0);
    // The nearest target ahead within a wide cone (so right from a list row never jumps to a
    // corner button far above), a step sideways counting twice a step ahead.
    Target* best = nullptr;
    float bestScore = 0;
    for (Target& t : targets_) {
        if (&t == from || !t.usable()) continue;
        const Vec2 c = centreOf(worldRect(t.node.get()));
        const Vec2 d(c.x - start.x, c.y - start.y);
        const float ahead = d.x * way.x + d.y * way.y;
        const float aside = std::fabs(d.x * way.y - d.y * way.x);
        if (ahead < 1 || aside > kConeWidth * ahead) continue;
        const float score = ahead + 2 * aside;
        if (!best || score < bestScore) {
            best = &t;
            bestScore = score;
        }
    }
    if (!best) return false;
    focusOn(best->node.get());
    return true;
}

bool FocusRing::press() {
    if (frameHidden) {
        frameHidden = false;
        return true;
    }
    Target* t = current();
    if (!t) return false;
    focusOn(t->node.get());
    // The press may remove the ring and its targets.
    RefPtr<FocusRing> keep(this);
    std::function<void()> press = t->press;
    press();
    return true;
}

FocusRing* FocusRing::active() {
    const auto& rings = enteredRings();
    for (auto it = rings.rbegin(); it != rings.rend(); ++it)
        if (isVisibleInTree(*it)) return *it;
    return nullptr;
}

bool FocusRing::isFrameHidden() {
    return frameHidden;
}

void FocusRing::setFrameHidden(bool hidden) {
    frameHidden = hidden;
}

void FocusRing::onEnter() {
    Node::onEnter();
    enteredRings().push_back(this);
    Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kWatchPriority, false);
}

void FocusRing::onExit() {
    Director::shared()->getTouchDispatcher()->removeDelegate(this);
    auto& rings = enteredRings();
    rings.erase(std::remove(rings.begin(), rings.end(), this), rings.end());
    Node::onExit();
}

bool FocusRing::touchBegan(Touch*) {
    frameHidden = true;
    return false;
}

Rect FocusRing::worldRect(const Node* node) {
    const Size size = node->getContentSize();
    return node->localToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

void FocusRing::draw(RenderBackend& backend, const RenderState& state) {
    ++pulse_;
    if (frameHidden || active() != this || state.opacity == 0) return;
    Target* t = current();
    if (!t) return;
    const Rect r = worldRect(t->node.get());
    const float phase = float(pulse_ % kPulseFrames) / kPulseFrames;
    const float breath = 0.75f + 0.25f * std::sin(phase * 6.2831853f);
    for (const GlowBand& band : kGlowBands) {
        const auto alpha = uint8_t(std::lround(band.alpha * breath * state.opacity / 255.0f));
        drawOutline(backend, r, band.outset, band.width,
                    {kGlowColour.r, kGlowColour.g, kGlowColour.b, alpha});
    }
}

}  // namespace engine::ui
