/*
 * Renders each plane and level combination to an image and tiles the images into one picture file.
 * run() switches to a temporary data folder and calls render(), which for each panel stores the
 * selection, builds the ship from it, steps the director for the firing frames and takes the shot.
 * Panels go strictly one after another because they share the session, the profile and the running
 * scene. The finished shots are then laid out as sprites under one root node and rendered once
 * more at sheet size.
 */
#include "game/units/PatternSheet.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/TextLabel.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/ScreenMetrics.h"
#include "game/session/Session.h"
#include "game/units/Ship.h"

namespace {

constexpr engine::Rgba kBackground{18, 26, 38, 255};
constexpr engine::Rgba kSheetBackground{0, 0, 0, 255};
constexpr engine::Rgba kTitleStrip{0, 0, 0, 170};
constexpr float kLabelSize = 15;
constexpr float kLabelInset = 6;  // design units from the panel's upper-left corner

// A layer that steps its units every frame the way the battle does: the per-frame update of
// every sprite child, the child count read again before each step.
class FiringRange : public engine::Layer {
  public:
    static FiringRange* create() { return engine::createAutoreleased<FiringRange>(); }
    bool init() override {
        if (!Layer::init()) return false;
        scheduleUpdate();
        return true;
    }
    void update(float dt) override {
        // Walks by index with a fresh count because a unit's step may add or remove children of
        // this layer while the loop runs.
        for (int i = 0; i < getChildrenCount(); ++i)
            if (auto* sprite = dynamic_cast<engine::Sprite*>(getChildren()[std::size_t(i)]))
                sprite->update(dt);
    }
};

// The panel's title over a dark strip along the top of its view, above every unit.
void addTitle(engine::Layer* range, const std::string& text) {
    engine::TextLabel* title = engine::TextLabel::create(text, "DejaVuSans", kLabelSize);
    // In layer coordinates the view's top is 80 + 600 = 680, so the title's upper-left corner
    // lands at (126, 674). The strip is as high as the text plus an inset above and below.
    const float top = PatternSheet::kViewBottom + PatternSheet::kViewHeight;
    const float stripHeight = title->getContentSize().height + 2 * kLabelInset;
    engine::ColorLayer* strip =
        engine::ColorLayer::create(kTitleStrip, PatternSheet::kViewWidth, stripHeight);
    strip->setPosition(PatternSheet::kViewLeft, top - stripHeight);
    range->addChild(strip, Ship::kZOrder + 1);
    title->setAnchorPoint({0, 1});
    title->setPosition(PatternSheet::kViewLeft + kLabelInset, top - kLabelInset);
    range->addChild(title, Ship::kZOrder + 2);
}

// Takes the two modes from the ship rather than the panel, so it needs a ship that has already
// been armed.
std::string panelTitle(const PatternSheet::Panel& panel, const Ship& ship) {
    return "plane " + std::to_string(panel.plane) + " lv " + std::to_string(panel.level) + " (mode " +
           std::to_string(ship.attackMode) + ")  unit " + std::to_string(panel.supportUnit) + " lv " +
           std::to_string(panel.supportUnitLevel) + " (mode " + std::to_string(ship.supportMode) + ")";
}

}  // namespace

const std::array<PatternSheet::Panel, PatternSheet::kColumns * PatternSheet::kRows>& PatternSheet::panels() {
    static const std::array<Panel, kColumns* kRows> all = [] {
        constexpr int kLevels[kRows] = {1, 5, 10};
        constexpr int kSupportUnitTopLevel = 7;
        std::array<Panel, kColumns * kRows> out{};
        // Row by row, matching the column and row arithmetic in render(). Plane 3 in the last row
        // gets index 2 * 4 + 3 - 1 = 10 and the values {3, 10, 3, 7}, its support unit's level
        // being capped from 10 to 7.
        for (int row = 0; row < kRows; ++row)
            for (int plane = 1; plane <= kColumns; ++plane)
                out[std::size_t(row * kColumns + plane - 1)] = {plane, kLevels[row], plane,
                                                                std::min(kLevels[row], kSupportUnitTopLevel)};
        return out;
    }();
    return all;
}

void PatternSheet::select(const Panel& panel) {
    ProfileKeys::write(ProfileKeys::kPlaneLevel, panel.plane, panel.level);
    ProfileKeys::write(ProfileKeys::kSupportUnitLevel, panel.supportUnit, panel.supportUnitLevel);
    Session* config = Session::shared();
    config->planeType = panel.plane;
    config->supportUnitType = panel.supportUnit;
}

