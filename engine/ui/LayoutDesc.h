#pragma once
// The contents of a UI layout file as plain data, before any widget exists. The file format
// is described in engine/ui/README.md. Parsing never throws: problems are collected and the
// caller logs them as one line.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Types.h"
#include "engine/text/TextRasterizer.h"

namespace engine::ui {

enum class WidgetType { Panel, Button, ImageView, Label, AtlasLabel, LoadingBar };

enum class BarDirection { Left, Right };  // the side the bar stays attached to as it shrinks

struct WidgetDesc {
    WidgetType type = WidgetType::Panel;
    std::string name;
    Vec2 position;
    Vec2 anchor{0.5f, 0.5f};   // Panel: (0, 0)
    std::optional<Size> size;  // given in the file; otherwise pictures or text decide
    float scaleX = 1, scaleY = 1, rotation = 0;
    uint8_t opacity = 255;
    int zOrder = 0;
    int tag = -1;
    bool visible = true;
    bool enabled = true;
    std::optional<bool> touchEnabled;  // default: true for buttons, false otherwise
    std::vector<WidgetDesc> children;

    // Panel, ImageView, LoadingBar: "image". Panel: "color" (r, g, b, a); Label: "color" (r, g, b).
    std::string image;
    std::optional<Rgba> color;

    // Button.
    std::string normal, pressed, disabled;
    Rgb textColor;

    // Button and Label.
    std::string text;
    std::string font = "DejaVuSans";
    float fontSize = 24;
    TextHAlignment hAlign = TextHAlignment::Center;
    TextVAlignment vAlign = TextVAlignment::Center;

    // AtlasLabel.
    std::string atlas;
    int glyphWidth = 0, glyphHeight = 0;
    char startChar = '0';

    // LoadingBar.
    float percent = 100;
    BarDirection direction = BarDirection::Left;
};

struct LayoutDesc {
    Size designSize{640, 960};
    WidgetDesc root;
};

struct LayoutParseResult {
    std::optional<LayoutDesc> layout;   // empty when the file as a whole is unusable
    std::vector<std::string> problems;  // everything that was skipped or defaulted
};

// Parses the text of a layout file. Widgets of an unknown type are skipped with their
// subtree; fields of the wrong type keep their defaults. Both are reported in problems.
LayoutParseResult parseLayout(const std::string& text);

const char* widgetTypeName(WidgetType type);

}  // namespace engine::ui
