/*
 * Turns the text of a bitmap font into glyph metrics and kerning amounts, and keeps loaded fonts
 * in a process-wide cache. parse() cuts each line into a tag and fields with splitLine(), fills
 * the config from the tags it knows and judges it after the last line, so line order doesn't
 * matter. cached() reads and parses a path once, then hands out the same pointer, or null for a
 * remembered failure, until purgeCache().
 */
#include "engine/text/BitmapFontConfig.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// One line split into its tag and key=value fields.
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> fields;

    // The fallback covers an absent key only; text that doesn't start with a number gives 0, and
    // "12abc" gives 12.
    int integer(const char* key, int fallback = 0) const {
        auto it = fields.find(key);
        if (it == fields.end()) return fallback;
        return int(std::strtol(it->second.c_str(), nullptr, 10));
    }
    bool has(const char* key) const { return fields.count(key) != 0; }
};

FntLine splitLine(const std::string& line) {
    FntLine out;
    std::size_t i = 0, n = line.size();
    // '\r' counts as a blank so that files with CRLF line ends parse the same.
    auto skipSpace = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') out.tag += line[i++];
    // Each pass uses up at least one character, since after the blanks comes a key or a '=', so
    // the loop ends. A repeated key keeps its last value.
    while (true) {
        skipSpace();
        if (i >= n) break;
        std::string key;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key += line[i++];
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                // A quoted value may hold blanks; with no closing quote it runs to the end of the
                // line.
                ++i;
                while (i < n && line[i] != '"') value += line[i++];
                if (i < n) ++i;
            } else {
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
            }
        }
        if (!key.empty()) out.fields[key] = value;
    }
    return out;
}

}  // namespace

std::optional<BitmapFontConfig> BitmapFontConfig::parse(const std::string& text, std::string* error) {
    BitmapFontConfig font;
    bool sawCommon = false;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        FntLine line = splitLine(raw);
        if (line.tag == "info") {
            font.face = line.fields["face"];
            font.size = line.integer("size");
        } else if (line.tag == "common") {
            sawCommon = true;
            font.lineHeight = line.integer("lineHeight");
            font.base = line.integer("base");
            font.scaleW = line.integer("scaleW");
            font.scaleH = line.integer("scaleH");
        } else if (line.tag == "page") {
            int id = line.integer("id", -1);
            if (id < 0 || id > 255) continue;
            // Pages may come in any order and gaps stay empty: id 2 first gives three entries,
            // with 0 and 1 blank until their lines arrive.
            if (font.pages.size() <= std::size_t(id)) font.pages.resize(std::size_t(id) + 1);
            font.pages[std::size_t(id)] = line.fields["file"];
        } else if (line.tag == "char") {
            if (!line.has("id")) continue;
            BMFontGlyph g;
            g.x = line.integer("x");
            g.y = line.integer("y");
            g.width = line.integer("width");
            g.height = line.integer("height");
            g.xoffset = line.integer("xoffset");
            g.yoffset = line.integer("yoffset");
            g.xadvance = line.integer("xadvance");
            g.page = line.integer("page");
            font.glyphs_[uint32_t(line.integer("id"))] = g;
        } else if (line.tag == "kerning") {
            // First character in the high 32 bits, second in the low: 65 and 86 give 65 * 2^32 +
            // 86. The uint32_t casts stop a negative value from spilling into the other half.
            // kerning() must build the key the same way.
            uint64_t key =
                (uint64_t(uint32_t(line.integer("first"))) << 32) | uint32_t(line.integer("second"));
            font.kerning_[key] = line.integer("amount");
        }
    }
    const char* problem = nullptr;
    if (!sawCommon || font.lineHeight <= 0)
        problem = "no common line with a line height";
    else if (font.pages.empty() || font.pages[0].empty())
        problem = "no page picture";
    else if (font.glyphs_.empty())
        problem = "no characters";
    if (problem) {
        if (error) *error = problem;
        return std::nullopt;
    }
    return font;
}

// The pointer leads into glyphs_ and is valid only as long as this config.
const BMFontGlyph* BitmapFontConfig::glyph(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BitmapFontConfig::kerning(uint32_t first, uint32_t second) const {
    if (kerning_.empty()) return 0;
    auto it = kerning_.find((uint64_t(first) << 32) | second);
    return it == kerning_.end() ? 0 : it->second;
}

std::string BitmapFontConfig::pagePath(int page) const {
    if (page < 0 || std::size_t(page) >= pages.size() || pages[std::size_t(page)].empty()) return {};
    // The slash stays with the folder: "fonts/score.fnt" and "score_0.png" give
    // "fonts/score_0.png". Without a slash in path the page name stands alone.
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return dir + pages[std::size_t(page)];
}

namespace {
std::map<std::string, std::unique_ptr<BitmapFontConfig>>& fontCache() {
    static std::map<std::string, std::unique_ptr<BitmapFontConfig>> cache;
    return cache;
}
}  // namespace

BitmapFontConfig* BitmapFontConfig::cached(const std::string& fntPath) {
    auto& cache = fontCache();
    if (auto it = cache.find(fntPath); it != cache.end()) return it->second.get();
    std::unique_ptr<BitmapFontConfig> result;
    std::optional<std::string> text = FileUtils::shared().readText(fntPath);
    if (!text) {
        if (FileUtils::isSafeAssetPath(fntPath)) log("missing asset: %s", fntPath.c_str());
    } else {
        std::string error;
        std::optional<BitmapFontConfig> parsed = parse(*text, &error);
        if (!parsed) {
            log("bitmap font %s unusable: %s", fntPath.c_str(), error.c_str());
        } else {
            result = std::make_unique<BitmapFontConfig>(std::move(*parsed));
            result->path = fntPath;
        }
    }
    // Fetched before the move, which leaves result empty.
    BitmapFontConfig* font = result.get();
    cache[fntPath] = std::move(result);  // failures are remembered: logged once
    return font;
}

void BitmapFontConfig::purgeCache() {
    // Frees the configs that cached() handed out, so pointers kept from it, such as font_ in
    // BitmapFontLabel, must not be used afterwards. Remembered failures go too, and those paths
    // are tried again.
    fontCache().clear();
}

}  // namespace engine
