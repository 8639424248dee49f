/*
 * Turns JSON text into a tree of plain widget descriptions and collects problems along the way
 * instead of stopping at the first. parseLayout checks the document, then readWidget reads the
 * root and calls itself for the children. For each widget a FieldReader ties together the JSON
 * object, its place in the tree and the one shared problem list. Values are written over a struct
 * that already holds its defaults, so a missing, null or mistyped field leaves the default
 * standing.
 */
#include "engine/ui/LayoutDesc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace engine::ui {

namespace {

using nlohmann::json;

// Bounds that keep a hostile file from exhausting memory, the stack or the number types.
constexpr int kMaxDepth = 64;              // widgets nested deeper are left out
constexpr float kMaxSide = 2048;           // widths, heights, design size: over twice the design area
// This is also the default range of FieldReader::number, so opacity and percent are first held to
// it and only then to their own narrower ranges.
constexpr float kMaxCoordinate = 1e6f;     // positions, scales, rotations
constexpr float kMaxFontSize = 512;        // points
constexpr int kMaxGlyphSide = 2048;        // atlas glyph cells
constexpr std::size_t kMaxNameShown = 64;  // of a widget's name in a problem

struct TypeName {
    const char* name;
    WidgetType type;
};
// Serves both directions: readWidget looks up a type by its exact, case-sensitive name, and
// widgetTypeName looks up the name by type. A type without a row here cannot be read from a file.
constexpr TypeName kTypes[] = {
    {"Panel", WidgetType::Panel},           {"Button", WidgetType::Button},
    {"ImageView", WidgetType::ImageView},   {"Label", WidgetType::Label},
    {"AtlasLabel", WidgetType::AtlasLabel}, {"LoadingBar", WidgetType::LoadingBar},
};

// Reads the fields of one widget object, noting every value it cannot use.
class FieldReader {
  public:
    // The object and the problem list are held by reference and must outlive the reader; the place
    // text is its own copy.
    FieldReader(const json& obj, std::string where, std::vector<std::string>& problems)
        : obj_(obj), where_(std::move(where)), problems_(problems) {}

