// Layout files: building the widget tree, finding widgets by name, and what a broken or
// missing file gives.
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "UiFixture.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/WidgetLayer.h"

namespace engine::uitest {
namespace {

using namespace engine::ui;

// Shared by several tests, which rely on its details. The root has a picture but no size, the
// panel has a size but no picture, and one image has both. The order of the children matters too,
// because the parse test reaches them by index.
const char* const kMenuLayout = R"({
  "width": 640, "height": 960,
  // comments are allowed
  "root": {
    "type": "Panel", "name": "Root", "image": "bg.png",
    "children": [
      {"type": "Panel", "name": "Panel_Buttons", "x": 100, "y": 200, "width": 400, "height": 300,
       "color": [0, 0, 64, 128],
       "children": [
         {"type": "Button", "name": "Button_Start", "x": 200, "y": 150, "normal": "b_n.png",
          "pressed": "b_p.png", "disabled": "b_d.png", "text": "START", "fontSize": 30,
          "textColor": [255, 200, 0], "tag": 12, "zOrder": 3},
         {"type": "Button", "name": "Button_Help", "normal": "b_n.png", "enabled": false,
          "visible": false},
         {"type": "Button", "name": "Button_Quiet", "normal": "b_n.png", "touchEnabled": false}
       ]},
      {"type": "ImageView", "name": "Image_Fade", "x": 320, "y": 100, "image": "fade.png",
       "anchorX": 0, "anchorY": 1, "scaleX": 2, "rotation": 90, "opacity": 128},
      {"type": "ImageView", "name": "Image_Stretched", "image": "fade.png", "width": 60, "height": 10},
      {"type": "Label", "name": "Label_StartNum", "text": "12345", "font": "DejaVuSans-Bold",
       "fontSize": 28, "color": [255, 0, 0], "hAlign": "left"},
      {"type": "AtlasLabel", "name": "AtlasLabel_Num", "text": "307", "atlas": "digits.png",
       "glyphWidth": 24, "glyphHeight": 26, "startChar": "."},
      {"type": "LoadingBar", "name": "ProgressBar_LostSM", "image": "bar.png", "percent": 40}
    ]
  }
})";

class LayoutTest : public UiTest {
  protected:
    // The picture sizes are part of the expectations: widgets without a size of their own take
    // them over. The digit strip of 288 holds 12 glyphs of 24, enough for '.' up to '9'.
    void SetUp() override {
        UiTest::SetUp();
        addPicture("bg.png", 640, 960);
        addPicture("b_n.png", 200, 80);
        addPicture("b_p.png", 200, 80);
        addPicture("b_d.png", 200, 80);
        addPicture("fade.png", 30, 20);
        addPicture("digits.png", 288, 26);
        addPicture("bar.png", 280, 24);
    }

    // Used as the text of a failed check, so it must also work with an empty log and then gives an
    // empty string.
    static std::string lastLogLine() {
        auto lines = Log::lines();
        return lines.empty() ? "" : lines.back();
    }
};

TEST_F(LayoutTest, WidgetsAreFoundByNameAtAnyDepth) {
    writeAsset("Game_Menu_1.json", kMenuLayout);
    WidgetLayer* layer = WidgetLayer::create();
    scene->addChild(layer);
    Layout* root = layer->addLayoutFromFile("Game_Menu_1.json");
    // A sound file must load without a single message; if there is one, the last line is printed
    // with the failure.
    EXPECT_EQ(Log::lines().size(), 0u) << lastLogLine();

    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Root");
    Button* start = findWidgetAs<Button>(root, "Button_Start");
    ASSERT_NE(start, nullptr);
    // The search by name goes through the whole subtree: the button is a grandchild of the root,
    // inside Panel_Buttons.
    EXPECT_EQ(root->getChildByName("Button_Start"), start);
    EXPECT_EQ(layer->getWidgetByName("Button_Start"), start);
    // The search includes the widget it starts from.
    EXPECT_EQ(findWidget(root, "Root"), root);
    EXPECT_EQ(start->getParent(), root->getChildByName("Panel_Buttons"));
    EXPECT_EQ(findWidget(root, "No_Such_Widget"), nullptr);
    EXPECT_EQ(findWidgetAs<ImageView>(root, "Button_Start"), nullptr) << "wrong type gives null";

    for (const char* name : {"Panel_Buttons", "Button_Help", "Button_Quiet", "Image_Fade", "Image_Stretched",
                             "Label_StartNum", "AtlasLabel_Num", "ProgressBar_LostSM"})
        EXPECT_NE(root->getChildByName(name), nullptr) << name;
}

