#pragma once
#include "engine/base/Application.h"

// The game's application object: the launch sequence and the background/foreground hooks.
class AppDelegate : public engine::Application {
  public:
    ~AppDelegate() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
