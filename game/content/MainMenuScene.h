#pragma once
// The class effect files name their root node by: a plain empty layer that carries the file's
// particle children.
#include <string>

#include "engine/effects/LayerLoader.h"
#include "engine/scene/Layer.h"

class MainMenuScene : public engine::Layer {
  public:
    static MainMenuScene* create() { return engine::createAutoreleased<MainMenuScene>(); }
};

class MainMenuSceneLoad : public engine::LayerLoaderOf<MainMenuScene> {
  public:
    static MainMenuSceneLoad* loader() { return engine::createAutoreleased<MainMenuSceneLoad>(); }
};

// Reads an effect file under "particle/" the way every screen does: registers "MainMenuScene"
// with a new loader in the shared library, then reads with a new reader over it. Null (and a
// log line from the reader) when the file is missing or damaged.
engine::Node* readEffectFile(const std::string& path);