Ship* PatternSheet::arm(const Panel& panel, engine::Layer* range) {
    // Must come before Ship::create(), which takes no arguments and builds the plane from the
    // stored levels and the selected types.
    select(panel);
    Ship* ship = Ship::create();
    if (ship == nullptr) return nullptr;
    range->addChild(ship, Ship::kZOrder, Ship::kBattleTag);
    // Straight to the flying height, guns on, without the entry flight.
    ship->stopAllActions();
    const ScreenMetrics* screen = ScreenMetrics::shared();
    // The hover point is in design units, hence the screen factors; render() loads the metrics
    // before the first panel is armed.
    ship->setPosition(kPlaneX * screen->sx, kPlaneY * screen->sy);
    ship->invincible = false;
    ship->armAtEntry(ship);
    return ship;
}

bool PatternSheet::render(const std::string& path) {
    engine::Director* director = engine::Director::shared();
    director->setFrameSize(ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    director->setDesignResolutionSize(ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight,
                                      engine::ResolutionPolicy::FixedHeight);
    ScreenMetrics::shared()->load();
    // The panels are attached to the running scene, so one has to exist; a scene that is already
    // running is kept.
    if (director->getRunningScene() == nullptr) director->runWithScene(engine::Scene::create());
    Session* config = Session::shared();
    config->setLevel(0);  // the play field the bullets leave by

    std::vector<engine::RgbaImage> shots;
    {
        // Maps the 400 x 600 view onto 320 x 480 pixels, a factor of 0.8 on both axes, so nothing
        // is distorted. The block ends this renderer's life before the sheet's renderer is made;
        // only the pixels in shots outlive it.
        engine::OffscreenRenderer out(kPanelWidth, kPanelHeight, {kViewWidth, kViewHeight});
        if (!out.ok()) {
            engine::log("pattern sheet: no offscreen renderer");
            return false;
        }
        for (const Panel& panel : panels()) {
            // This reference keeps the layer valid through its removal from the scene, until the
            // end of the loop body.
            engine::RefPtr<engine::Layer> range(FiringRange::create());
            // The panel's view at the picture's corner, from the start: the exhaust's particles
            // fly in world space.
            range->setPosition(-kViewLeft, -kViewBottom);
            director->getRunningScene()->addChild(range.get());
            const Ship* ship = arm(panel, range.get());
            for (int frame = 0; frame < kFiringFrames; ++frame) director->stepFrame();
            // A panel whose plane could not be built is still photographed, just without a title,
            // so shots keeps one entry per panel and later panels stay in their grid cells.
            if (ship != nullptr && ship->getParent() == range.get()) {
                addTitle(range.get(), panelTitle(panel, *ship));
            }
            shots.push_back(out.render(range.get(), kBackground));
            range->removeFromParent(true);
            director->stepFrame();  // lets the pool release the panel
        }
    }

    // A gap runs between panels and around the edge: 4 * 320 + 5 * 4 = 1300 wide and 3 * 480 + 4 *
    // 4 = 1456 high.
    const int width = kColumns * kPanelWidth + (kColumns + 1) * kGap;
    const int height = kRows * kPanelHeight + (kRows + 1) * kGap;
    engine::OffscreenRenderer sheet(width, height);
    engine::RefPtr<engine::Node> root(engine::Node::create());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const int column = int(i) % kColumns, row = int(i) / kColumns;
        engine::RgbaImage& shot = shots[i];
        engine::Sprite* picture = engine::Sprite::createWithTexture(
            engine::Texture::createWithPixels(shot.width, shot.height, shot.pixels));
        // With the lower-left corner as anchor, the position is the cell's corner. Shot 5 is
        // column 1, row 1: x = 4 + 324 = 328 and y = 1456 - 2 * 484 = 488. The bottom row ends up
        // at y = 4, exactly one gap.
        picture->setAnchorPoint({0, 0});
        // Row 0 at the top; y grows upward.
        picture->setPosition(float(kGap + column * (kPanelWidth + kGap)),
                             float(height - (row + 1) * (kPanelHeight + kGap)));
        root->addChild(picture);
    }
    sheet.render(root.get(), kSheetBackground);
    if (!sheet.save(path)) return false;  // the reason is logged where the file is written
    engine::log("pattern sheet: wrote %s (%d x %d)", path.c_str(), width, height);
    return true;
}

int PatternSheet::run(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The process id in the name keeps sheets written by two processes at once out of each other's
    // profile.
    const fs::path folder =
        fs::temp_directory_path(error) / ("skyraid-pattern-sheet-" + std::to_string(getpid()));
    fs::create_directories(folder, error);
    if (error) {
        engine::log("pattern sheet: cannot make a profile folder %s", folder.string().c_str());
        return 1;
    }
    engine::FileUtils::shared().setDataDir(folder.string());
    // Drops the shared store after the folder change, so that render() does not go on with one
    // opened for the previous folder.
    engine::KeyValueStore::resetShared();
    const bool ok = render(path);
    engine::Director::shared()->shutDown();
    // The store is dropped again before its folder is deleted. A failed deletion does not affect
    // the result, which depends on render() alone.
    engine::KeyValueStore::resetShared();
    fs::remove_all(folder, error);
    return ok ? 0 : 1;
}
