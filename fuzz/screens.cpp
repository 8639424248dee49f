// The hangar and the shop over a fuzzed profile: the bytes are profile.plist, the game's root
// shows the hangar, then the shop, and taps their buttons (buy, level up, switch planes and
// units, sound, start), stepping frames as the game does. Whatever the file
// holds, the screens build, draw and spend without a crash.
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentBackend.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SceneHarness.h"
#include "game/content/ContentTables.h"
#include "game/profile/ScreenState.h"
#include "game/session/Session.h"
#include "game/shell/RootScreen.h"

namespace {

void step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::shared()->stepFrame();
}

engine::Node* findByName(engine::Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findByName(child, name)) return found;
    return nullptr;
}

// Taps the centre of each named node the screen shows at that moment, one tap per two frames.
void tapEach(RootScreen* root, std::initializer_list<const char*> names) {
    engine::TouchDispatcher* touches = engine::Director::shared()->getTouchDispatcher();
    for (const char* name : names) {
        engine::Node* screen = root->getChildByTag(RootScreen::kScreenTag);
        engine::Node* node = screen != nullptr ? findByName(screen, name) : nullptr;
        if (node == nullptr) continue;
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 p = node->convertToWorldSpace({size.width / 2, size.height / 2});
        touches->touchesBegan(0, p);
        step(1);
        touches->touchesEnded(0, p);
        step(1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::AudioEngine::shared().setBackend(std::make_unique<engine::SilentBackend>());
    fuzz::startScene();
    ContentTables::shared();  // the content tables, read once from the asset root
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = fuzz::freshFolder("screens");
    fuzz::writeFile(dir + "/" + engine::KeyValueStore::kFileName, fuzz::inputText(data, size));
    engine::FileUtils::shared().setDataDir(dir);
    engine::KeyValueStore::resetShared();
    Session::resetForTests();
    Session::shared();

    RootScreen* root = RootScreen::create();
    engine::Director::shared()->getRunningScene()->addChild(root);
    // Buying, levelling, switching and the sound buttons; start last, as it leaves the screen.
    root->showScreen(ScreenState::Hangar);
    step(60);  // the screens fly their panels in before they take touches
    tapEach(root, {"Button_LvUp", "Button_Right", "Button_BuyPlane", "Button_LvUp", "Button_Life",
                   "Button_LvUp", "Button_MusicOpen", "Button_MusicClose", "Button_GameStart"});
    root->showScreen(ScreenState::Shop);
    step(60);
    tapEach(root, {"Buy_1", "Buy_2", "LvUp_1", "LvUp_2", "Toggle_2", "LvUp_3", "Buy_4", "Toggle_1",
                   "Toggle_1", "Button_MusicOpen", "Button_GameStart"});
    root->removeFromParent();
    fuzz::showFor(nullptr, 0);
    if (std::getenv("SKYRAID_FUZZ_LOG") != nullptr)
        std::fprintf(stderr, "coins %d, life %d\n", Session::shared()->coinBalance,
                     Session::shared()->lifeCount);
    Session::resetForTests();
    engine::KeyValueStore::resetShared();
    return 0;
}
