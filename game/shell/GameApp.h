#pragma once
#include "engine/base/Application.h"

// The game's application object: the launch sequence and the background/foreground hooks.
class GameApp : public engine::Application {
  public:
    ~GameApp() override;
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
};
