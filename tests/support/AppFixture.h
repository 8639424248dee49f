#pragma once
// Boots the real game headless: null drawing backend, recording audio, a fresh data folder and
// the generated assets. Tests seed the profile, launch, then step frames, tap and press back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/io/KeyValueStore.h"
#include "game/profile/HostServices.h"
#include "tests/support/RecordedAudio.h"
#include "tests/support/TempDir.h"

namespace engine {
class Node;
class NullBackend;
}  // namespace engine
class RootScreen;

// A host whose answers the test sets.
class TestHost : public HostServices {
  public:
    bool offersMusic = true, offersExit = true, offersMoreGames = true;
    bool music = true, exitAnswer = true;
    int exitAsked = 0, moreGamesShown = 0;
    bool hasMethod(const char* name, const char* signature) override;
    std::optional<bool> callBool(const char* name) override;
    void callVoid(const char* name) override;
};

class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes profile keys before launch (the store file is real).
    engine::KeyValueStore& store();
    // Starts the application as a host would (window 480 x 720 unless given).
    void launch(int width = 480, int height = 720);
    void step(int frames = 1);
    // A touch down at p, a frame, up at p, a frame (design points).
    void tap(engine::Vec2 p);
    // Taps the centre of the named widget of the current screen; fails the test when absent.
    void tapWidget(const std::string& name);
    void back();

    RootScreen* root() const;
    engine::Node* screen() const;                         // the root's child with tag 0, or null
    engine::Node* widget(const std::string& name) const;  // by name under the current screen
    engine::RecordingBackend& audio() const { return audio_->backend(); }
    bool logged(const std::string& text) const;

    TestHost host;
    std::filesystem::path dataDir;

  private:
    std::optional<TempDir> dataFolder_;     // the profile's folder, new for every test
    std::unique_ptr<RecordedAudio> audio_;  // from SetUp to TearDown
    engine::NullBackend* backend_ = nullptr;
    bool launched_ = false;
};

// Centre of a node in world (design) space.
engine::Vec2 worldCentre(const engine::Node* node);
// Depth-first search by name below node (node included).
engine::Node* findByName(engine::Node* node, const std::string& name);