TEST_F(LayoutTest, PropertiesComeFromTheFile) {
    // Builds straight from text, so no file is written. The second argument is the name that
    // messages would use.
    Layout* root = LayoutReader::widgetFromJsonText(kMenuLayout, "menu");
    // The file gives the root no size of its own, so the 640 x 960 of bg.png counts.
    EXPECT_EQ(root->getContentSize(), Size(640, 960)) << "root takes its picture's size";
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));

    auto* panel = findWidgetAs<Layout>(root, "Panel_Buttons");
    EXPECT_EQ(panel->getPosition(), Vec2(100, 200));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0)) << "panels anchor at their corner";
    EXPECT_EQ(panel->getContentSize(), Size(400, 300));
    // Checked with a stopping assertion, since the next line reads the optional value.
    ASSERT_TRUE(panel->getBackGroundColor().has_value());
    EXPECT_EQ(*panel->getBackGroundColor(), (Rgba{0, 0, 64, 128}));
    // The file says nothing about touches here: panels start out not taking them, while the button
    // below starts out taking them.
    EXPECT_FALSE(panel->isTouchEnabled());

    auto* start = findWidgetAs<Button>(root, "Button_Start");
    EXPECT_EQ(start->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(start->getContentSize(), Size(200, 80)) << "the normal picture gives the size";
    EXPECT_EQ(start->getTag(), 12);
    EXPECT_EQ(start->getZOrder(), 3);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(start->isTouchEnabled());
    EXPECT_EQ(start->getTitleText(), "START");
    EXPECT_EQ(start->getTitleColor(), (Rgb{255, 200, 0}));

    auto* help = findWidgetAs<Button>(root, "Button_Help");
    EXPECT_FALSE(help->isEnabled());
    EXPECT_FALSE(help->isVisible());
    // Disabled and not touchable are separate settings in the file, as they are on the widget.
    EXPECT_FALSE(findWidgetAs<Button>(root, "Button_Quiet")->isTouchEnabled());

    auto* fade = findWidgetAs<ImageView>(root, "Image_Fade");
    EXPECT_EQ(fade->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(fade->getScaleX(), 2);
    // The file sets just the x scale, so y keeps its default of 1.
    EXPECT_EQ(fade->getScaleY(), 1);
    EXPECT_EQ(fade->getRotation(), 90);
    EXPECT_EQ(fade->getOpacity(), 128);
    // The content size is the unscaled one: the picture stays 30 x 20 although the x scale is 2.
    // An explicit width and height replace the picture's size, as the next check shows.
    EXPECT_EQ(fade->getContentSize(), Size(30, 20));
    EXPECT_EQ(findWidgetAs<ImageView>(root, "Image_Stretched")->getContentSize(), Size(60, 10));

    auto* label = findWidgetAs<Label>(root, "Label_StartNum");
    EXPECT_EQ(label->getText(), "12345");
    EXPECT_EQ(label->getColor(), (Rgb{255, 0, 0}));
    EXPECT_EQ(label->getRenderer()->getFontSize(), 28);
    EXPECT_GT(label->getContentSize().width, 0);

    auto* digits = findWidgetAs<AtlasLabel>(root, "AtlasLabel_Num");
    EXPECT_EQ(digits->getStringValue(), "307");
    // Three glyphs of 24 give 72. The new text of five digits must update the size at once to 5 *
    // 24 = 120.
    EXPECT_EQ(digits->getContentSize(), Size(72, 26));
    digits->setStringValue("12345");
    EXPECT_EQ(digits->getContentSize(), Size(120, 26));

    auto* bar = findWidgetAs<LoadingBar>(root, "ProgressBar_LostSM");
    EXPECT_EQ(bar->getPercent(), 40);
    // The file gives no direction, so this is the default.
    EXPECT_EQ(bar->getDirection(), BarDirection::Left);
}

// With neither a picture nor a size, the root takes the width and height from the top of the file.
TEST_F(LayoutTest, RootPanelWithoutPictureOrSizeCoversTheDesignArea) {
    Layout* root = LayoutReader::widgetFromJsonText(
        R"({"width": 320, "height": 480, "root": {"type": "Panel", "name": "R"}})", "small");
    EXPECT_EQ(root->getContentSize(), Size(320, 480));
}

// Callers get a layout back whatever the file holds, so a lone button is put inside a panel. The
// file names no design size either, and the panel falls back to 640 x 960.
TEST_F(LayoutTest, RootOfAnotherTypeIsWrappedInAPanel) {
    Layout* root = LayoutReader::widgetFromJsonText(
        R"({"root": {"type": "Button", "name": "Lonely", "normal": "b_n.png"}})", "wrapped");
    EXPECT_EQ(root->getContentSize(), Size(640, 960));
    ASSERT_EQ(root->getChildrenCount(), 1);
    EXPECT_NE(findWidgetAs<Button>(root, "Lonely"), nullptr);
}

// The cases go from text that is not JSON to valid JSON of the wrong shape. All must end alike: a
// layout that is not null, has no children and keeps the default size, so a caller can go on
// without a check.
TEST_F(LayoutTest, DamagedFileLogsOneLineAndGivesAnEmptyLayout) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"not JSON", "{\"root\": {\"type\": \"Panel\""},
        {"empty", ""},
        {"binary", "\x89PNG\r\n\x1a\n"},
        {"top level a list", "[1, 2]"},
        {"no root", R"({"width": 640})"},
        {"root not an object", R"({"root": 5})"},
        {"root without type", R"({"root": {"name": "R"}})"},
        {"root of unknown type", R"({"root": {"type": "Slider", "name": "R"}})"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, because the number of lines is counted below.
        Log::clear();
        writeAsset("broken.json", c.text);
        Layout* root = LayoutReader::loadLayoutFile("broken.json");
        ASSERT_NE(root, nullptr) << c.name;
        EXPECT_EQ(root->getChildrenCount(), 0) << c.name;
        EXPECT_EQ(root->getContentSize(), Size(640, 960)) << c.name;
        // The total count and the search for the name belong together: one line in all, and it
        // names the file.
        EXPECT_EQ(Log::lines().size(), 1u) << c.name;
        EXPECT_EQ(logLinesWith("broken.json"), 1) << c.name;
    }
}

