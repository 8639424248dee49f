/*
 * Reads effect files through the shared loader library, registering the root class's loader first
 * so that the reader can find it.
 */
#include "game/content/MainMenuScene.h"

#include "engine/effects/EffectReader.h"
#include "engine/effects/LoaderRegistry.h"

engine::Node* readEffectFile(const std::string& path) {
    engine::LoaderRegistry* library = engine::LoaderRegistry::shared();
    library->registerLoader("MainMenuScene", MainMenuSceneLoad::loader());
    engine::EffectReader reader(library);
    return reader.readEffectFile(path);
}
