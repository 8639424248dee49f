// The game's real mix captured from SDL's disk audio driver: the battle music, the intro's
// voice line and a bomb over a screen of enemies (every kill sound started in one frame),
// played through the SDL2_mixer backend at the real pace. No sample may reach full scale.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerBackend.h"
#include "game/units/EnemyPlaneObject.h"
#include "tests/game/battle/ScreenFixture.h"

namespace {

class MixCaptureTest : public ScreenFixture {
  protected:
    void SetUp() override {
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
        capture =
            (std::filesystem::temp_directory_path() / ("skyraid-mix-" + std::to_string(::getpid()) + ".raw"))
                .string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
        ScreenFixture::SetUp();
        auto real = std::make_unique<engine::SdlMixerBackend>();
        mixer = real.get();
        engine::AudioEngine::shared().setBackend(std::move(real));
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        std::filesystem::remove(capture);
    }
    // Frames at the real pace, so the sounds overlap as a player hears them.
    void stepInRealTime(int frames) {
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            step();
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    // Enemy planes standing over the upper screen, every other one carrying a pickup.
    void fillTheScreenWithEnemies(int count) {
        for (int i = 0; i < count; ++i) {
            EnemyPlaneData record = config()->enemyRoster[0];
            record.hp = 500;
            if (i % 2) record.dropRule = "";
            EnemyPlaneObject* enemy = EnemyPlaneObject::create(record);
            ASSERT_NE(enemy, nullptr);
            enemy->stopAllActions();
            enemy->setPosition(onScreen(80 + 120 * float(i % 5), 520 + 110 * float(i / 5)));
            battle()->addChild(enemy, 0, BattleScreen::kEnemyTag);
            units()->enemyPlanes->addObject(enemy);
        }
    }

    std::string capture;
    engine::SdlMixerBackend* mixer = nullptr;

  private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(MixCaptureTest, ABombOverAScreenOfEnemiesNeverReachesFullScale) {
    store().setIntegerForKey("bomb", 1);
    enterLevel();
    ASSERT_TRUE(mixer->isOpen()) << "SDL's disk audio driver did not open";
    makePlaneTough();
    stepInRealTime(30);  // the battle music runs
    fillTheScreenWithEnemies(15);
    stepInRealTime(EnemyUnit::kSpawnGuardSeconds * kSecond + 2);
    mixer->resetMixStatistics();
    tapBomb();
    EXPECT_EQ(config()->bombCount, 0) << "the bomb went off";
    stepInRealTime(150);
    engine::MixStatistics mix = mixer->mixStatistics();
    engine::AudioEngine::shared().end();  // closes the device: the capture file is complete

    std::ifstream in(capture, std::ios::binary);
    std::vector<float> samples;
    float v = 0;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    ASSERT_GT(samples.size(), size_t(44100 * 2 * 2)) << "at least two seconds were captured";
    float peak = 0;
    size_t fullScale = 0;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
        fullScale += std::fabs(s) >= 1.0f;
    }
    EXPECT_EQ(fullScale, 0u);
    EXPECT_LE(peak, engine::MixBus::kCeiling + 1e-6f);
    EXPECT_GT(peak, 0.1f) << "the battle was heard";
    EXPECT_GT(mix.samples, 0u);
    EXPECT_EQ(mix.fullScaleOutput, 0u);
    std::printf(
        "mix capture: %zu samples, output peak %.3f, unlimited sum peak %.3f, lowest limiter gain %.3f\n",
        samples.size(), double(peak), double(mix.inputPeak), double(mix.lowestGain));
}

}  // namespace