TEST_F(LayoutTest, MissingOrRefusedFileLogsOneLineAndGivesAnEmptyLayout) {
    // A file that does not exist, a path that climbs out of the asset root and an absolute path.
    for (const char* path : {"Game_Over.json", "../outside.json", "/etc/passwd"}) {
        Log::clear();
        WidgetLayer* layer = WidgetLayer::create();
        Layout* root = layer->addLayoutFromFile(path);
        ASSERT_NE(root, nullptr) << path;
        EXPECT_EQ(root->getChildrenCount(), 0) << path;
        // The empty layout is added to the layer like a loaded one, so later searches on it simply
        // find nothing.
        EXPECT_EQ(root->getParent(), layer) << path;
        EXPECT_EQ(Log::lines().size(), 1u) << path;
        EXPECT_EQ(logLinesWith(path), 1) << path;
        EXPECT_EQ(findWidget(root, "Button_OK"), nullptr);
    }
    EXPECT_EQ(logLinesWith("missing asset: Game_Over.json"), 0) << "log was cleared";
}

// Four kinds of problem in one file: an unknown type, values of the wrong type, a list entry that
// is no object and an unknown alignment word. All are gathered into a single log line, and the
// usable widgets are still built.
TEST_F(LayoutTest, BadPartsAreSkippedOrDefaultedOnOneLine) {
    Log::clear();
    Layout* root = LayoutReader::widgetFromJsonText(R"({"root": {"type": "Panel", "children": [
        {"type": "Slider", "name": "Unknown", "children": [{"type": "Button", "name": "Lost"}]},
        {"type": "Button", "name": "Kept", "x": "ten", "visible": 1, "normal": "b_n.png"},
        7,
        {"type": "Label", "name": "Text", "hAlign": "middle", "text": "hi"}
    ]}})",
                                                    "partly.json");
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(logLinesWith("partly.json"), 1);
    EXPECT_EQ(logLinesWith("Slider"), 1);
    EXPECT_EQ(findWidget(root, "Unknown"), nullptr);
    EXPECT_EQ(findWidget(root, "Lost"), nullptr) << "the unknown widget's subtree goes with it";
    Button* kept = findWidgetAs<Button>(root, "Kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getPositionX(), 0) << "wrong type keeps the default";
    // The file gives 1 where true or false is expected, so the value is ignored and the default,
    // visible, stays.
    EXPECT_TRUE(kept->isVisible());
    ASSERT_NE(findWidgetAs<Label>(root, "Text"), nullptr);
    // "middle" is not a known word, so the label keeps its centred default.
    EXPECT_EQ(findWidgetAs<Label>(root, "Text")->getRenderer()->getHorizontalAlignment(),
              TextHAlignment::Center);
}

