#pragma once
// AngelCode bitmap font description, text flavour (".fnt"): lines "info", "common", "page",
// "chars", "char", "kernings", "kerning" with key=value fields (values may be quoted).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct BMFontGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // in the page picture, origin top-left
    int xoffset = 0, yoffset = 0;             // from the pen position / the line top
    int xadvance = 0;
    int page = 0;
};

class BitmapFontConfig {
  public:
    // Parses file text; null and *error set when it is not a usable font.
    static std::optional<BitmapFontConfig> parse(const std::string& text, std::string* error = nullptr);
    // Loaded through the asset root and kept until purgeCache(); null (one log line) on failure.
    static BitmapFontConfig* cached(const std::string& fntPath);
    static void purgeCache();

    const BMFontGlyph* glyph(uint32_t codepoint) const;
    int kerning(uint32_t first, uint32_t second) const;
    // Asset path of page n's picture: the page file beside the .fnt file.
    std::string pagePath(int page) const;

    std::string face;
    int size = 0, lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
    std::string path;                // asset path of the .fnt file ("" when parsed from text)
    std::vector<std::string> pages;  // page file names as written, by page id

  private:
    std::unordered_map<uint32_t, BMFontGlyph> glyphs_;
    std::unordered_map<uint64_t, int> kerning_;
};

}  // namespace engine
