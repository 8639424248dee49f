/*
 * Turns styled text into an RGBA picture. rasterizeText() takes a font from the process-wide
 * cache, splits the text into wrapped lines, measures them to find the picture's size, then
 * renders each line and copies its alpha into place. Line widths and the wrap limit are both in
 * pixels of the same opened font, so measuring and drawing agree.
 */
#include "engine/text/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/text/FontLocator.h"

namespace engine {

namespace {

// Open fonts by (file, pixel size); they stay open for the process.
class FontCache {
  public:
    ~FontCache() {
        for (auto& [key, font] : fonts_) {
            if (font) TTF_CloseFont(font);
        }
    }
    // Returns a font the cache owns, so callers must not close it; null when SDL_ttf cannot start
    // or the font cannot be found or opened.
    TTF_Font* get(const std::string& fontName, float size) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            // A failed start is logged once but tried again on each call.
            if (!initLogged_) log("text: cannot start SDL_ttf: %s", TTF_GetError());
            initLogged_ = true;
            return nullptr;
        }
        // 23.6 and 24.4 both round to 24 and share one font; zero and negative sizes become 1.
        int px = std::max(1, int(std::lround(size)));
        std::string path = FontLocator::shared().pathFor(fontName);
        if (path.empty()) return nullptr;
        // The key holds the resolved path, not the name, so names that fall back to the same file
        // share a font.
        auto key = std::make_pair(path, px);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(path.c_str(), px);
        if (!font) log("text: cannot open font %s: %s", path.c_str(), TTF_GetError());
        fonts_[key] = font;  // a failure is remembered too: logged once
        return font;
    }

