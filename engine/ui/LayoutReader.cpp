/*
 * Builds live widgets from layout descriptions and hands back a Layout as root even when the file
 * cannot be used. loadLayoutFile fetches the text, widgetFromJsonText parses it and logs the
 * problems, and createWidget builds the tree. For each description, createOfType makes the widget
 * and fills in what is special to its type; createWidget then applies the common properties and
 * recurses into the children.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"

namespace engine::ui {

namespace {

constexpr std::size_t kProblemsShown = 3;

// Joins at most the first three problems to keep the log line short. Five problems give the first
// three followed by "; and 2 more".
std::string summarize(const std::vector<std::string>& problems) {
    std::string s;
    for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) {
        if (i) s += "; ";
        s += problems[i];
    }
    if (problems.size() > kProblemsShown)
        s += "; and " + std::to_string(problems.size() - kProblemsShown) + " more";
    return s;
}

Widget* createOfType(const WidgetDesc& d) {
    switch (d.type) {
        case WidgetType::Panel: {
            Layout* w = Layout::create();
            if (!d.image.empty()) w->setBackGroundImage(d.image);
            if (d.color) w->setBackGroundColor(*d.color);
            return w;
        }
        case WidgetType::Button: {
            Button* w = Button::create();
            w->loadTextures(d.normal, d.pressed, d.disabled);
            w->setTitleFontName(d.font);
            w->setTitleFontSize(d.fontSize);
            w->setTitleColor(d.textColor);
            if (!d.text.empty()) w->setTitleText(d.text);
            return w;
        }
        case WidgetType::ImageView: {
            ImageView* w = ImageView::create();
            if (!d.image.empty()) w->loadTexture(d.image);
            return w;
        }
        case WidgetType::Label: {
            Label* w = Label::create();
            w->setFontName(d.font);
            w->setFontSize(d.fontSize);
            w->setTextHorizontalAlignment(d.hAlign);
            w->setTextVerticalAlignment(d.vAlign);
            w->setText(d.text);
            if (d.color) w->setColor({d.color->r, d.color->g, d.color->b});
            return w;
        }
        case WidgetType::AtlasLabel: {
            AtlasLabel* w = AtlasLabel::create();
            // An atlas needs its path and a positive cell size on both sides. If one of them is
            // lacking, only the text is passed on.
            if (!d.atlas.empty() && d.glyphWidth > 0 && d.glyphHeight > 0)
                w->setProperty(d.text, d.atlas, d.glyphWidth, d.glyphHeight, d.startChar);
            else
                w->setStringValue(d.text);
            return w;
        }
        case WidgetType::LoadingBar: {
            LoadingBar* w = LoadingBar::create();
            // These three setters each lay the bar out again from its current state, so they may
            // be called in a different order.
            w->setDirection(d.direction);
            if (!d.image.empty()) w->loadTexture(d.image);
            w->setPercent(d.percent);
            return w;
        }
    }
    return Widget::create();
}

}  // namespace

Widget* LayoutReader::createWidget(const WidgetDesc& d) {
    Widget* w = createOfType(d);
    w->setName(d.name);
    // The size from the file is applied after createOfType, because loading a picture there sets
    // the natural size; without a size in the file that one stands.
    if (d.size) w->setContentSize(*d.size);
    w->setAnchorPoint(d.anchor);
    w->setPosition(d.position);
    w->setScale(d.scaleX, d.scaleY);
    w->setRotation(d.rotation);
    w->setOpacity(d.opacity);
    w->setZOrder(d.zOrder);
    w->setTag(d.tag);
    w->setVisible(d.visible);
    w->setEnabled(d.enabled);
    // When the file gives no value, the setting the widget type was created with is left alone.
    if (d.touchEnabled) w->setTouchEnabled(*d.touchEnabled);
    // Children are added in file order, each with its own subtree already built. For parsed files
    // the parser's depth limit bounds this recursion.
    for (const WidgetDesc& child : d.children) w->addChild(createWidget(child));
    return w;
}

Layout* LayoutReader::emptyLayout(const Size& designSize) {
    Layout* root = Layout::create();
    root->setContentSize(designSize);
    return root;
}

Layout* LayoutReader::widgetFromJsonText(const std::string& text, const std::string& sourceName) {
    LayoutParseResult parsed = parseLayout(text);
    // No layout means the text as a whole was unusable. Smaller problems take the branch below,
    // where the layout is still built.
    if (!parsed.layout) {
        log("layout %s is damaged (%s): empty layout used", sourceName.c_str(),
            summarize(parsed.problems).c_str());
        return emptyLayout({640, 960});
    }
    if (!parsed.problems.empty())
        log("layout %s: %zu problem(s): %s", sourceName.c_str(), parsed.problems.size(),
            summarize(parsed.problems).c_str());

    // This is a reference because the size may be filled in before building. A root panel with an
    // image is left without one, so that its picture can decide the size.
    WidgetDesc& rootDesc = parsed.layout->root;
    // The root panel without a size of its own covers the design area.
    if (rootDesc.type == WidgetType::Panel && !rootDesc.size && rootDesc.image.empty())
        rootDesc.size = parsed.layout->designSize;
    Widget* root = createWidget(rootDesc);
    if (auto* layout = dynamic_cast<Layout*>(root)) return layout;
    // Any other root widget is wrapped in a panel of the design size.
    Layout* wrapper = emptyLayout(parsed.layout->designSize);
    // The wrapped root keeps the position, anchor and scale from its description; only the wrapper
    // takes the design size.
    wrapper->addChild(root);
    return wrapper;
}

Layout* LayoutReader::loadLayoutFile(const std::string& path) {
    std::optional<std::string> text = FileUtils::shared().readText(path);
    if (!text) {
        // A refused path has been logged by FileUtils already.
        if (FileUtils::isSafeAssetPath(path))
            log("missing asset: %s (layout file; empty layout used)", path.c_str());
        return emptyLayout({640, 960});
    }
    // The path doubles as the source name in the log line.
    return widgetFromJsonText(*text, path);
}

}  // namespace engine::ui
