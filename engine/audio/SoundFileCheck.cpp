/*
 * The constructor settles once whether files can be decoded, either by sharing a mixer that is
 * already open or by opening one on the dummy driver. Each decodes() call then loads a file in
 * full and frees it again, and the destructor closes only what the constructor opened.
 */
#include "engine/audio/SoundFileCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

SoundFileCheck::SoundFileCheck() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        usable_ = true;  // the game's own mixer is open: decode with it
        return;
    }
    // No device is needed to decode: the silent driver, whatever the environment asks for.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        openError_ = SDL_GetError();
    } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        openError_ = Mix_GetError();
        // With openedHere_ still false the destructor will not undo the SDL_InitSubSystem above,
        // so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        openedHere_ = usable_ = true;
    }
    // Dropped on success and failure alike, so that a device opened later is not forced onto the
    // dummy driver.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

SoundFileCheck::~SoundFileCheck() {
    if (!openedHere_) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundFileCheck::decodes(const std::string& fsPath, std::string& why) {
    if (!usable_) {
        why = "no decoder (" + openError_ + ")";
        return false;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fsPath.c_str());
    if (!chunk) {
        why = Mix_GetError();
        return false;
    }
    // A file may load without error yet hold no samples; the length must be read before the chunk
    // is freed.
    const bool empty = chunk->alen == 0;
    Mix_FreeChunk(chunk);
    if (empty) why = "no sound in it";
    return !empty;
}

}  // namespace engine