    // Numbers outside low..high are clamped into it (converting them as they are would be
    // undefined or exhaust memory) and noted.
    void number(const char* key, float& out, float low = -kMaxCoordinate, float high = kMaxCoordinate) {
        if (const json* v = find(key)) {
            // The value is read as a double and clamped before it is narrowed, so 1e300 for
            // "scaleX" becomes 1000000 instead of overflowing the float.
            if (v->is_number())
                out = float(clamped(key, v->get<double>(), low, high));
            else
                bad(key, "a number");
        }
    }
    // Fractions are cut toward zero after clamping: 2.9 gives 2, and 3000000000 for "zOrder" gives
    // INT_MAX with a note.
    void integer(const char* key, int& out, int low = INT_MIN, int high = INT_MAX) {
        if (const json* v = find(key)) {
            if (v->is_number())
                out = int(clamped(key, v->get<double>(), low, high));
            else
                bad(key, "a number");
        }
    }
    void boolean(const char* key, bool& out) {
        if (const json* v = find(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                bad(key, "true or false");
        }
    }
    // The optional stays empty when the key is missing or mistyped, which keeps "not given" apart
    // from an explicit false.
    void boolean(const char* key, std::optional<bool>& out) {
        if (const json* v = find(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                bad(key, "true or false");
        }
    }
    void string(const char* key, std::string& out) {
        if (const json* v = find(key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                bad(key, "a string");
        }
    }
    // [r, g, b] or [r, g, b, a], each 0..255.
    bool color(const char* key, Rgba& out) {
        const json* v = find(key);
        if (!v) return false;
        bool ok = v->is_array() && (v->size() == 3 || v->size() == 4) &&
                  std::all_of(v->begin(), v->end(), [](const json& c) { return c.is_number(); });
        if (!ok) {
            bad(key, "[r, g, b] or [r, g, b, a]");
            return false;
        }
        // Channels are clamped without a note, since casting an out-of-range double to uint8_t
        // would be undefined. [300, -5, 12.7] gives 255, 0, 12 and, with no fourth entry, alpha
        // 255.
        auto channel = [&](std::size_t i) { return uint8_t(std::clamp((*v)[i].get<double>(), 0.0, 255.0)); };
        out = {channel(0), channel(1), channel(2), v->size() == 4 ? channel(3) : uint8_t(255)};
        return true;
    }
    // The value type and the table length are deduced from the options array. Words must match
    // exactly; a value that is no string or matches no word leaves out unchanged and is noted.
    template <typename E, std::size_t N>
    void choice(const char* key, E& out, const std::pair<const char*, E> (&options)[N]) {
        const json* v = find(key);
        if (!v) return;
        if (v->is_string()) {
            for (const auto& [name, value] : options) {
                if (v->get<std::string>() == name) {
                    out = value;
                    return;
                }
            }
        }
        bad(key, "one of the allowed words");
    }
    // An explicit null counts as a missing key, so it keeps the default without a note. The
    // returned pointer refers into the object and is valid only as long as that is.
    const json* find(const char* key) const {
        auto it = obj_.find(key);
        return it == obj_.end() || it->is_null() ? nullptr : &*it;
    }
    void note(const std::string& what) { problems_.push_back(where_ + ": " + what); }

  private:
    double clamped(const char* key, double v, double low, double high) {
        // A NaN fails both comparisons, so it falls through to the next line and becomes 0, which
        // lies inside the ranges used here. A "width" of 5000 returns 2048 and notes that 5000 is
        // outside -2048..2048.
        if (v >= low && v <= high) return v;
        const double c = std::isnan(v) ? 0 : std::clamp(v, low, high);
        char text[160];
        std::snprintf(text, sizeof text, "\"%s\" %g outside %g..%g, %g used", key, v, low, high, c);
        note(text);
        return c;
    }
    void bad(const char* key, const char* expected) {
        note(std::string("\"") + key + "\" is not " + expected + ", default used");
    }

    const json& obj_;
    std::string where_;
    std::vector<std::string>& problems_;
};

std::optional<WidgetDesc> readWidget(const json& obj, const std::string& path, int depth,
                                     std::vector<std::string>& problems);

void readCommon(FieldReader& r, WidgetDesc& w) {
    r.string("name", w.name);
    r.number("x", w.position.x);
    r.number("y", w.position.y);
    r.number("anchorX", w.anchor.x);
    r.number("anchorY", w.anchor.y);
    // The size is set when at least one key is present, and the side that is not given then keeps
    // the default of Size. With neither key the optional stays empty, and pictures or text decide.
    if (r.find("width") || r.find("height")) {
        Size s;
        r.number("width", s.width, -kMaxSide, kMaxSide);
        r.number("height", s.height, -kMaxSide, kMaxSide);
        // The low bound above is negative so that a negative side arrives here as such instead of
        // being clamped to 0. One negative side discards both: width 100 with height -5 leaves the
        // size unset.
        if (s.width < 0 || s.height < 0)
            r.note("negative width or height ignored");
        else
            w.size = s;
    }
    r.number("scaleX", w.scaleX);
    r.number("scaleY", w.scaleY);
    r.number("rotation", w.rotation);
    float opacity = 255;
    r.number("opacity", opacity);
    // The float has to be inside 0..255 before the cast, which would otherwise be undefined. 300
    // becomes 255 here without a note, as it is within the reader's wider default range.
    w.opacity = uint8_t(std::clamp(opacity, 0.0f, 255.0f));
    r.integer("zOrder", w.zOrder);
    r.integer("tag", w.tag);
    r.boolean("visible", w.visible);
    r.boolean("enabled", w.enabled);
    r.boolean("touchEnabled", w.touchEnabled);
}

void readText(FieldReader& r, WidgetDesc& w) {
    r.string("text", w.text);
    r.string("font", w.font);
    r.number("fontSize", w.fontSize, -kMaxFontSize, kMaxFontSize);
    // Zero and negative sizes pass the range above and are replaced here, so -3 ends as 24,
    // whereas 900 has already been clamped to 512.
    if (w.fontSize <= 0) {
        r.note("font size must be positive, 24 used");
        w.fontSize = 24;
    }
}

// The type must be set before this call, as it selects the keys to read. Keys that belong to
// another type are not looked at and cause no problem entry.
void readSpecific(FieldReader& r, WidgetDesc& w) {
    switch (w.type) {
        case WidgetType::Panel:
            r.string("image", w.image);
            // The colour is stored only when it was read successfully; otherwise the optional
            // stays empty and the panel gets no background colour.
            if (Rgba c; r.color("color", c)) w.color = c;
            break;
        case WidgetType::Button:
            r.string("normal", w.normal);
            r.string("pressed", w.pressed);
            r.string("disabled", w.disabled);
            readText(r, w);
            if (Rgba c; r.color("textColor", c)) w.textColor = {c.r, c.g, c.b};
            break;
        case WidgetType::ImageView:
            r.string("image", w.image);
            break;
        case WidgetType::Label: {
            readText(r, w);
            // A fourth component is accepted but dropped; the stored alpha is 255 whatever the
            // file says.
            if (Rgba c; r.color("color", c)) w.color = Rgba{c.r, c.g, c.b, 255};
            static constexpr std::pair<const char*, TextHAlignment> h[] = {{"left", TextHAlignment::Left},
                                                                           {"center", TextHAlignment::Center},
                                                                           {"right", TextHAlignment::Right}};
            static constexpr std::pair<const char*, TextVAlignment> v[] = {
                {"top", TextVAlignment::Top},
                {"center", TextVAlignment::Center},
                {"bottom", TextVAlignment::Bottom}};
            r.choice("hAlign", w.hAlign, h);
            r.choice("vAlign", w.vAlign, v);
            break;
        }
        case WidgetType::AtlasLabel: {
            r.string("text", w.text);
            r.string("atlas", w.atlas);
            r.integer("glyphWidth", w.glyphWidth, 0, kMaxGlyphSide);
            r.integer("glyphHeight", w.glyphHeight, 0, kMaxGlyphSide);
            std::string start;
            r.string("startChar", start);
            // The length is counted in bytes, so a character that UTF-8 encodes in two or more
            // bytes is refused as well. An empty string is noted too, while a missing or null key
            // keeps '0' quietly.
            if (start.size() == 1)
                w.startChar = start[0];
            else if (r.find("startChar"))
                r.note("\"startChar\" must be one character, '0' used");
            // Missing sizes are still 0 at this point and negative ones were clamped to 0, so both
            // end up here. The widget is kept, and createOfType then gives it its text without an
            // atlas.
            if (w.glyphWidth <= 0 || w.glyphHeight <= 0) r.note("glyph size must be positive");
            break;
        }
        case WidgetType::LoadingBar: {
            r.string("image", w.image);
            r.number("percent", w.percent);
            w.percent = std::clamp(w.percent, 0.0f, 100.0f);  // quietly: a bar is full or empty
            static constexpr std::pair<const char*, BarDirection> d[] = {{"left", BarDirection::Left},
                                                                         {"right", BarDirection::Right}};
            r.choice("direction", w.direction, d);
            break;
        }
    }
}

// Returns nothing for a value that is no object or has no known type, and the caller then leaves
// out that whole subtree. The root is read at depth 1, and each level of children adds one.
std::optional<WidgetDesc> readWidget(const json& obj, const std::string& path, int depth,
                                     std::vector<std::string>& problems) {
    if (!obj.is_object()) {
        problems.push_back(path + ": not an object, skipped");
        return std::nullopt;
    }
    // The name is added for the messages only, as in root/0/2 "title". Child paths are built from
    // the bare path, so names of ancestors do not pile up in them.
    std::string where = path;
    if (auto it = obj.find("name"); it != obj.end() && it->is_string())
        where += " \"" + it->get<std::string>().substr(0, kMaxNameShown) + "\"";
    auto typeIt = obj.find("type");
    if (typeIt == obj.end() || !typeIt->is_string()) {
        problems.push_back(where + ": no \"type\", skipped");
        return std::nullopt;
    }
    const std::string typeName = typeIt->get<std::string>();
    auto known = std::find_if(std::begin(kTypes), std::end(kTypes),
                              [&](const TypeName& t) { return typeName == t.name; });
    if (known == std::end(kTypes)) {
        problems.push_back(where + ": unknown type \"" + typeName + "\", skipped");
        return std::nullopt;
    }

    WidgetDesc w;
    w.type = known->type;
    // The panel's own default anchor has to be in place before readCommon, so that anchorX and
    // anchorY from the file can still override it.
    if (w.type == WidgetType::Panel) w.anchor = {0, 0};
    FieldReader r(obj, where, problems);
    readCommon(r, w);
    readSpecific(r, w);

    if (const json* kids = r.find("children")) {
        // A widget at depth 64 is itself kept, but a non-empty child list on it is dropped with a
        // single note. This bounds the recursion here and in LayoutReader::createWidget.
        if (!kids->is_array()) {
            r.note("\"children\" is not a list, ignored");
        } else if (depth >= kMaxDepth && !kids->empty()) {
            r.note("nested deeper than " + std::to_string(kMaxDepth) + " widgets, children left out");
        } else {
            for (std::size_t i = 0; i < kids->size(); ++i) {
                // The index is the position in the file's list, so skipped siblings still count:
                // if root/1 is skipped, the next child is reported as root/2 although it is stored
                // second.
                std::string childPath = path + "/" + std::to_string(i);
                if (auto child = readWidget((*kids)[i], childPath, depth + 1, problems))
                    w.children.push_back(std::move(*child));
            }
        }
    }
    return w;
}

}  // namespace

const char* widgetTypeName(WidgetType type) {
    for (const TypeName& t : kTypes)
        if (t.type == type) return t.name;
    return "?";
}

LayoutParseResult parseLayout(const std::string& text) {
    LayoutParseResult result;
    // With exceptions off, a syntax error comes back as a discarded value, which must be tested
    // before the document is used.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (doc.is_discarded()) {
        result.problems.push_back("not valid JSON");
        return result;
    }
    if (!doc.is_object()) {
        result.problems.push_back("top level is not an object");
        return result;
    }
    auto rootIt = doc.find("root");
    if (rootIt == doc.end()) {
        result.problems.push_back("no \"root\" widget");
        return result;
    }
    // An unusable root makes the whole layout unusable: the result then carries problems but no
    // layout.
    auto root = readWidget(*rootIt, "root", 1, result.problems);
    if (!root) return result;

    LayoutDesc layout;
    FieldReader r(doc, "layout", result.problems);
    r.number("width", layout.designSize.width, -kMaxSide, kMaxSide);
    r.number("height", layout.designSize.height, -kMaxSide, kMaxSide);
    // One bad side replaces both, so 800 x 0 becomes 640 x 960. A missing side keeps its default:
    // a width of 800 alone gives 800 x 960.
    if (layout.designSize.width <= 0 || layout.designSize.height <= 0) {
        r.note("design size must be positive, 640 x 960 used");
        layout.designSize = {640, 960};
    }
    layout.root = std::move(*root);
    result.layout = std::move(layout);
    return result;
}

}  // namespace engine::ui
