#pragma once
// Decodes PNG and JPEG pictures into straight-alpha RGBA8888 (bytes r, g, b, a; top row
// first). Needs no window or renderer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// Pictures are PNG or JPEG. Their size is read from the header first: a side above
// kMaxPictureSide or more than kMaxPicturePixels is refused before any pixel is decoded, so a
// tiny file claiming a huge picture costs nothing.
constexpr int kMaxPictureSide = 8192;
constexpr long kMaxPicturePixels = 4096L * 4096L;

// Width and height from a PNG or JPEG header; nullopt (error says why) when the bytes are
// neither or the header is cut.
struct PictureSize {
    int width = 0, height = 0;
};
std::optional<PictureSize> pictureSizeFromHeader(const void* data, std::size_t size,
                                                 std::string* error = nullptr);

// fsPath is a filesystem path; on failure error (when given) says why.
std::optional<DecodedImage> decodeImageFile(const std::string& fsPath, std::string* error = nullptr);
std::optional<DecodedImage> decodeImageBytes(const void* data, std::size_t size,
                                             std::string* error = nullptr);

}  // namespace engine
