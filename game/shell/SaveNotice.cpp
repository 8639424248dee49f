/*
 * Reads the store's trouble state after a frame and, on the first trouble found while a scene is
 * running, puts a strip on that scene that later removes itself. An empty headline is the signal
 * that nothing is wrong, so headline() must stay empty for no trouble and non-empty for every
 * kind. Both texts are read from the store afresh on each call, and one process-wide flag keeps
 * the notice from coming back.
 */
#include "game/shell/SaveNotice.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextLabel.h"

namespace {

// Not tied to a scene, so neither a screen change nor a second, different trouble brings the
// notice back.
bool g_shown = false;

constexpr const char* kFont = "DejaVuSans";
constexpr float kStripHeight = 112;
constexpr float kStripTopGap = 96;  // below the score and coin counters
const engine::Rgba kStripColor{10, 16, 40, 215};
const engine::Rgb kHeadlineColor{255, 214, 64};  // the game's coin gold
const engine::Rgb kDetailColor{255, 255, 255};

}  // namespace

std::string SaveNotice::headline() {
    using Trouble = engine::KeyValueStore::Trouble;
    return engine::KeyValueStore::shared().trouble() == Trouble::None
               ? std::string()
               : std::string("Progress is not being saved");
}

std::string SaveNotice::detail() {
    using Trouble = engine::KeyValueStore::Trouble;
    switch (engine::KeyValueStore::shared().trouble()) {
        case Trouble::None:
            return {};
        case Trouble::CannotWrite:
            return "The data folder is full, read-only or missing.";
        case Trouble::CannotRead:
            return "The saved progress cannot be read; it is left as it is.";
        case Trouble::FolderInUse:
            return "Another Skyraid is using the same data folder.";
    }
    // Reached only by a value that no case handles; without a default case the compiler can warn
    // when a new kind is left out.
    return {};
}

bool SaveNotice::wasShown() {
    return g_shown;
}

void SaveNotice::resetForTests() {
    g_shown = false;
}

engine::Node* SaveNotice::createPanel() {
    engine::Director* director = engine::Director::shared();
    const engine::Size visible = director->getVisibleSize();
    engine::ColorLayer* strip = engine::ColorLayer::create(kStripColor, visible.width, kStripHeight);
    // Measured down from the top edge: at a visible height of 960 the strip's y is 960 - 96 - 112
    // = 752.
    strip->setPosition(engine::Vec2(0, visible.height - kStripTopGap - kStripHeight));
    engine::TextLabel* title = engine::TextLabel::create(headline(), kFont, 30);
    title->setColor(kHeadlineColor);
    title->setPosition(engine::Vec2(visible.width / 2, kStripHeight * 0.68f));
    strip->addChild(title);
    engine::TextLabel* why =
        engine::TextLabel::create(detail(), kFont, 19, engine::Size(visible.width - 40, 60));
    why->setColor(kDetailColor);
    why->setPosition(engine::Vec2(visible.width / 2, kStripHeight * 0.28f));
    strip->addChild(why);
    return strip;
}

void SaveNotice::checkAfterFrame() {
    if (g_shown || headline().empty()) return;
    engine::Scene* scene = engine::Director::shared()->getRunningScene();
    if (!scene) return;
    // Set only once there is a scene to show the strip on, so trouble found while no scene runs is
    // tried again at the next call.
    g_shown = true;
    engine::logInfo("save notice: %s: %s", headline().c_str(), detail().c_str());
    engine::Node* panel = createPanel();
    scene->addChild(panel, kZOrder, kTag);
    panel->runAction(
        engine::Sequence::create(engine::DelayTime::create(kSeconds), engine::RemoveSelf::create()));
}