// Hostile layout files from the fixtures folder, loaded from the asset root as the game does.
class HostileLayoutTest : public LayoutTest {
  protected:
    // Copies the file from the source tree into the asset root, so it passes through the normal
    // loading path. The environment variable names the source folder; without it the current
    // folder is used. The log is cleared last, leaving just the loader's own lines to count.
    Layout* loadFixture(const std::string& name) {
        const char* src = std::getenv("SKYRAID_SOURCE_DIR");
        // Binary mode passes the bytes on unchanged.
        std::ifstream in(std::string(src ? src : ".") + "/tests/engine/ui/fixtures/" + name,
                         std::ios::binary);
        EXPECT_TRUE(in) << name;
        writeAsset(name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        Log::clear();
        return LayoutReader::loadLayoutFile(name);
    }
};

// A label box of 100000 x 100000 aborted the start (bad_alloc); 20000 x 20000 took 22 s and
// 4.7 GB. Sizes are bounded to what a screen can hold.
TEST_F(HostileLayoutTest, HugeLabelBoxIsBoundedWithOneLine) {
    Layout* root = loadFixture("huge-label.json");
    // The label is really shown for some frames, so a box that is too big to render would be
    // noticed here and not just in the numbers.
    scene->addChild(root);
    frames();
    Label* huge = findWidgetAs<Label>(root, "Label_Huge");
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->getContentSize(), Size(2048, 2048));
    ASSERT_NE(findWidget(root, "Label_Kept"), nullptr);
    // A neighbour with normal values must not be affected by the bad one.
    EXPECT_EQ(findWidget(root, "Label_Kept")->getPosition(), Vec2(10, 20));
    EXPECT_EQ(Log::lines().size(), 1u);
    // Width and height count as two problems but share one line, which also quotes the value
    // found, the range and the value used.
    EXPECT_EQ(logLinesWith("layout huge-label.json: 2 problem(s)"), 1);
    EXPECT_EQ(logLinesWith("\"width\" 100000 outside -2048..2048, 2048 used"), 1);
}

