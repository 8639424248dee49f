#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#endif

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
int mixerVolume(float v) {
    return static_cast<int>((v < 0 ? 0 : v > 1 ? 1 : v) * MIX_MAX_VOLUME + 0.5f);
}

#if defined(__linux__) && !defined(__ANDROID__)
// libasound writes its own lines to stderr while SDL looks for a device (eight of them on a
// machine without a sound card) before SDL reports the failure the game logs in one line. They
// become the game's own informational log lines instead (shown with --verbose). SDL loads libasound by this
// name, so the handler set here is the one SDL's copy uses; the library stays loaded for the rest of the run.
void alsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    logInfo("audio: ALSA %s:%d (%s): %s%s%s", file, line, function, text, err ? ": " : "",
            err ? std::strerror(err < 0 ? -err : err) : "");
}

void routeAlsaMessages() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;  // no ALSA: nothing of it to quiet
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(alsaMessage);
}
#else
void routeAlsaMessages() {}
#endif
// The music waiting for the old one's fade-out, started by a timer. It outlives every
// backend so a timer that fires while a backend ends finds it (empty) rather than freed memory.
struct PendingMusic {
    std::mutex lock;
    Mix_Music* music = nullptr;
    int loops = 0;
    SDL_TimerID timer = 0;

    static PendingMusic& shared() {
        static PendingMusic pending;
        return pending;
    }
    static Uint32 start(Uint32, void*) {
        PendingMusic& p = shared();
        std::lock_guard<std::mutex> hold(p.lock);
        // Mix_FadeInMusic waits inside for a fade-out to end. Where the mix runs on this very
        // thread (in the browser, between frames) that wait never ends, and a browser that
        // holds the sound (or a slow machine) can leave the fade unfinished past the timer:
        // look again a little later instead.
        constexpr Uint32 kLookAgainMilliseconds = 20;
        if (p.music && Mix_PlayingMusic() && Mix_FadingMusic() == MIX_FADING_OUT)
            return kLookAgainMilliseconds;
        if (p.music) Mix_FadeInMusic(p.music, p.loops, int(SdlMixerBackend::kFadeInMilliseconds));
        p.music = nullptr;
        p.timer = 0;
        return 0;
    }
    // Later starts and stops replace what waits; ending a backend clears it before the music
    // is freed.
    void cancel() {
        std::lock_guard<std::mutex> hold(lock);
        if (timer) SDL_RemoveTimer(timer);
        timer = 0;
        music = nullptr;
    }
    // The waiting music (null when none), no longer waiting.
    Mix_Music* take(int& takenLoops) {
        std::lock_guard<std::mutex> hold(lock);
        if (timer) SDL_RemoveTimer(timer);
        timer = 0;
        Mix_Music* taken = music;
        takenLoops = loops;
        music = nullptr;
        return taken;
    }
    bool waiting() {
        std::lock_guard<std::mutex> hold(lock);
        return music != nullptr;
    }
};
}  // namespace

struct SdlMixerBackend::Impl {
    struct Channel {
        int id = 0;
        std::string asset;
        Uint32 started = 0;
    };

    bool tried = false, open = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::unordered_map<std::string, Mix_Music*> musics;
    std::unordered_set<std::string> failedChunks, failedMusics;  // undecodable, logged once
    std::vector<Channel> channels = std::vector<Channel>(kChannels);
    std::unordered_set<std::string> cues;
    // The sum and its statistics belong to the audio thread; statsLock guards each buffer's
    // finish against a reader (SDL_mixer does not hand out its device for SDL_LockAudioDevice).
    MixBus bus{kRate, kChannels};
    std::mutex statsLock;
    std::atomic<float> effectsGain{kEffectsLevel};  // effects volume x level

    // Looks in the cache, then in the failures, and calls the loader only for an asset found in
    // neither. The key is the asset alone: a second call with another file for the same asset
    // returns the first result.
    template <typename T, typename Loader>
    static T* load(std::unordered_map<std::string, T*>& cache, std::unordered_set<std::string>& failed,
                   const std::string& asset, const std::string& file, Loader loader) {
        if (auto it = cache.find(asset); it != cache.end()) return it->second;
        if (failed.count(asset)) return nullptr;
        T* loaded = loader(file.c_str());
        if (!loaded) {
            failed.insert(asset);
            log("could not decode sound %s: %s", asset.c_str(), Mix_GetError());
            return nullptr;
        }
        cache[asset] = loaded;
        return loaded;
    }
    Mix_Chunk* chunk(const std::string& asset, const std::string& file) {
        // Closing the file ourselves: SDL2_mixer 2.6 leaks it when a damaged file fails early.
        return load(chunks, failedChunks, asset, file, [](const char* f) -> Mix_Chunk* {
            SDL_RWops* rw = SDL_RWFromFile(f, "rb");
            if (!rw) return nullptr;
            // The 0 tells SDL_mixer not to close the stream, so the SDL_RWclose below closes it
            // exactly once, whether decoding worked or not.
            Mix_Chunk* c = Mix_LoadWAV_RW(rw, 0);
            SDL_RWclose(rw);
            return c;
        });
    }
    Mix_Music* music(const std::string& asset, const std::string& file) {
        return load(musics, failedMusics, asset, file, Mix_LoadMUS);
    }

