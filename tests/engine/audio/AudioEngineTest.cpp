/*
 * Checks the audio engine at three levels: its calls against a recording backend, the same calls
 * on the SDL_mixer backend with real playback, and the limiter and mix bus fed with plain sample
 * buffers. The fixtures build on each other: the base one writes small WAV files into a temporary
 * asset root and installs the recorder, the next swaps in the mixer, the last adds loud files and
 * a cue. The engine, asset root, log and environment are process-wide, so tests clear or restore
 * what they touch. Mixing runs on SDL's audio thread, hence the real waits in the later tests.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixBus.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "tests/support/RecordedAudio.h"

using engine::AudioEngine;
using engine::AudioRecord;
using engine::RecordingBackend;

namespace {

// Counts log lines that contain the text, not occurrences of it. A count covers everything since
// the last Log::clear(), so a test that expects exactly one line depends on the clear in its
// setup.
int logCount(const std::string& text) {
    int n = 0;
    for (const auto& l : engine::Log::lines()) n += l.find(text) != std::string::npos;
    return n;
}

// A short mono 16-bit WAV (a square wave, soft unless told), which SDL2_mixer decodes without
// any codec.
void writeWav(const std::string& path, int milliseconds, int16_t amplitude = 3000) {
    // An ofstream does not create directories, so the parents have to exist before the file is
    // opened.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // For 50 ms this gives 22050 * 50 / 1000 = 1102 samples and 2204 data bytes. The product is
    // 32-bit unsigned, which holds for lengths up to about 194 seconds.
    const uint32_t rate = 22050, samples = rate * milliseconds / 1000, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Integers are written in the host's byte order, while RIFF fields are little-endian, so the
    // header relies on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format
    // chunk with its header and 8 for the data chunk's header make 36, plus the samples.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    // In order: chunk size 16, PCM, one channel, sample rate, bytes per second, bytes per frame,
    // bits per sample. A change of width or channel count has to alter the last three together
    // with dataBytes.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(dataBytes);
    // The sign flips every 50 samples, so a period is 100 samples, about 220 Hz. Every file starts
    // on the negative half, so files started together add up instead of cancelling.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? amplitude : -amplitude));
}

// Points the shared asset root at a fresh directory for the lifetime of the object, then puts the
// earlier root back and deletes the directory with all that was written into it.
class TempAssets {
  public:
    TempAssets() {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer rather than a
        // temporary or a literal.
        std::string tmpl = (std::filesystem::temp_directory_path() / "skyraid-audio-XXXXXX").string();
        if (char* made = mkdtemp(tmpl.data())) path = made;
        previous_ = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setAssetRoot(path);
    }
    ~TempAssets() {
        engine::FileUtils::shared().setAssetRoot(previous_);
        // With the error_code overload a failed removal is ignored; the throwing one would end the
        // process if it threw from a destructor.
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
        // Drops whatever the setup logged, so that counts in a test see only its own lines.
        engine::Log::clear();
    }
    // Members are destroyed in reverse order, which would remove the asset directory before the
    // recorder. Resetting here lets the recorder go first, while the temporary root is still in
    // place.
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

// A pause without music must not leave a paused flag behind, or the track started afterwards would
// count as not playing.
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
    // Index 0 is the preload and index 1 the first play, so 2 is the looped play and 3 the stop.
    // The stop record carries the effect's id in its float value.
    EXPECT_TRUE(recording->records()[2].loop);
    EXPECT_EQ(recording->records()[3], (AudioRecord{"stopEffect", "", false, float(b)}));
    EXPECT_EQ(recording->count("stopAllEffects"), 1);
    EXPECT_EQ(recording->count("unloadEffect"), 1);
}

// Nine requests over three paths must give three log lines, and none may reach the backend. A path
// that is absolute or climbs out of the root is logged as refused, not as missing.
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
    // The address is taken before the move, because the engine owns the backend afterwards and the
    // test still has to read it.
    RecordingBackend* second = next.get();
    audio.setBackend(std::move(next));
    EXPECT_EQ(second->musicVolume(), 0.25f);
    EXPECT_EQ(second->effectsVolume(), 0.0f);
    // The engine is shared by all tests in the process, so full volume is put back for those that
    // follow.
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
    // The base setup runs first for the files and the recorder; the mixer then takes the
    // recorder's place. Tests on this fixture therefore inspect mixer and not recording.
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
    // Both outcomes are accepted, but each has its exact log: no line when the device opened, one
    // line when it did not. The calls below must behave the same either way.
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
    // end() closed the device and the play call opened it again without an explicit open(). Where
    // the first open failed, this one is expected to fail too.
    EXPECT_EQ(mixer->isOpen(), opened);
}

TEST_F(SdlMixerBackendTest, UndecodableSoundLogsOnceAndPlaysNothing) {
    if (!mixer->open()) GTEST_SKIP() << "no audio device even with the dummy driver";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the first play.
    std::ofstream(assets.path + "/Music/broken.ogg") << "not a sound";
    EXPECT_EQ(audio.playEffect("Music/broken.ogg"), 0);
    EXPECT_EQ(audio.playEffect("Music/broken.ogg"), 0);
    EXPECT_EQ(logCount("could not decode sound Music/broken.ogg"), 1);
    audio.playBackgroundMusic("Music/broken.ogg", true);
    audio.playBackgroundMusic("Music/broken.ogg", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(logCount("could not decode sound Music/broken.ogg"), 2);  // once as effect, once as music
}

// --- the mix ------------------------------------------------------------------------------

TEST(PeakLimiter, KeepsEveryStackUnderTheCeilingAndLeavesQuietSoundAlone) {
    // Two copies at 0.4 sum to 0.8 and must pass untouched, while 15 at 0.9 sum to 13.5 and must
    // be held down. The lower bound on the limited peak keeps a limiter that simply mutes from
    // passing.
    struct Case {
        int copies;
        float amplitude;
        bool limited;
    };
    for (Case c : {Case{1, 0.5f, false}, Case{2, 0.4f, false}, Case{15, 0.9f, true}, Case{30, 1.0f, true}}) {
        engine::MixBus bus(44100, 32);
        std::vector<float> copy(2048), stream(2048);
        float outPeak = 0;
        for (int buffer = 0; buffer < 40; ++buffer) {
            // i / 2 is the frame number, so left and right get the same value. Adding buffer *
            // 1024 carries the wave's phase across buffers; without it each buffer would restart
            // the wave and add false edges.
            for (size_t i = 0; i < copy.size(); ++i)  // a 220 Hz square wave, both sides
                copy[i] = ((buffer * 1024 + int(i / 2)) / 100) % 2 ? c.amplitude : -c.amplitude;
            for (int k = 0; k < c.copies; ++k) bus.addChannel(k, copy.data(), copy.size(), 1.0f);
            // The buffer still holds the previous round's output, which would otherwise be mixed
            // in again.
            std::fill(stream.begin(), stream.end(), 0.0f);
            bus.finish(stream.data(), stream.size());
            for (float v : stream) outPeak = std::max(outPeak, std::fabs(v));
        }
        const auto& s = bus.statistics();
        SCOPED_TRACE(testing::Message() << c.copies << " copies at " << c.amplitude);
        EXPECT_EQ(s.fullScaleOutput, 0u);
        EXPECT_LE(outPeak, engine::MixBus::kCeiling);
        if (c.limited) {
            EXPECT_GT(s.fullScaleInput, 0u) << "the unlimited sum overloads";
            EXPECT_GT(outPeak, engine::MixBus::kCeiling * 0.9f) << "the limiter holds the level, not silence";
        } else {
            EXPECT_NEAR(outPeak, c.amplitude * c.copies, 1e-4) << "a sum under the ceiling passes unchanged";
            EXPECT_EQ(s.lowestGain, 1.0f);
        }
    }
}

TEST(PeakLimiter, GainRecoversAfterALoudBurst) {
    engine::PeakLimiter limiter(0.5f, 44100);
    // Interleaved stereo: 4410 frames are 0.1 s of burst and 44100 frames are 1 s of recovery.
    // Bringing 2.0 down to 0.5 takes a gain of 0.25, hence the bound of 0.3 after the burst.
    std::vector<float> loud(2 * 4410, 2.0f), quiet(2 * 44100, 0.1f);
    limiter.process(loud.data(), loud.size() / 2);
    EXPECT_LT(limiter.gain(), 0.3f);
    limiter.process(quiet.data(), quiet.size() / 2);
    EXPECT_GT(limiter.gain(), 0.99f);
    EXPECT_NEAR(quiet.back(), 0.1f, 0.002f);
}

// The channel rules on the dummy driver: repeats join, copies are capped, cues have channels of
// their own, a full mix makes room instead of dropping the new sound, and the sum never clips.
class MixRulesTest : public SdlMixerBackendTest {
  protected:
    void SetUp() override {
        SdlMixerBackendTest::SetUp();
        if (!mixer->open()) GTEST_SKIP() << "no audio device even with the dummy driver";
        // Forty different files, since repeats of one path would join or hit the copy cap. At
        // 30000 of 32768 each is near full scale, and three seconds keeps them sounding through
        // the tests' waits.
        for (int i = 0; i < 40; ++i)
            writeWav(assets.path + "/Music/efficet/s" + std::to_string(i) + ".wav", 3000, 30000);
        writeWav(assets.path + "/Music/efficet/cue.wav", 3000, 30000);
        audio.setCueEffects({"Music/efficet/cue.wav"});
    }
    static std::string sound(int i) { return "Music/efficet/s" + std::to_string(i) + ".wav"; }
    static void wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

TEST_F(MixRulesTest, ARepeatWithinTheJoinWindowJoinsThePlayingCopy) {
    int first = audio.playEffect(sound(0));
    ASSERT_GT(first, 0);
    EXPECT_EQ(audio.playEffect(sound(0)), first);
    EXPECT_EQ(mixer->playingEffects(), 1);
    // The margin puts the next play clearly past the window even when the sleep and the clock
    // disagree slightly.
    wait(int(engine::SdlMixerBackend::kJoinMilliseconds) + 20);
    EXPECT_NE(audio.playEffect(sound(0)), first);
    EXPECT_EQ(mixer->playingEffects(), 2);
}

// Plays are spaced beyond the join window so that each one starts a new copy. The final count
// holds only as long as all the spaced plays fit into the files' three seconds.
TEST_F(MixRulesTest, CopiesOfOneSoundAreCappedTheOldestGivingWay) {
    std::vector<int> ids;
    for (int i = 0; i < engine::SdlMixerBackend::kMaxCopies + 3; ++i) {
        ids.push_back(audio.playEffect(sound(0)));
        wait(int(engine::SdlMixerBackend::kJoinMilliseconds) + 10);
    }
    for (int id : ids) EXPECT_GT(id, 0) << "a new copy is never dropped";
    EXPECT_EQ(mixer->playingEffects(), engine::SdlMixerBackend::kMaxCopies);
}

TEST_F(MixRulesTest, AFullMixMakesRoomAndCuesAlwaysPlay) {
    // Ordinary sounds may fill only the channels not set aside for cues. The forty plays must be
    // at least this many for the mix to be full.
    const int general = engine::SdlMixerBackend::kChannels - engine::SdlMixerBackend::kCueChannels;
    for (int i = 0; i < 40; ++i) EXPECT_GT(audio.playEffect(sound(i)), 0) << "sound " << i;
    EXPECT_EQ(mixer->playingEffects(), general) << "the cue channels stay free";
    for (int i = 0; i < engine::SdlMixerBackend::kCueChannels; ++i) {
        EXPECT_GT(audio.playEffect("Music/efficet/cue.wav"), 0);
        // The cue is the same path each time, so without the wait the plays would join into one
        // and leave the other cue channels empty.
        wait(int(engine::SdlMixerBackend::kJoinMilliseconds) + 10);
    }
    EXPECT_EQ(mixer->playingEffects(), engine::SdlMixerBackend::kChannels);
}

TEST_F(MixRulesTest, TheSumOfManyLoudSoundsNeverReachesFullScale) {
    mixer->resetMixStatistics();
    for (int i = 0; i < 28; ++i) audio.playEffect(sound(i));
    audio.playBackgroundMusic("Music/bg.wav", true);
    wait(400);
    engine::MixStatistics s = mixer->mixStatistics();
    // Zero samples means the audio thread never mixed anything, and the output checks would then
    // pass without testing anything.
    if (s.samples == 0) GTEST_SKIP() << "the dummy driver did not run the mix";
    EXPECT_GT(s.fullScaleInput, 0u) << "28 loud copies overload an unlimited sum";
    EXPECT_EQ(s.fullScaleOutput, 0u);
    EXPECT_LE(s.outputPeak, engine::MixBus::kCeiling);
}

TEST_F(MixRulesTest, PausedEffectsHoldTheirChannelsUntilResumed) {
    audio.playEffect(sound(0));
    audio.pauseAllEffects();
    EXPECT_EQ(mixer->playingEffects(), 1);
    // With -1 Mix_Paused returns the number of paused channels, so 1 is a count here and not a
    // flag.
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
}

// SDL_mixer's own play call blocks while earlier music fades out. The time limits check that the
// backend returns at once and starts the new track after the fade, while the engine already
// reports music as playing.
TEST_F(MixRulesTest, StopsAndChangesOfMusicFadeWithoutHoldingTheCaller) {
    writeWav(assets.path + "/Music/other.wav", 3000);
    audio.playBackgroundMusic("Music/bg.wav", true);
    auto start = std::chrono::steady_clock::now();
    audio.playBackgroundMusic("Music/other.wav", true);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    wait(int(engine::SdlMixerBackend::kFadeOutMilliseconds) + 150);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_NE(Mix_FadingMusic(), MIX_FADING_OUT) << "the new music runs";

    audio.stopBackgroundMusic();
    // The engine's answer follows the request and not the mixer, which still has the old track
    // fading.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "stopped, although still fading out";
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    start = std::chrono::steady_clock::now();
    audio.playBackgroundMusic("Music/bg.wav", true);  // during the fade-out of a stop
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    wait(int(engine::SdlMixerBackend::kFadeOutMilliseconds) + 150);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_NE(Mix_FadingMusic(), MIX_FADING_OUT);
}

TEST(SdlMixerBackendNoDevice, FallsBackToSilenceWithOneLine) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string savedValue = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Log::clear();
    {
        // The inner scope destroys this backend before the driver variable is restored. Opening
        // twice must log once, so the failure has to be remembered.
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
    // A variable that was unset must be removed again; setting it to an empty string would leave a
    // different environment for later tests.
    if (saved)
        setenv("SDL_AUDIODRIVER", savedValue.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
