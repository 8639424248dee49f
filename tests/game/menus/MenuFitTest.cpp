// The hangar's and the shop's pictures against the fixed positions they are shown at, measured
// on the pictures' opaque pixels: what a player would see overlap or stick out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/TextureCache.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/game/menus/MenusFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

constexpr int kOpaque = 128;  // alpha from which a pixel counts as seen
constexpr int kSolid = 160;   // a plane's body, not its soft glow and shadow

struct Span {
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    bool empty() const { return high < low; }
};

// World-space extent of the opaque pixels of a picture drawn over node's content rectangle,
// taking only the picture rows whose world y lies in [yLow, yHigh] (all rows by default) and
// the pixels of at least the given alpha.
Span opaqueXSpan(const engine::Node* node, const engine::Texture* tex, float yLow = -1e9f, float yHigh = 1e9f,
                 int alpha = kOpaque) {
    Span s;
    const int w = tex->pixelsWide(), h = tex->pixelsHigh();
    const auto& px = tex->rgba();
    const engine::Size size = node->getContentSize();
    for (int y = 0; y < h; ++y) {
        const float localY = size.height * (1.0f - (float(y) + 0.5f) / float(h));
        const float worldY = node->convertToWorldSpace({0, localY}).y;
        if (worldY < yLow || worldY > yHigh) continue;
        for (int x = 0; x < w; ++x) {
            if (px[(std::size_t(y) * w + x) * 4 + 3] < alpha) continue;
            const float worldX =
                node->convertToWorldSpace({size.width * (float(x) + 0.5f) / float(w), localY}).x;
            s.low = std::min(s.low, worldX);
            s.high = std::max(s.high, worldX);
        }
    }
    return s;
}

// World box of the opaque pixels (x from opaqueXSpan, y the same way over columns).
Rect opaqueBox(const engine::Node* node, const engine::Texture* tex) {
    const int w = tex->pixelsWide(), h = tex->pixelsHigh();
    const auto& px = tex->rgba();
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(std::size_t(y) * w + x) * 4 + 3] >= kOpaque) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    const engine::Size size = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(
        {size.width * float(x0) / float(w), size.height * (1.0f - float(y1 + 1) / float(h))});
    const Vec2 b = node->convertToWorldSpace(
        {size.width * float(x1 + 1) / float(w), size.height * (1.0f - float(y0) / float(h))});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// World box of a node's content rectangle.
Rect contentBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace({0, 0}),
               b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

const engine::Texture* pictureOf(const engine::Node* node) {
    if (auto* image = dynamic_cast<const engine::ui::ImageView*>(node))
        return engine::TextureCache::shared().addImage(image->getTexturePath());
    if (auto* button = dynamic_cast<const engine::ui::Button*>(node))
        return button->currentPicture() ? button->currentPicture()->getTexture() : nullptr;
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) return sprite->getTexture();
    return nullptr;
}

class MenuFitTest : public MenusFixture {};

TEST_F(MenuFitTest, HangarArrowsClearThePlanesAtTheEndsOfTheirBob) {
    openHangar();
    HangarScreen* h = hangar();
    ASSERT_EQ(h->smallPoints.size(), 6u);
    auto* left = dynamic_cast<engine::ui::Button*>(widget("Button_Life"));
    auto* right = dynamic_cast<engine::ui::Button*>(widget("Button_Right"));
    ASSERT_TRUE(left && right);
    for (int plane = 1; plane <= 4; ++plane) {
        h->selectedPlane = plane;  // as the arrows leave it: the pictures move to its points
        h->showPlane(plane);
        step(kSecond);
        // Measured in their normal picture (a hidden arrow shows its disabled one), at the far
        // end of their bob toward the plane: 20 points in from home.
        left->setEnabled(true);
        right->setEnabled(true);
        ASSERT_TRUE(pictureOf(left) && pictureOf(right));
        left->setPosition(h->smallPoints[4] + Vec2(20, 0));
        right->setPosition(h->smallPoints[5] - Vec2(20, 0));
        const Rect l = opaqueBox(left, pictureOf(left)), r = opaqueBox(right, pictureOf(right));
        engine::Node* big = widget("Image_Role");
        engine::Node* small = widget("Image_RoleSM");
        if (plane > 1) {
            const Span wing = opaqueXSpan(big, pictureOf(big), l.getMinY(), l.getMaxY(), kSolid);
            EXPECT_GT(wing.low, l.getMaxX() + 2) << "plane " << plane << ": the left arrow reaches the wing";
        }
        if (plane < 4) {
            const Span wing = opaqueXSpan(small, pictureOf(small), r.getMinY(), r.getMaxY(), kSolid);
            EXPECT_LT(wing.high, r.getMinX() - 2)
                << "plane " << plane << ": the right arrow reaches the small plane";
        }
    }
}

TEST_F(MenuFitTest, HangarSmallPlaneIconSitsInsideTheStatsPanel) {
    openHangar();
    engine::Node* icon = widget("Image_RoleMin");
    engine::Node* panel = widget("Image_StatsPanel");
    ASSERT_TRUE(icon && panel);
    // Inside the panel's frame line, which is drawn a few points in from its edge.
    const Rect inner = contentBox(panel);
    constexpr float kFrame = 8;
    for (int plane = 1; plane <= 4; ++plane) {
        hangar()->selectedPlane = plane;
        hangar()->showPlane(plane);
        const Rect b = opaqueBox(icon, pictureOf(icon));
        EXPECT_GE(b.getMinX(), inner.getMinX() + kFrame) << plane;
        EXPECT_GE(b.getMinY(), inner.getMinY() + kFrame) << plane;
        EXPECT_LE(b.getMaxX(), inner.getMaxX() - kFrame) << plane;
        EXPECT_LE(b.getMaxY(), inner.getMaxY() - kFrame) << plane;
    }
}

