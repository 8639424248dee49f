// Pictures are refused from their header when they claim a size no game picture has: a file
// of a hundred bytes claiming 60000 x 60000 pixels costs nothing, and a real picture decodes.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "IoTestSupport.h"
#include "engine/io/ImageDecoder.h"

namespace {

// Builds just enough of a PNG to state a size: signature, then an IHDR chunk of 13 bytes, which
// are two 4-byte sides and five format bytes. Sides are written high byte first, so 60000 becomes
// 00 00 ea 60. Width and height end at byte 24.
std::vector<uint8_t> pngClaiming(uint32_t w, uint32_t h) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(v >> shift));
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
    bytes.resize(100, 0);  // the rest of a hundred bytes: no real pixel data
    return bytes;
}

// The first segment's length of 16 counts its own two bytes, so stepping over it lands on the ff
// c0 frame header. That header holds height before width, the reverse of PNG.
std::vector<uint8_t> jpegClaiming(uint16_t w, uint16_t h) {
    std::vector<uint8_t> bytes = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F',
                                  0,    1,    1,    0,    0, 1,  0,   1,   0,   0};
    bytes.insert(bytes.end(),
                 {0xff, 0xc0, 0, 17, 8, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 3});
    bytes.resize(100, 0);
    return bytes;
}

// Works on its own copy; 14 bytes of a PNG end in the middle of the name "IHDR", before any size.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Each case pairs bytes with a piece of the expected error, so a refusal for the wrong reason
// fails too. 9000 x 10 is few pixels but one long side; 5000 x 5000 is 25 million pixels with
// shorter sides. 0xffffffff does not fit a signed 32-bit int, where it would turn into -1 and slip
// under an upper limit.
TEST(ImageHeader, HugeOrBrokenHeadersAreRefusedBeforeDecoding) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    } kCases[] = {
        {"PNG of 60000 x 60000", pngClaiming(60000, 60000), "60000 x 60000 pixels refused"},
        {"PNG wider than a side may be", pngClaiming(9000, 10), "9000 x 10 pixels refused"},
        {"PNG of too many pixels", pngClaiming(5000, 5000), "refused"},
        {"PNG of no pixels", pngClaiming(0, 10), "refused"},
        {"PNG of 2^31 and more", pngClaiming(0xffffffffu, 4), "refused"},
        {"JPEG of 65535 x 65535", jpegClaiming(65535, 65535), "65535 x 65535 pixels refused"},
        {"PNG cut in its header", cut(pngClaiming(10, 10), 14), "PNG header cut"},
        {"JPEG without a frame", std::vector<uint8_t>{0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0}, "no frame size"},
        {"not a picture", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"},
    };
    for (const auto& c : kCases) {
        std::string error;
        EXPECT_FALSE(engine::decodeImageBytes(c.bytes.data(), c.bytes.size(), &error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ImageHeader, FileClaimingAHugePictureIsRefusedAndARealOneDecodes) {
    iotest::TempDir dir;
    const std::vector<uint8_t> huge = pngClaiming(60000, 60000);
    iotest::writeFile(dir / "huge.png", std::string(huge.begin(), huge.end()));
    std::string error;
    EXPECT_FALSE(engine::decodeImageFile(dir / "huge.png", &error));
    EXPECT_NE(error.find("refused"), std::string::npos) << error;

    // Unequal sides, so that swapped width and height would show.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "small.png").c_str()), 0);
    SDL_FreeSurface(s);
    const auto small = engine::decodeImageFile(dir / "small.png", &error);
    ASSERT_TRUE(small) << error;
    EXPECT_EQ(small->width, 30);
    EXPECT_EQ(small->height, 20);
    // The first 24 bytes are enough for a PNG's size. The temporary holding the file lives until
    // the end of this statement, so the pointer stays valid during the call.
    const auto size = engine::pictureSizeFromHeader(iotest::readFile(dir / "small.png").data(), 24);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 30);
}

}  // namespace
