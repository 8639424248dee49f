/*
 * Test-renders a short line at size 16, passing back the SDL_ttf error or its own reason on
 * failure.
 */
#include "engine/text/FontFileCheck.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

bool fontFileDraws(const std::string& fsPath, std::string& why) {
    // Only a library started here is shut down again; one already in use stays initialised.
    const bool initHere = !TTF_WasInit();
    if (initHere && TTF_Init() != 0) {
        why = TTF_GetError();
        return false;
    }
    bool ok = false;
    if (TTF_Font* font = TTF_OpenFont(fsPath.c_str(), 16)) {
        if (SDL_Surface* line =
                TTF_RenderUTF8_Blended(font, "Skyraid 0123456789", SDL_Color{255, 255, 255, 255})) {
            // On success why is left untouched.
            ok = line->w > 0 && line->h > 0;
            SDL_FreeSurface(line);
            if (!ok) why = "draws nothing";
        } else {
            why = TTF_GetError();
        }
        TTF_CloseFont(font);
    } else {
        why = TTF_GetError();
    }
    if (initHere) TTF_Quit();
    return ok;
}

}  // namespace engine
