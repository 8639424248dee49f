// The pattern sheet and what it shows: every plane at levels 1, 5 and 10 with its support
// unit fires from inside its own pictures, symmetrically about the plane, and the sheet is a
// real picture of twelve panels with bullets in each.
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/io/ImageDecoder.h"
#include "engine/scene/Sprite.h"
#include "game/units/PatternSheet.h"
#include "game/units/Ship.h"
#include "tests/game/units/UnitsFixture.h"
#include "tests/support/TempDir.h"

namespace {

// Checks the sheet of firing patterns at three depths: the panel list as plain data, the bullets a
// live plane fires, and the pixels of the rendered picture. The firing test arms a panel in the
// test layer, runs frames while the layer records bullet arrivals, then compares those arrivals
// with the picture boxes of the plane and its two support units. Layer, arrivals and bullet list
// are shared from one panel to the next, so they are emptied in between.
class PatternSheetTest : public UnitsFixture {
  protected:
    // A node's content rectangle in the test layer (the node is a unit or a child of one),
    // grown by margin on each side.
    engine::Rect boxInLayer(const engine::Node* node, float margin) const {
        // The bounding box is in the parent's coordinates, so a support unit's box has to pass
        // through the plane's transform before it can be compared with arrival positions. One hop
        // is enough, because that parent sits directly in the layer.
        engine::Rect r = node->getBoundingBox();
        if (node->getParent() != layer()) {
            const engine::AffineTransform t = node->getParent()->localToParentTransform();
            const engine::Vec2 a = t.apply(r.origin);
            const engine::Vec2 b = t.apply({r.getMaxX(), r.getMaxY()});
            // If the transform mirrors an axis the two corners swap sides; min and abs still give
            // a rectangle with a positive size. Two opposite corners describe the box as long as
            // the parent is not rotated.
            r = engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                             std::abs(b.y - a.y));
        }
        return engine::Rect(r.origin.x - margin, r.origin.y - margin, r.size.width + 2 * margin,
                            r.size.height + 2 * margin);
    }
    void clearRange() {
        layer()->removeAllChildren();
        layer()->arrivals.clear();
        units()->playerBullets->removeAllObjects();
    }
};

TEST_F(PatternSheetTest, PanelsAreEachPlaneAtLevelsOneFiveAndTenWithItsOwnSupportUnit) {
    const auto& panels = PatternSheet::panels();
    ASSERT_EQ(panels.size(), 12u);
    const int levels[] = {1, 5, 10};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // The four planes go by before the level rises: panel 6 is plane 3 at level 5, and panel 9
        // is plane 2 at level 10, whose support unit stops at level 7.
        EXPECT_EQ(panels[i].plane, int(i % 4) + 1);
        EXPECT_EQ(panels[i].level, levels[i / 4]);
        EXPECT_EQ(panels[i].supportUnit, panels[i].plane);
        EXPECT_EQ(panels[i].supportUnitLevel, std::min(panels[i].level, 7));
    }
}

TEST_F(PatternSheetTest, EveryGunFiresFromInsideItsPictureSymmetricallyAboutThePlane) {
    for (const PatternSheet::Panel& panel : PatternSheet::panels()) {
        SCOPED_TRACE(testing::Message() << "plane " << panel.plane << " level " << panel.level);
        Ship* ship = PatternSheet::arm(panel, layer());
        ASSERT_NE(ship, nullptr);
        run(PatternSheet::kFiringFrames);
        // The plane's position and the boxes are read once, after firing, but judge arrivals from
        // all the frames, so the plane has to hold still throughout.
        const float planeX = ship->getPositionX();
        const engine::Rect planeBox = boxInLayer(ship, 2);
        const engine::Rect supportBox[] = {boxInLayer(ship->getChildByTag(Ship::kLeftSupportTag), 2),
                                           boxInLayer(ship->getChildByTag(Ship::kRightSupportTag), 2)};
        int main = 0, left = 0, right = 0;
        // Per frame, the offsets from the plane's centre line of each bullet kind.
        std::map<std::pair<int, std::string>, std::vector<float>> offsets;
        for (const BulletArrival& a : layer()->arrivals) {
            const bool support = !a.key.empty() && a.key[0] == 's';
            if (!support) {
                ++main;
                EXPECT_TRUE(planeBox.containsPoint(a.position))
                    << a.key << " leaves the plane at (" << a.position.x << ", " << a.position.y << ")";
            } else {
                const bool onLeft = a.position.x < planeX;
                ++(onLeft ? left : right);
                EXPECT_TRUE(supportBox[onLeft ? 0 : 1].containsPoint(a.position))
                    << a.key << " leaves the " << (onLeft ? "left" : "right") << " support unit at ("
                    << a.position.x << ", " << a.position.y << ")";
            }
            offsets[{a.frame, a.key}].push_back(a.position.x - planeX);
        }
        EXPECT_GT(main, 0);
        // Equal counts would also hold at 0 and 0, so both sides must have fired.
        EXPECT_GT(left, 0);
        EXPECT_EQ(left, right);
        for (auto& [frameAndKey, xs] : offsets) {
            // Mirrored bullets cancel out: offsets of -20 and 20 sum to 0, as does a single bullet
            // on the centre line, while a single one at 10 leaves 10 and fails.
            float sum = 0;
            for (float x : xs) sum += x;
            EXPECT_NEAR(sum, 0, 0.05f)
                << frameAndKey.second << " in frame " << frameAndKey.first << " is lopsided";
        }
        // Without this the next panel would be judged on this plane's arrivals too.
        clearRange();
    }
}

TEST_F(PatternSheetTest, SheetIsAPictureOfTwelvePanelsWithBulletsInEach) {
    TempDir folder("skyraid-sheet");
    const std::string path = (std::filesystem::path(folder.path()) / "patterns.png").string();
    ASSERT_TRUE(PatternSheet::render(path));
    const auto image = engine::decodeImageFile(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_GE(image->width, 960);
    EXPECT_GE(image->height, 640);
    // A gap lies on both sides of each panel, so 4 columns need 5 gaps and 3 rows need 4.
    EXPECT_EQ(image->width, 4 * PatternSheet::kPanelWidth + 5 * PatternSheet::kGap);
    EXPECT_EQ(image->height, 3 * PatternSheet::kPanelHeight + 4 * PatternSheet::kGap);
    // Between the title and the plane (rows 24 to 320 of each panel) only bullets differ from
    // the background colour (18, 26, 38).
    for (int row = 0; row < PatternSheet::kRows; ++row)
        for (int column = 0; column < PatternSheet::kColumns; ++column) {
            const int left = PatternSheet::kGap + column * (PatternSheet::kPanelWidth + PatternSheet::kGap);
            const int top = PatternSheet::kGap + row * (PatternSheet::kPanelHeight + PatternSheet::kGap);
            int lit = 0;
            for (int y = top + 24; y < top + 320; ++y)
                for (int x = left; x < left + PatternSheet::kPanelWidth; ++x) {
                    const uint8_t* p =
                        &image->rgba[(std::size_t(y) * std::size_t(image->width) + std::size_t(x)) * 4];
                    // The three channel differences are summed: (100, 60, 60) gives 82 + 34 + 22 =
                    // 138 and counts as lit, while (60, 60, 60) gives 98 and does not.
                    if (std::abs(p[0] - 18) + std::abs(p[1] - 26) + std::abs(p[2] - 38) > 120) ++lit;
                }
            EXPECT_GT(lit, 50) << "panel row " << row << " column " << column << " shows no bullets";
        }
}

}  // namespace