    // Audio thread: a channel's samples go into the float sum instead of SDL's clipping mix.
    static void capture(int channel, void* stream, int bytes, void* self) {
        auto* m = static_cast<Impl*>(self);
        float gain = m->effectsGain.load() * float(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
        m->bus.addChannel(channel, static_cast<float*>(stream), size_t(bytes) / sizeof(float), gain);
        SDL_memset(stream, 0, size_t(bytes));
    }
    static void finishMix(void* self, Uint8* stream, int bytes) {
        auto* m = static_cast<Impl*>(self);
        std::lock_guard<std::mutex> hold(m->statsLock);
        m->bus.finish(reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float));
    }

    bool busy(int c) const { return Mix_Playing(c) != 0; }
    // The channel the next copy of `asset` plays on, or -1 (the caller joins `join`).
    int pickChannel(const std::string& asset, bool cue, int& join) const {
        Uint32 now = SDL_GetTicks();
        int copies = 0, oldestCopy = -1, oldestAny = -1, freeChannel = -1;
        int first = cue ? 0 : kCueChannels, last = cue ? kCueChannels : kChannels;
        for (int c = 0; c < kChannels; ++c) {
            if (!busy(c)) continue;
            const Channel& ch = channels[size_t(c)];
            if (ch.asset != asset) continue;
            if (now - ch.started < kJoinMilliseconds) join = ch.id;
            ++copies;
            if (oldestCopy < 0 || ch.started < channels[size_t(oldestCopy)].started) oldestCopy = c;
        }
        if (join) return -1;
        if (copies >= kMaxCopies) return oldestCopy;
        for (int c = first; c < last; ++c) {
            if (!busy(c)) {
                freeChannel = c;
                break;
            }
            if (oldestAny < 0 || channels[size_t(c)].started < channels[size_t(oldestAny)].started)
                oldestAny = c;
        }
        if (freeChannel >= 0) return freeChannel;
        if (oldestCopy >= first && oldestCopy < last) return oldestCopy;
        return oldestAny;
    }
};

SdlMixerBackend::SdlMixerBackend() : impl_(std::make_unique<Impl>()) {}

SdlMixerBackend::~SdlMixerBackend() {
    end();
}

bool SdlMixerBackend::isOpen() const {
    return impl_->open;
}

bool SdlMixerBackend::open() {
    Impl& m = *impl_;
    if (m.tried) return m.open;
    m.tried = true;
    routeAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) != 0) {
        log("audio: no sound device (%s), playing silence", SDL_GetError());
        return false;
    }
    // Float samples: the sum is formed and limited before anything is rounded; SDL converts
    // to whatever the device takes.
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        log("audio: no sound device (%s), playing silence", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
        return false;
    }
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    if ((Mix_Init(wanted) & wanted) != wanted)
        log("audio: ogg or mp3 decoding unavailable (%s)", Mix_GetError());
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kCueChannels);
    m.open = true;
    m.effectsGain = kEffectsLevel * effectsVolume();
    Mix_VolumeMusic(mixerVolume(musicVolume() * kMusicLevel));
    Mix_SetPostMix(&Impl::finishMix, &m);
    return true;
}

void SdlMixerBackend::preloadMusic(const std::string& asset, const std::string& file) {
    SilentBackend::preloadMusic(asset, file);
    if (open()) impl_->music(asset, file);
}

void SdlMixerBackend::playMusic(const std::string& asset, const std::string& file, bool loop) {
    SilentBackend::playMusic(asset, file, loop);
    if (!open()) return;
    Impl& m = *impl_;
    PendingMusic& pending = PendingMusic::shared();
    pending.cancel();
    Mix_Music* mus = m.music(asset, file);
    if (!mus) {
        SilentBackend::stopMusic();
        return;
    }
    int loops = loop ? -1 : 0;
    if (Mix_PlayingMusic() && !Mix_PausedMusic()) {
        // The old music fades out (or goes on fading after a stop); the new one starts from a
        // timer once it is quiet, so the caller does not wait for the fade.
        if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(int(kFadeOutMilliseconds));
        std::lock_guard<std::mutex> hold(pending.lock);
        pending.music = mus;
        pending.loops = loops;
        pending.timer = SDL_AddTimer(kFadeOutMilliseconds + 20, &PendingMusic::start, nullptr);
        if (pending.timer) return;
        pending.music = nullptr;
    }
    Mix_HaltMusic();  // paused music (or a fade the timer could not wait for) is replaced at once
    if (Mix_FadeInMusic(mus, loops, int(kFadeInMilliseconds)) != 0)
        log("audio: cannot play %s: %s", asset.c_str(), Mix_GetError());
}