  private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool initLogged_ = false;
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

// A failed measurement counts as width 0, which the wrapping code takes as fitting.
int textWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Length in bytes of the UTF-8 sequence starting with byte c (1 for stray bytes).
std::size_t utf8Length(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// Breaks a word wider than maxWidth between characters; returns the pieces.
std::vector<std::string> breakWord(TTF_Font* font, const std::string& word, int maxWidth) {
    std::vector<std::string> pieces;
    std::string cur;
    for (std::size_t i = 0; i < word.size();) {
        // A sequence cut short by the end of the word is clamped to the bytes left.
        std::size_t n = std::min(utf8Length((unsigned char)word[i]), word.size() - i);
        std::string next = cur + word.substr(i, n);
        // The check for an empty cur lets a character wider than maxWidth form a piece of its own,
        // instead of pushing an empty piece first.
        if (!cur.empty() && textWidth(font, next) > maxWidth) {
            pieces.push_back(cur);
            cur = word.substr(i, n);
        } else {
            cur = std::move(next);
        }
        i += n;
    }
    if (!cur.empty()) pieces.push_back(cur);
    return pieces;
}

// Greedy word wrap of one paragraph (no '\n' inside).
void wrapParagraph(TTF_Font* font, const std::string& para, int maxWidth, std::vector<std::string>& lines) {
    if (maxWidth <= 0) {
        lines.push_back(para);
        return;
    }
    std::string line;
    std::size_t i = 0;
    // The <= gives an empty paragraph one pass, and the push after the loop then adds one empty
    // line, so blank lines keep their height.
    while (i <= para.size()) {
        std::size_t end = para.find(' ', i);
        if (end == std::string::npos) end = para.size();
        std::string word = para.substr(i, end - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // With maxWidth 100, if "red blue" measures 90 and "red blue green" 140, "red blue" is
        // pushed and "green" starts the next line.
        if (textWidth(font, candidate) <= maxWidth) {
            line = std::move(candidate);
        } else {
            if (!line.empty()) lines.push_back(line);
            line.clear();
            if (textWidth(font, word) > maxWidth) {
                std::vector<std::string> pieces = breakWord(font, word, maxWidth);
                // The last piece is not pushed but becomes the current line, so following words
                // can still join it.
                for (std::size_t p = 0; p + 1 < pieces.size(); ++p) lines.push_back(pieces[p]);
                if (!pieces.empty()) line = pieces.back();
            } else {
                line = word;
            }
        }
        i = end + 1;
    }
    lines.push_back(line);
}

// Copies the coverage of a rendered line into out at (x, y), clipped to out.
void blitLine(SDL_Surface* line, RgbaImage& out, int x, int y) {
    // Converting first gives a known layout of four bytes per pixel, whatever format the line was
    // rendered in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    for (int row = 0; row < s->h; ++row) {
        int oy = y + row;
        if (oy < 0 || oy >= out.height) continue;
        // Rows are stepped by pitch, since a surface row may be padded beyond its pixels.
        const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + row * s->pitch;
        for (int col = 0; col < s->w; ++col) {
            int ox = x + col;
            if (ox < 0 || ox >= out.width) continue;
            uint8_t a = src[col * 4 + 3];
            uint8_t* dst = &out.pixels[(std::size_t(oy) * std::size_t(out.width) + std::size_t(ox)) * 4];
            dst[0] = dst[1] = dst[2] = 255;
            // Keeps the larger alpha, so where two lines overlap the transparent parts of the
            // later one do not erase the earlier one.
            dst[3] = std::max(dst[3], a);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

}  // namespace

int fontLineHeight(const std::string& fontName, float fontSize) {
    TTF_Font* font = fontCache().get(fontName, fontSize);
    return font ? TTF_FontLineSkip(font) : 0;
}

RgbaImage rasterizeText(const std::string& text, const TextStyle& style) {
    RgbaImage out;
    const int boxW = std::max(0, int(std::lround(style.box.width)));
    const int boxH = std::max(0, int(std::lround(style.box.height)));
    TTF_Font* font = fontCache().get(style.fontName, style.fontSize);
    // Without a font, a box with both sides set still gives a picture of that size, so the label
    // keeps its dimensions.
    if (!font) {
        if (boxW > 0 && boxH > 0) out.resize(boxW, boxH);
        return out;
    }

    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text ending in '\n' gets a last empty line, and empty text yields one empty line, so lines
    // is never empty below.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        wrapParagraph(font, text.substr(start, end - start), boxW, lines);
        start = end + 1;
    }
    std::vector<int> widths;
    int widest = 0;
    for (const std::string& l : lines) {
        widths.push_back(textWidth(font, l));
        widest = std::max(widest, widths.back());
    }
    const int skip = TTF_FontLineSkip(font);
    // The last line counts its full height, the others the line skip: 3 lines with skip 28 and
    // height 30 make 2 * 28 + 30 = 86.
    const int textH = text.empty() ? 0 : int(lines.size() - 1) * skip + TTF_FontHeight(font);
    const int W = boxW > 0 ? boxW : widest;
    const int H = boxH > 0 ? boxH : textH;
    if (W <= 0 || H <= 0) return out;
    out.resize(W, H);

    int y = 0;
    // y is negative when the text is taller than the box: 86 in 60 gives -13 centred and -26 at
    // the bottom, and blitLine() clips the rows outside.
    if (style.vAlign == TextVAlignment::Center) y = (H - textH) / 2;
    if (style.vAlign == TextVAlignment::Bottom) y = H - textH;
    const SDL_Color white{255, 255, 255, 255};
    // y advances in the loop header, so lines skipped by continue still take up their space.
    for (std::size_t i = 0; i < lines.size(); ++i, y += skip) {
        if (lines[i].empty()) continue;
        int x = 0;
        // In a width of 200, a line of 150 starts at 25 when centred and at 50 when right-aligned.
        if (style.hAlign == TextHAlignment::Center) x = (W - widths[i]) / 2;
        if (style.hAlign == TextHAlignment::Right) x = W - widths[i];
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!s) {
            log("text: cannot render \"%s\": %s", lines[i].c_str(), TTF_GetError());
            continue;
        }
        blitLine(s, out, x, y);
        SDL_FreeSurface(s);
    }
    return out;
}

}  // namespace engine
