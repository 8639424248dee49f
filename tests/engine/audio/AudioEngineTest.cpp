#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "tests/support/RecordedAudio.h"

using engine::AudioEngine;
using engine::AudioRecord;
using engine::RecordingBackend;

namespace {

int logCount(const std::string& text) {
    int n = 0;
    for (const auto& l : engine::Log::lines()) n += l.find(text) != std::string::npos;
    return n;
}

// A short mono 16-bit WAV (a soft square wave), which SDL2_mixer decodes without any codec.
void writeWav(const std::string& path, int milliseconds) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const uint32_t rate = 22050, samples = rate * milliseconds / 1000, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 3000 : -3000));
}

class TempAssets {
  public:
    TempAssets() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "skyraid-audio-XXXXXX").string();
        if (char* made = mkdtemp(tmpl.data())) path = made;
        previous_ = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setAssetRoot(path);
    }
    ~TempAssets() {
        engine::FileUtils::shared().setAssetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;

  private:
    std::string previous_;
};

class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        writeWav(assets.path + "/Music/bg.wav", 50);
        writeWav(assets.path + "/Music/efficet/anniu.wav", 20);
        recorded_ = std::make_unique<RecordedAudio>();
        recording = &recorded_->backend();
        engine::Log::clear();
    }
    void TearDown() override { recorded_.reset(); }

    std::unique_ptr<RecordedAudio> recorded_;

    TempAssets assets;
    AudioEngine& audio = AudioEngine::shared();
    RecordingBackend* recording = nullptr;
};

TEST_F(AudioEngineTest, RecordsMusicCallsAndTracksPlayingAndPaused) {
    audio.preloadBackgroundMusic("Music/bg.wav");
    audio.playBackgroundMusic("Music/bg.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "Music/bg.wav");
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(recording->isMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");

    std::vector<AudioRecord> want = {{"preloadMusic", "Music/bg.wav"},
                                     {"playMusic", "Music/bg.wav", true},
                                     {"pauseMusic", ""},
                                     {"resumeMusic", ""},
                                     {"stopMusic", ""}};
    EXPECT_EQ(recording->records(), want);
}

TEST_F(AudioEngineTest, PausingWithoutMusicChangesNothing) {
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(recording->isMusicPaused());
    audio.playBackgroundMusic("Music/bg.wav");  // no loop by default
    EXPECT_FALSE(recording->musicLoops());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EffectsGetDistinctIdsAndAreRecordedInOrder) {
    audio.preloadEffect("Music/efficet/anniu.wav");
    int a = audio.playEffect("Music/efficet/anniu.wav");
    int b = audio.playEffect("Music/efficet/anniu.wav", true);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    audio.stopEffect(b);
    audio.stopAllEffects();
    audio.unloadEffect("Music/efficet/anniu.wav");
    EXPECT_EQ(recording->effectsPlayed(),
              (std::vector<std::string>{"Music/efficet/anniu.wav", "Music/efficet/anniu.wav"}));
    EXPECT_EQ(recording->count("playEffect", "Music/efficet/anniu.wav"), 2);
    EXPECT_TRUE(recording->records()[2].loop);
    EXPECT_EQ(recording->records()[3], (AudioRecord{"stopEffect", "", false, float(b)}));
    EXPECT_EQ(recording->count("stopAllEffects"), 1);
    EXPECT_EQ(recording->count("unloadEffect"), 1);
}

TEST_F(AudioEngineTest, RefusedAndMissingPathsPlayNothingAndLogOncePerPath) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.playEffect("Music/none.ogg"), 0);
        EXPECT_EQ(audio.playEffect("../outside.ogg"), 0);
        audio.playBackgroundMusic("/abs/music.mp3", true);
    }
    EXPECT_TRUE(recording->records().empty());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_EQ(logCount("missing asset: Music/none.ogg"), 1);
    EXPECT_EQ(logCount("refused asset path: ../outside.ogg"), 1);
    EXPECT_EQ(logCount("refused asset path: /abs/music.mp3"), 1);
    EXPECT_EQ(engine::Log::lines().size(), 3u);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndCarriedToANewBackend) {
    audio.setBackgroundMusicVolume(1.5f);
    audio.setEffectsVolume(-1);
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio.effectsVolume(), 0.0f);
    audio.setBackgroundMusicVolume(0.25f);
    auto next = std::make_unique<RecordingBackend>();
    RecordingBackend* second = next.get();
    audio.setBackend(std::move(next));
    EXPECT_EQ(second->musicVolume(), 0.25f);
    EXPECT_EQ(second->effectsVolume(), 0.0f);
    audio.setBackgroundMusicVolume(1);
    audio.setEffectsVolume(1);
}