void SdlMixerBackend::stopMusic() {
    SilentBackend::stopMusic();
    if (!impl_->open) return;
    PendingMusic::shared().cancel();
    if (Mix_PlayingMusic() && !Mix_PausedMusic()) {
        if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(int(kFadeOutMilliseconds));
    } else {
        Mix_HaltMusic();
    }
}

void SdlMixerBackend::pauseMusic() {
    SilentBackend::pauseMusic();
    if (!impl_->open) return;
    // Music still waiting for a fade-out starts at once, paused, so a resume finds it.
    int loops = 0;
    if (Mix_Music* waiting = PendingMusic::shared().take(loops)) {
        Mix_HaltMusic();
        Mix_PlayMusic(waiting, loops);
    }
    Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic() {
    SilentBackend::resumeMusic();
    if (impl_->open) Mix_ResumeMusic();
}

bool SdlMixerBackend::isMusicPlaying() const {
    // Stopped music may still be fading out, new music may still wait for the old one's fade:
    // what the game asked for counts.
    if (!impl_->open || !SilentBackend::isMusicPlaying()) return SilentBackend::isMusicPlaying();
    if (PendingMusic::shared().waiting()) return true;
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerBackend::setMusicVolume(float volume) {
    SilentBackend::setMusicVolume(volume);
    if (impl_->open) Mix_VolumeMusic(mixerVolume(volume * kMusicLevel));
}

void SdlMixerBackend::preloadEffect(const std::string& asset, const std::string& file) {
    if (open()) impl_->chunk(asset, file);
}

int SdlMixerBackend::playEffect(const std::string& asset, const std::string& file, bool loop) {
    if (!open()) return SilentBackend::playEffect(asset, file, loop);
    Impl& m = *impl_;
    Mix_Chunk* chunk = m.chunk(asset, file);
    if (!chunk) return 0;
    int join = 0;
    int channel = m.pickChannel(asset, m.cues.count(asset) > 0, join);
    if (join) return join;
    if (channel < 0) return 0;
    // The channel's old sound (if any) is halted, which also drops its capture; the capture
    // is registered before the new sound starts so no sample bypasses the sum.
    Mix_HaltChannel(channel);
    Mix_UnregisterAllEffects(channel);
    Mix_RegisterEffect(channel, &Impl::capture, nullptr, &m);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) {
        Mix_UnregisterAllEffects(channel);
        return 0;
    }
    int id = SilentBackend::playEffect(asset, file, loop);
    m.channels[size_t(channel)] = {id, asset, SDL_GetTicks()};
    return id;
}

void SdlMixerBackend::stopEffect(int id) {
    if (!impl_->open || id <= 0) return;
    // Ids are never reused, so a finished effect's id cannot stop a newer sound on its channel.
    for (int c = 0; c < kChannels; ++c)
        if (impl_->channels[size_t(c)].id == id && Mix_Playing(c)) Mix_HaltChannel(c);
}

void SdlMixerBackend::unloadEffect(const std::string& asset) {
    auto it = impl_->chunks.find(asset);
    if (it == impl_->chunks.end()) return;
    // Channels still playing this chunk are halted before its samples are freed.
    for (int c = 0; c < kChannels; ++c)
        if (Mix_Playing(c) && Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
    Mix_FreeChunk(it->second);
    impl_->chunks.erase(it);
}

void SdlMixerBackend::stopAllEffects() {
    if (impl_->open) Mix_HaltChannel(-1);
}

void SdlMixerBackend::pauseAllEffects() {
    if (impl_->open) Mix_Pause(-1);
}

void SdlMixerBackend::resumeAllEffects() {
    if (impl_->open) Mix_Resume(-1);
}

void SdlMixerBackend::setCueEffects(const std::vector<std::string>& assets) {
    SilentBackend::setCueEffects(assets);
    impl_->cues = {assets.begin(), assets.end()};
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    SilentBackend::setEffectsVolume(volume);
    impl_->effectsGain = kEffectsLevel * std::clamp(volume, 0.0f, 1.0f);
}

MixStatistics SdlMixerBackend::mixStatistics() const {
    if (!impl_->open) return {};
    std::lock_guard<std::mutex> hold(impl_->statsLock);
    return impl_->bus.statistics();
}

void SdlMixerBackend::resetMixStatistics() {
    if (!impl_->open) return;
    std::lock_guard<std::mutex> hold(impl_->statsLock);
    impl_->bus.resetStatistics();
}

int SdlMixerBackend::playingEffects() const {
    return impl_->open ? Mix_Playing(-1) : 0;
}

void SdlMixerBackend::end() {
    SilentBackend::end();
    Impl& m = *impl_;
    if (m.open) {
        PendingMusic::shared().cancel();
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_SetPostMix(nullptr, nullptr);
        for (auto& [path, chunk] : m.chunks) Mix_FreeChunk(chunk);
        for (auto& [path, mus] : m.musics) Mix_FreeMusic(mus);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
    }
    std::vector<std::string> cues(m.cues.begin(), m.cues.end());
    impl_ = std::make_unique<Impl>();
    impl_->cues = {cues.begin(), cues.end()};
}

}  // namespace engine
