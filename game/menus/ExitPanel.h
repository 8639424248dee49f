#pragma once
// The exit question over the title menu: "Leave the game?" with YES and NO, from
// "Game_Exit.json", answered by taps, keys and controllers alike (the focus starts on YES).
// YES asks the host's consent (PlatformBridge::mayExit) and ends the director when it agrees;
// NO, the back key and a refusing host close the panel.
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class TextDictionary;

class ExitPanel : public engine::Layer {
  public:
    static constexpr int kTag = 20;
    static constexpr int kZOrder = 1000;  // over the title menu

    // Adds the panel to parent (the root screen) with its texts from texts, or null without a
    // parent.
    static ExitPanel* showOn(engine::Node* parent, const TextDictionary& texts);
    static ExitPanel* create() { return engine::createAutoreleased<ExitPanel>(); }

    // Takes the panel away (it lives on to the frame's end: a button handler may be running).
    void close();
    void yesEvent(engine::Ref* sender, engine::ui::TouchPhase type);
    void noEvent(engine::Ref* sender, engine::ui::TouchPhase type);

  private:
    void build(const TextDictionary& texts);
};