TEST_F(AudioEngineTest, EndStopsMusicAndKeepsTheBackend) {
    audio.playBackgroundMusic("Music/bg.wav", true);
    audio.end();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_EQ(&audio.backend(), recording);
    EXPECT_EQ(recording->records().back().op, "end");
}

// The real backend on SDL's dummy audio driver (the test environment sets it): it either opens
// or falls back to silence with one line; both must play along without crashing.
class SdlMixerBackendTest : public AudioEngineTest {
  protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        auto b = std::make_unique<engine::SdlMixerBackend>();
        mixer = b.get();
        audio.setBackend(std::move(b));
        engine::Log::clear();
    }
    engine::SdlMixerBackend* mixer = nullptr;
};

TEST_F(SdlMixerBackendTest, PlaysOnTheDummyDriverOrFallsBackSilently) {
    bool opened = mixer->open();
    EXPECT_EQ(logCount("no sound device"), opened ? 0 : 1);
    audio.preloadEffect("Music/efficet/anniu.wav");
    EXPECT_GT(audio.playEffect("Music/efficet/anniu.wav"), 0);
    int looped = audio.playEffect("Music/efficet/anniu.wav", true);
    EXPECT_GT(looped, 0);
    audio.stopEffect(looped);
    audio.playBackgroundMusic("Music/bg.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.unloadEffect("Music/efficet/anniu.wav");  // while it may still be playing
    audio.end();
    EXPECT_FALSE(mixer->isOpen());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Reopens on next use.
    EXPECT_GT(audio.playEffect("Music/efficet/anniu.wav"), 0);
    EXPECT_EQ(mixer->isOpen(), opened);
}

TEST_F(SdlMixerBackendTest, UndecodableSoundLogsOnceAndPlaysNothing) {
    if (!mixer->open()) GTEST_SKIP() << "no audio device even with the dummy driver";
    std::ofstream(assets.path + "/Music/broken.ogg") << "not a sound";
    EXPECT_EQ(audio.playEffect("Music/broken.ogg"), 0);
    EXPECT_EQ(audio.playEffect("Music/broken.ogg"), 0);
    EXPECT_EQ(logCount("could not decode sound Music/broken.ogg"), 1);
    audio.playBackgroundMusic("Music/broken.ogg", true);
    audio.playBackgroundMusic("Music/broken.ogg", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(logCount("could not decode sound Music/broken.ogg"), 2);  // once as effect, once as music
}

TEST(SdlMixerBackendNoDevice, FallsBackToSilenceWithOneLine) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    std::string savedValue = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Log::clear();
    {
        engine::SdlMixerBackend b;
        EXPECT_FALSE(b.open());
        EXPECT_FALSE(b.open());
        b.playMusic("m.ogg", "/nonexistent/m.ogg", true);
        EXPECT_TRUE(b.isMusicPlaying());  // the silent state still follows the calls
        EXPECT_GT(b.playEffect("e.ogg", "/nonexistent/e.ogg", false), 0);
        b.stopMusic();
        EXPECT_FALSE(b.isMusicPlaying());
    }
    EXPECT_EQ(logCount("no sound device"), 1);
    if (saved)
        setenv("SDL_AUDIODRIVER", savedValue.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
