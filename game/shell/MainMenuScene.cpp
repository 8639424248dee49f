/*
 * Reads a node graph from an effect file, registering the "MainMenuScene" loader first so the
 * reader's library knows that name.
 */
#include "game/shell/MainMenuScene.h"

#include "engine/effects/EffectReader.h"
#include "engine/effects/NodeLoaderLibrary.h"

engine::Node* readEffectFile(const std::string& path) {
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::sharedNodeLoaderLibrary();
    library->registerNodeLoader("MainMenuScene", MainMenuSceneLoad::loader());
    engine::EffectReader reader(library);
    return reader.readNodeGraphFromFile(path);
}
