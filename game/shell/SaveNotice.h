#pragma once
// Tells the player, once a run, that progress is not being saved: the data folder cannot be
// written (full, read-only, not a folder), the saved progress exists but cannot be read, or
// another game is using the same data folder. A dark strip with two lines of text across
// the top of whatever screen is showing, for a few seconds.
#include <string>

namespace engine {
class Node;
}

class SaveNotice {
  public:
    static constexpr float kSeconds = 5.0f;
    static constexpr int kZOrder = 100000;  // above every screen's own layers
    static constexpr int kTag = 0x5a7e;     // the notice's node on the running scene

    // After every frame: shows the notice on the running scene when the store first reports
    // trouble. Does nothing once the notice has been shown (until resetForTests).
    static void checkAfterFrame();
    // The two lines shown for the store's trouble now; empty when it saves.
    static std::string headline();
    static std::string detail();
    static bool wasShown();
    static void resetForTests();

  private:
    static engine::Node* createPanel();
};
