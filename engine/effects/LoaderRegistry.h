#pragma once
// Class name -> node loader, consulted by EffectReader for every node of an effect file.
//
// The default library knows "Node", "Layer", "Sprite" and "ParticleSystem". A game adds its own root
// classes before reading, e.g.
//     lib->registerLoader("MainMenuScene", MainMenuSceneLoad::loader());
// Registering a name again replaces its loader.
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/effects/NodeLoader.h"

namespace engine {

class LoaderRegistry : public Ref {
  public:
    // An empty library (autoreleased).
    static LoaderRegistry* createEmpty();
    // A library with the built-in loaders (autoreleased).
    static LoaderRegistry* withBuiltInLoaders();
    // The process-wide library with the built-in loaders, made on first use.
    static LoaderRegistry* shared();
    // Drops the shared library (tests, shutdown); the next use makes a fresh one.
    static void resetShared();

    bool init() { return true; }
    void registerBuiltInLoaders();
    // Retains loader; a null loader is refused with an assertion line.
    void registerLoader(const std::string& className, NodeLoader* loader);
    void unregisterLoader(const std::string& className);
    // Null when nothing is registered under className.
    NodeLoader* getLoader(const std::string& className) const;
    void purge() { loaders_.clear(); }
    std::size_t size() const { return loaders_.size(); }

  private:
    std::unordered_map<std::string, RefPtr<NodeLoader>> loaders_;
};

}  // namespace engine
