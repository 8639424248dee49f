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

// fsPath is a filesystem path; on failure error (when given) says why.
std::optional<DecodedImage> decodeImageFile(const std::string& fsPath, std::string* error = nullptr);
std::optional<DecodedImage> decodeImageBytes(const void* data, std::size_t size,
                                             std::string* error = nullptr);

}  // namespace engine
