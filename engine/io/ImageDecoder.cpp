#include "engine/io/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {

std::optional<DecodedImage> fromSurface(SDL_Surface* loaded, std::string* error) {
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 is the format whose bytes are r, g, b, a in memory on any byte order. PNGs with
    // alpha usually come in it already: then the rows are copied out without a second surface.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    DecodedImage out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + row * y, static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * y,
                    row);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

std::optional<DecodedImage> decodeImageFile(const std::string& fsPath, std::string* error) {
    return fromSurface(IMG_Load(fsPath.c_str()), error);
}

std::optional<DecodedImage> decodeImageBytes(const void* data, std::size_t size, std::string* error) {
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        if (error) *error = "picture too large";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    return fromSurface(IMG_Load_RW(rw, 1), error);
}

}  // namespace engine