// Numbers beyond the int and float ranges were converted with undefined behaviour.
TEST_F(HostileLayoutTest, NumbersOutsideTheirRangeAreClampedWithOneLine) {
    Layout* root = loadFixture("big-numbers.json");
    EXPECT_EQ(logLinesWith("layout big-numbers.json"), 1);
    EXPECT_EQ(logLinesWith("layout big-numbers.json: 8 problem(s)"), 1);  // x, y, scaleX, zOrder,
    // tag, glyphWidth, fontSize and the design width
    EXPECT_EQ(logLinesWith("\"x\" 1e+300 outside -1e+06..1e+06, 1e+06 used"), 1);
    Node* far = findWidget(root, "Image_Far");
    ASSERT_NE(far, nullptr);
    // x is cut at the upper end of the range and y at the lower one.
    EXPECT_EQ(far->getPosition(), Vec2(1e6f, -1e6f));
    // Whole numbers are limited by the int range instead, again one at each end.
    EXPECT_EQ(far->getZOrder(), INT_MAX);
    EXPECT_EQ(far->getTag(), INT_MIN);
    EXPECT_EQ(far->getScaleX(), 1e6f);
    AtlasLabel* atlas = findWidgetAs<AtlasLabel>(root, "AtlasLabel_Big");
    ASSERT_NE(atlas, nullptr);
    // Leaves room for two glyphs at the limit of 2048 points each.
    EXPECT_LE(atlas->getContentSize().width, 2 * 2048.0f);
    Label* big = findWidgetAs<Label>(root, "Label_Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->getRenderer()->getFontSize(), 512);
    Node* kept = findWidget(root, "Label_Kept");
    ASSERT_NE(kept, nullptr);
    // Two widgets end up with INT_MAX while just one zOrder is counted as a problem, so the limit
    // itself is a valid value.
    EXPECT_EQ(kept->getZOrder(), INT_MAX);
    EXPECT_EQ(kept->getTag(), 7);
    EXPECT_EQ(root->getContentSize(), Size(2048, 960));  // design width bounded
}

// A layout nested 10000 deep overflowed the stack (and memory grew with the square of the
// depth below that). Widgets deeper than 64 are left out with one line; the rest loads.
TEST_F(HostileLayoutTest, DeepNestingStopsAtAFixedDepth) {
    // Root: [Label_Kept, P0]; each P(i) holds P(i + 1).
    std::string deep = R"({"root": {"type": "Panel", "name": "Root", "children": [)"
                       R"({"type": "Label", "name": "Label_Kept", "text": "ok"}, )";
    // Each round opens one panel inside the list of the one before and leaves it open; the next
    // loop closes them all. The final piece closes the root's list, the root and the file, which
    // keeps the text valid JSON.
    for (int i = 0; i < 10000; ++i)
        deep += R"({"type": "Panel", "name": "P)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 0; i < 10000; ++i) deep += "]}";
    deep += "]}}";
    writeAsset("deep.json", deep);
    Log::clear();
    Layout* root = LayoutReader::loadLayoutFile("deep.json");
    EXPECT_NE(findWidget(root, "Label_Kept"), nullptr);
    EXPECT_NE(findWidget(root, "P0"), nullptr);
    int depth = 0;
    // The label comes first in the root, so the last child is always the next panel of the chain.
    // The walk counts the steps until it meets a widget without children.
    for (Node* n = root; !n->getChildren().empty(); n = n->getChildren().back()) ++depth;
    EXPECT_LE(depth, 64);
    // The lower bound makes sure that ordinary nesting still loads and that the limit does not cut
    // far too early.
    EXPECT_GE(depth, 32);
    // Thousands of panels are left out, yet the log gets one line and not one for each.
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(logLinesWith("layout deep.json:"), 1);
    EXPECT_EQ(logLinesWith("nested deeper than 64 widgets, children left out"), 1);
}

TEST_F(LayoutTest, MissingPictureLogsOnceAndShowsNothing) {
    Log::clear();
    Layout* root = LayoutReader::widgetFromJsonText(
        R"({"root": {"type": "Panel", "children": [
            {"type": "ImageView", "name": "A", "image": "nope.png"},
            {"type": "ImageView", "name": "B", "image": "nope.png"}]}})",
        "pictures.json");
    scene->addChild(root);
    frames();
    // Two widgets ask for the same picture, but the message appears once.
    EXPECT_EQ(logLinesWith("missing asset: nope.png"), 1);
    // Without a picture or a size in the file there is nothing to measure, so the widget stays at
    // zero.
    EXPECT_EQ(findWidget(root, "A")->getContentSize(), Size(0, 0));
    EXPECT_TRUE(backend.sprites.empty());
}

// Checks the parsing step alone: the result is a plain description, and no widgets or pictures are
// needed for it.
TEST_F(LayoutTest, ParsedDescriptionKeepsEveryField) {
    LayoutParseResult r = parseLayout(kMenuLayout);
    // The layout is optional and is read right below, so the test stops here if parsing gave none.
    ASSERT_TRUE(r.layout.has_value());
    EXPECT_TRUE(r.problems.empty());
    const WidgetDesc& root = r.layout->root;
    ASSERT_EQ(root.children.size(), 6u);
    // Index 4 is the fifth child in the text, the atlas label; moving children there means
    // changing the numbers here.
    const WidgetDesc& digits = root.children[4];
    EXPECT_EQ(digits.type, WidgetType::AtlasLabel);
    EXPECT_EQ(digits.atlas, "digits.png");
    EXPECT_EQ(digits.glyphWidth, 24);
    EXPECT_EQ(digits.glyphHeight, 26);
    // The file holds a one-letter string, which the description stores as a single character.
    EXPECT_EQ(digits.startChar, '.');
    const WidgetDesc& start = root.children[0].children[0];
    EXPECT_EQ(start.normal, "b_n.png");
    EXPECT_EQ(start.pressed, "b_p.png");
    EXPECT_EQ(start.disabled, "b_d.png");
    EXPECT_EQ(start.fontSize, 30);
}

}  // namespace
}  // namespace engine::uitest
