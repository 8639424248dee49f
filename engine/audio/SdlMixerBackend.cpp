#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#endif

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 16;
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
}  // namespace

struct SdlMixerBackend::Impl {
    bool tried = false, open = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::unordered_map<std::string, Mix_Music*> musics;
    std::unordered_set<std::string> failedChunks, failedMusics;    // undecodable, logged once
    std::vector<int> channelIds = std::vector<int>(kChannels, 0);  // effect id per channel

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
            Mix_Chunk* c = Mix_LoadWAV_RW(rw, 0);
            SDL_RWclose(rw);
            return c;
        });
    }
    Mix_Music* music(const std::string& asset, const std::string& file) {
        return load(musics, failedMusics, asset, file, Mix_LoadMUS);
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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s), playing silence", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: no sound device (%s), playing silence", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    if ((Mix_Init(wanted) & wanted) != wanted)
        log("audio: ogg or mp3 decoding unavailable (%s)", Mix_GetError());
    Mix_AllocateChannels(kChannels);
    m.open = true;
    Mix_VolumeMusic(mixerVolume(musicVolume()));
    Mix_Volume(-1, mixerVolume(effectsVolume()));
    return true;
}

void SdlMixerBackend::preloadMusic(const std::string& asset, const std::string& file) {
    SilentBackend::preloadMusic(asset, file);
    if (open()) impl_->music(asset, file);
}

void SdlMixerBackend::playMusic(const std::string& asset, const std::string& file, bool loop) {
    SilentBackend::playMusic(asset, file, loop);
    if (!open()) return;
    if (Mix_Music* mus = impl_->music(asset, file)) {
        if (Mix_PlayMusic(mus, loop ? -1 : 0) != 0)
            log("audio: cannot play %s: %s", asset.c_str(), Mix_GetError());
    } else {
        SilentBackend::stopMusic();
    }
}

void SdlMixerBackend::stopMusic() {
    SilentBackend::stopMusic();
    if (impl_->open) Mix_HaltMusic();
}

void SdlMixerBackend::pauseMusic() {
    SilentBackend::pauseMusic();
    if (impl_->open) Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic() {
    SilentBackend::resumeMusic();
    if (impl_->open) Mix_ResumeMusic();
}

bool SdlMixerBackend::isMusicPlaying() const {
    if (!impl_->open) return SilentBackend::isMusicPlaying();
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerBackend::setMusicVolume(float volume) {
    SilentBackend::setMusicVolume(volume);
    if (impl_->open) Mix_VolumeMusic(mixerVolume(volume));
}

void SdlMixerBackend::preloadEffect(const std::string& asset, const std::string& file) {
    if (open()) impl_->chunk(asset, file);
}

int SdlMixerBackend::playEffect(const std::string& asset, const std::string& file, bool loop) {
    if (!open()) return SilentBackend::playEffect(asset, file, loop);
    Mix_Chunk* chunk = impl_->chunk(asset, file);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: the effect is dropped
    int id = SilentBackend::playEffect(asset, file, loop);
    impl_->channelIds[channel] = id;
    return id;
}

void SdlMixerBackend::stopEffect(int id) {
    if (!impl_->open || id <= 0) return;
    // Ids are never reused, so a finished effect's id cannot stop a newer sound on its channel.
    for (int c = 0; c < kChannels; ++c)
        if (impl_->channelIds[c] == id && Mix_Playing(c)) Mix_HaltChannel(c);
}

void SdlMixerBackend::unloadEffect(const std::string& asset) {
    auto it = impl_->chunks.find(asset);
    if (it == impl_->chunks.end()) return;
    for (int c = 0; c < kChannels; ++c)
        if (Mix_Playing(c) && Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
    Mix_FreeChunk(it->second);
    impl_->chunks.erase(it);
}

void SdlMixerBackend::stopAllEffects() {
    if (impl_->open) Mix_HaltChannel(-1);
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    SilentBackend::setEffectsVolume(volume);
    if (impl_->open) Mix_Volume(-1, mixerVolume(volume));
}

void SdlMixerBackend::end() {
    SilentBackend::end();
    Impl& m = *impl_;
    if (m.open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : m.chunks) Mix_FreeChunk(chunk);
        for (auto& [path, mus] : m.musics) Mix_FreeMusic(mus);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m = Impl();
}

}  // namespace engine
