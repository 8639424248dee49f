/*
 * Turns PNG or JPEG bytes into tightly packed RGBA rows. Decoding from a file only adds the read
 * before decodeImageBytes, which takes the claimed size from the header, applies the limits, and
 * only then lets SDL_image decode; fromSurface copies the result out. Each failure gives nullopt,
 * with a reason if the caller passed an error string.
 */
#include "engine/io/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// Takes ownership of loaded and frees it on every path. Null means that SDL_image could not decode
// the picture.
std::optional<DecodedImage> fromSurface(SDL_Surface* loaded, std::string* error) {
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 is the format whose bytes are r, g, b, a in memory on any byte order. PNGs with
    // alpha usually come in it already: then the rows are copied out without a second surface.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        // Conversion makes a second surface, so the first is freed whether or not it worked; after
        // that rgba is the only one left to free.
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
    // Rows are copied one by one because pitch may include padding. With width 3 and pitch 16, 12
    // bytes are copied and 4 skipped.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + row * y, static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * y,
                    row);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    // Bytes 0x02 0x80 give 2 * 256 + 128 = 640.
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

std::optional<PictureSize> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureSizeFromHeader(const void* data, std::size_t size, std::string* error) {
    const auto* p = static_cast<const uint8_t*>(data);
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Every read of p follows a size test, so an empty buffer falls through to the last failure.
    if (size >= 8 && std::memcmp(p, kPng, 8) == 0) {
        // The first chunk is IHDR: width and height, four bytes each, big-endian.
        if (size < 24 || std::memcmp(p + 12, "IHDR", 4) != 0) return fail(error, "PNG header cut or damaged");
        // The 8-byte signature, 4-byte chunk length and 4-byte type put width at 16 and height at
        // 20, hence the 24 bytes. Capping at INT32_MAX keeps a huge value from turning negative in
        // the cast, so the caller's limit still refuses it.
        return PictureSize{int(std::min<uint32_t>(bigEndian(p + 16, 4), INT32_MAX)),
                           int(std::min<uint32_t>(bigEndian(p + 20, 4), INT32_MAX))};
    }
    if (size >= 3 && p[0] == 0xff && p[1] == 0xd8 && p[2] == 0xff) {
        // Segments up to the first start-of-frame marker, which holds height then width.
        std::size_t at = 2;
        while (at + 4 <= size) {
            if (p[at] != 0xff) return fail(error, "JPEG header damaged");
            const uint8_t marker = p[at + 1];
            if (marker == 0xff) {
                ++at;  // fill byte
                continue;
            }
            // The length counts its own two bytes but not the two marker bytes. A segment at 2
            // with length 16 puts the next one at 2 + 2 + 16 = 20.
            const std::size_t length = bigEndian(p + at + 2, 2);
            // 0xc4, 0xc8 and 0xcc lie in the range but do not start a frame.
            const bool startOfFrame =
                marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (startOfFrame) {
                // Marker, length and one precision byte come before height at +5 and width at +7,
                // so nine bytes are needed.
                if (at + 9 > size) break;
                return PictureSize{int(bigEndian(p + at + 7, 2)), int(bigEndian(p + at + 5, 2))};
            }
            if (length < 2) return fail(error, "JPEG header damaged");
            at += 2 + length;
        }
        return fail(error, "JPEG header cut: no frame size");
    }
    return fail(error, "not a PNG or JPEG picture");
}

std::optional<DecodedImage> decodeImageFile(const std::string& fsPath, std::string* error) {
    std::optional<std::string> bytes = FileUtils::readFile(fsPath);
    if (!bytes) {
        if (error) *error = "cannot read " + fsPath;
        return std::nullopt;
    }
    return decodeImageBytes(bytes->data(), bytes->size(), error);
}

std::optional<DecodedImage> decodeImageBytes(const void* data, std::size_t size, std::string* error) {
    // SDL_RWFromConstMem takes the size as an int.
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        if (error) *error = "picture too large";
        return std::nullopt;
    }
    const std::optional<PictureSize> claimed = pictureSizeFromHeader(data, size, error);
    if (!claimed) return std::nullopt;
    // Both limits are inclusive: 8192 x 2048 is exactly kMaxPicturePixels and passes, 8192 x 2049
    // is refused.
    if (claimed->width <= 0 || claimed->height <= 0 || claimed->width > kMaxPictureSide ||
        claimed->height > kMaxPictureSide || long(claimed->width) * claimed->height > kMaxPicturePixels) {
        if (error)
            *error = "picture of " + std::to_string(claimed->width) + " x " +
                     std::to_string(claimed->height) + " pixels refused (at most " +
                     std::to_string(kMaxPictureSide) + " a side and " +
                     std::to_string(kMaxPicturePixels / 1000000) + " million pixels)";
        return std::nullopt;
    }
    // The stream reads data in place without a copy; decoding ends before this function returns,
    // so the caller's buffer need not live longer.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    // The 1 makes SDL_image close rw, on failure too.
    return fromSurface(IMG_Load_RW(rw, 1), error);
}

}  // namespace engine