TEST_F(MenuFitTest, ShopRowsHoldFiveDigitPricesAndTheirButtons) {
    openShop();
    int rowsSeen = 0;
    for (float scroll : {0.0f, 400.0f}) {
        if (scroll > 0) drag({300, 400}, {300, 400 + scroll});  // up shows the lower rows
        for (int unit = 1; unit <= 4; ++unit) {
            engine::Node* row = widget("Row_" + std::to_string(unit));
            if (!row || !pictureOf(row)) continue;
            ++rowsSeen;
            const Rect backing = opaqueBox(row, pictureOf(row));
            for (const char* part : {"Price_", "Buy_", "LvUp_"}) {
                engine::Node* n = widget(part + std::to_string(unit));
                if (!n) continue;
                const Rect b = contentBox(n);
                EXPECT_LE(b.getMaxX(), backing.getMaxX() - 2) << part << unit << " sticks out of its row";
                EXPECT_GE(b.getMinX(), backing.getMinX() + 2) << part << unit;
            }
        }
    }
    EXPECT_GE(rowsSeen, 4);
    // The longest price the list shows has five digits.
    auto* longest = dynamic_cast<engine::CharMapLabel*>(widget("Price_2"));
    ASSERT_NE(longest, nullptr);
    EXPECT_EQ(longest->getString(), "10000");
}

TEST_F(MenuFitTest, ShopFrameCoversTheLinesWhereTheListClipsItsRows) {
    openShop();
    auto* table = dynamic_cast<engine::TableView*>(widget("TableView_Shmo"));
    engine::Node* frame = widget("Image_ItemBg");
    engine::Node* first = widget("Row_1");
    ASSERT_TRUE(table && frame && first);
    EXPECT_LT(table->getZOrder(), 0) << "the list must be drawn under the frame";
    const Rect list = contentBox(table);
    const Rect rows = opaqueBox(first, pictureOf(first));
    const engine::Texture* tex = pictureOf(frame);
    // Along the clip lines (bottom, top, left) over the rows' width or height, the frame is opaque.
    auto opaqueAt = [&](Vec2 world) {
        const Vec2 local = frame->convertToNodeSpace(world);
        const engine::Size size = frame->getContentSize();
        const int x = int(local.x / size.width * float(tex->pixelsWide()));
        const int y = int((1.0f - local.y / size.height) * float(tex->pixelsHigh()));
        if (x < 0 || y < 0 || x >= tex->pixelsWide() || y >= tex->pixelsHigh()) return false;
        return tex->rgba()[(std::size_t(y) * tex->pixelsWide() + x) * 4 + 3] >= 200;
    };
    // (Where the rows are drawn: the list clips them at its left edge.)
    for (float x = std::max(rows.getMinX(), list.getMinX()); x <= rows.getMaxX(); x += 4) {
        EXPECT_TRUE(opaqueAt({x, list.getMinY()})) << "bottom clip line shows at x " << x;
        EXPECT_TRUE(opaqueAt({x, list.getMaxY()})) << "top clip line shows at x " << x;
    }
    for (float y = list.getMinY(); y <= list.getMaxY(); y += 4)
        EXPECT_TRUE(opaqueAt({list.getMinX(), y})) << "left clip line shows at y " << y;
    // No empty band between the frame's top and the first row.
    const Span top = opaqueXSpan(frame, tex, rows.getMaxY(), rows.getMaxY() + 30);
    EXPECT_FALSE(top.empty()) << "more than 30 points between the first row and the frame's top";
}

TEST_F(MenuFitTest, ShopLivesPillHoldsTheHeartsAndStaysOnScreen) {
    openShop();
    step(2 * kSecond);  // the countdown shows
    engine::Node* layer = nullptr;
    for (engine::Node* n : shop()->getChildren())
        if (dynamic_cast<engine::ui::WidgetLayer*>(n)) layer = n;
    ASSERT_NE(layer, nullptr);
    engine::Node* pill = nullptr;
    for (engine::Node* n : layer->getChildren())
        if (picture(n) == "GameItem/lovebg.png") pill = n;
    ASSERT_NE(pill, nullptr);
    const Rect p = opaqueBox(pill, pictureOf(pill));
    const float screenRight = engine::Director::shared()->getVisibleSize().width;
    EXPECT_LE(p.getMaxX(), screenRight - 4) << "the pill touches the screen edge";
    for (int tag = 0; tag <= 9; ++tag) {  // slots 0..4, hearts 5..9
        engine::Node* heart = layer->getChildByTag(tag);
        ASSERT_NE(heart, nullptr) << tag;
        const Rect b = opaqueBox(heart, pictureOf(heart));
        EXPECT_GE(b.getMinX(), p.getMinX() + 2) << "heart " << tag;
        EXPECT_LE(b.getMaxX(), p.getMaxX() - 2) << "heart " << tag << " is not inside the pill";
    }
    // The countdown stands beside the pill on the screen.
    const Rect c = contentBox(shop()->countdownLabel);
    EXPECT_EQ(shop()->countdownLabel->getString(), "MAX");
    EXPECT_GE(c.getMinX(), p.getMaxX());
    EXPECT_LE(c.getMaxX(), screenRight);
}

}  // namespace
