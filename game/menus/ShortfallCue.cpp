/*
 * Signals a price the coins don't cover through a tint on its digits and a temporary note. The
 * note is found again by name, and its own action sequence moves, fades and removes it, so callers
 * keep no pointer to it.
 */
#include "game/menus/ShortfallCue.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/text/TextLabel.h"

namespace menus {

namespace {

constexpr float kNoteFontSize = 26;
constexpr float kNotePadding = 10;
constexpr float kNoteRise = 40;
constexpr float kNoteFadeSeconds = 0.4f;
constexpr int kNoteZOrder = 1000;  // above the screen's layout
constexpr engine::Rgba kNoteBacking{0, 0, 0, 180};
constexpr engine::Rgb kNoteTextColour{255, 220, 90};

}  // namespace

// The comparison is strict: 50 coins against a price of 50 keep the affordable colour.
void showAffordability(engine::Node* digits, int coins, int price) {
    if (digits != nullptr) digits->setColor(coins < price ? kShortfallColour : kAffordableColour);
}

void showNotEnoughCoins(engine::Node* layer, const engine::Vec2& at) {
    if (layer == nullptr) return;
    if (engine::Node* old = layer->getChildByName(kNotEnoughCoinsName)) old->removeFromParent(true);
    engine::TextLabel* text = engine::TextLabel::create(kNotEnoughCoinsText, "Arial", kNoteFontSize);
    text->setColor(kNoteTextColour);
    const engine::Size size = text->getContentSize();
    // A dark backing so the note reads on any part of the screen.
    engine::ColorLayer* note = engine::ColorLayer::create(kNoteBacking, size.width + 2 * kNotePadding,
                                                          size.height + 2 * kNotePadding);
    note->setName(kNotEnoughCoinsName);
    // The fade runs on the backing; cascading carries it to the text child.
    note->setCascadeOpacityEnabled(true);
    note->setAnchorPoint({0, 0});
    // With the anchor at the corner, half the size is subtracted to centre the note: 220 by 50 at
    // (300, 200) goes to (190, 175).
    note->setPosition(at.x - note->getContentSize().width / 2, at.y - note->getContentSize().height / 2);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition(note->getContentSize().width / 2, note->getContentSize().height / 2);
    note->addChild(text);
    layer->addChild(note, kNoteZOrder);
    // Both spawned branches last 1.2 s: one rises throughout, the other waits 0.8 s, then fades
    // for 0.4 s. Keep kNoteSeconds no shorter than kNoteFadeSeconds, or the delay turns negative.
    note->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveBy::create(kNoteSeconds, {0, kNoteRise}),
            engine::Sequence::create(engine::DelayTime::create(kNoteSeconds - kNoteFadeSeconds),
                                     engine::FadeOut::create(kNoteFadeSeconds))),
        engine::RemoveSelf::create(true)));
}

}  // namespace menus
