/*
 * Wraps a BattleScreen pointer in a small value whose accessors return references to the battle's
 * own members, so a test reads and writes through the same call. Nothing is copied or cached: a
 * write is seen by the battle at once, and two probes of one battle share the same state. The
 * probe helpers build such a value from a raw or a counted pointer, normally for the length of one
 * expression. The accessors need friend access, and renaming a battle field breaks the matching
 * one at compile time.
 */
#pragma once
// The documented way tests (and the benchmarks and fuzzers that drive a real battle) read
// and set the battle screen's private state: probe(battle).coins() is the battle's own
// field, by reference. The game itself never includes it.
#include "engine/base/Ref.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/TimelinePlayer.h"
#include "game/battle/WaveSpawner.h"

class BattleScreenProbe {
  public:
    // Does not retain the battle or test it for null, so the pointer must be valid whenever an
    // accessor is called, not just at construction.
    explicit BattleScreenProbe(BattleScreen* battle) : battle_(battle) {}

    // The const covers only the probe's pointer, not the battle behind it, hence a writable
    // reference from a const method. For pointer members the reference is to the pointer itself,
    // so assigning replaces which object the battle points at and does no reference counting.
    Ship*& ship() const { return battle_->ship; }
    std::unique_ptr<WaveSpawner>& waveSpawner() const { return battle_->waveSpawner; }
    TimelinePlayer*& map() const { return battle_->map; }
    engine::ui::WidgetLayer*& uiLayer() const { return battle_->uiLayer; }
    engine::ui::Widget*& panel() const { return battle_->panel; }
    engine::ui::WidgetLayer*& endingLayer() const { return battle_->endingLayer; }
    bool& endingDue() const { return battle_->endingDue; }
    TextDictionary& textDictionary() const { return battle_->textDictionary; }
    engine::Size& winSize() const { return battle_->winSize; }
    int& frameCount() const { return battle_->frameCount; }
    int& waveTick() const { return battle_->waveTick; }
    int& framesPerTick() const { return battle_->framesPerTick; }
    int& battleStopped() const { return battle_->battleStopped; }
    bool& modal() const { return battle_->modal; }
    bool& bombActive() const { return battle_->bombActive; }
    int& planeAlive() const { return battle_->planeAlive; }
    int& coins() const { return battle_->coins; }
    bool& magnetStart() const { return battle_->magnetStart; }
    bool& speedStart() const { return battle_->speedStart; }
    bool& invincibleStart() const { return battle_->invincibleStart; }
    bool& weaponUpStart() const { return battle_->weaponUpStart; }
    bool& weaponMaxStart() const { return battle_->weaponMaxStart; }
    bool& clearFlightStart() const { return battle_->clearFlightStart; }
    bool& speedDash() const { return battle_->speedDash; }
    bool& magnetRunning() const { return battle_->magnetRunning; }
    std::vector<int>& indicatorTags() const { return battle_->indicatorTags; }
    engine::MenuItem*& speedButton() const { return battle_->speedButton; }
    engine::TextLabel*& speedLabel() const { return battle_->speedLabel; }
    engine::BitmapFontLabel*& scoreLabel() const { return battle_->scoreLabel; }
    engine::TextLabel*& coinLabel() const { return battle_->coinLabel; }
    engine::TextLabel*& coinShade() const { return battle_->coinShade; }
    engine::TextLabel*& bombLabel() const { return battle_->bombLabel; }
    engine::Sprite*& hpBar() const { return battle_->hpBar; }
    int& lastCoins() const { return battle_->lastCoins; }
    int& lastScore() const { return battle_->lastScore; }
    int& lastBombs() const { return battle_->lastBombs; }
    int& lastHp() const { return battle_->lastHp; }
    engine::MenuItem*& musicOffItem() const { return battle_->musicOffItem; }
    engine::MenuItem*& musicOnItem() const { return battle_->musicOnItem; }
    engine::Sprite*& ground1() const { return battle_->ground1; }
    engine::Sprite*& ground2() const { return battle_->ground2; }
    engine::Sprite*& clearOverlay() const { return battle_->clearOverlay; }
    engine::Sprite*& clearOverlay2() const { return battle_->clearOverlay2; }
    engine::Layer*& groundLayer() const { return battle_->groundLayer; }

  private:
    // Borrowed; the probe must not outlive the battle.
    BattleScreen* battle_;
};

inline BattleScreenProbe probe(BattleScreen* battle) {
    return BattleScreenProbe(battle);
}
// Takes the raw pointer out without adding a count, so a stored probe does not keep the battle
// alive once the last RefPtr is gone.
inline BattleScreenProbe probe(const engine::RefPtr<BattleScreen>& battle) {
    return BattleScreenProbe(battle.get());
}
