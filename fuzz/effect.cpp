// Effect files: any bytes read (as the game reads them, with its root class registered) into a
// node tree or null, and the tree runs and draws for a second of frames; the content checker
// reads the same file.
#include "engine/effects/EffectReader.h"
#include "engine/effects/LoaderRegistry.h"
#include "engine/scene/Node.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SceneHarness.h"
#include "game/content/ContentChecker.h"
#include "game/content/MainMenuScene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startScene();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::inputText(data, size);
    engine::LoaderRegistry* library = engine::LoaderRegistry::shared();
    library->registerLoader("MainMenuScene", MainMenuSceneLoad::loader());
    {
        engine::EffectReader reader(library);
        engine::Node* root = reader.readEffectString(text, "fuzz input");
        reader.getNodeByName("fx");
        fuzz::showFor(root, 60);
    }
    fuzz::checkContentWith(ContentChecker::effectFiles().front(), text);
    return 0;
}
