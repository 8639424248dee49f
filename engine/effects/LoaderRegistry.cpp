/*
 * Keeps a table from class name to reference-counted loader, plus one process-wide table that is
 * filled with the built-in loaders when first asked for. Built-in and game loaders go in through
 * the same registerLoader(), so a game can replace a built-in by registering its name afterwards.
 * Lookups return borrowed pointers, good only while the table or another owner holds the loader.
 */
#include "engine/effects/LoaderRegistry.h"

#include "engine/base/Log.h"
#include "engine/effects/LayerLoader.h"
#include "engine/effects/ParticleSystemLoader.h"
#include "engine/effects/SpriteLoader.h"

namespace engine {

namespace {

RefPtr<LoaderRegistry>& sharedSlot() {
    static RefPtr<LoaderRegistry> shared;
    return shared;
}

}  // namespace

LoaderRegistry* LoaderRegistry::createEmpty() {
    return createAutoreleased<LoaderRegistry>();
}

LoaderRegistry* LoaderRegistry::withBuiltInLoaders() {
    LoaderRegistry* lib = createEmpty();
    lib->registerBuiltInLoaders();
    return lib;
}

LoaderRegistry* LoaderRegistry::shared() {
    RefPtr<LoaderRegistry>& shared = sharedSlot();
    if (!shared) {
        // Owned by the slot alone, not by the pool.
        shared = new LoaderRegistry();
        shared->release();
        shared->registerBuiltInLoaders();
    }
    return shared.get();
}

// A reader that retained the old library goes on using it, and loaders a game had added do not
// carry over to the next shared library.
void LoaderRegistry::resetShared() {
    sharedSlot().reset();
}

void LoaderRegistry::registerBuiltInLoaders() {
    // The loaders come autoreleased, so the table's own references are what keep them past the
    // pool.
    NodeLoader* node = NodeLoader::loader();
    NodeLoader* layer = LayerLoader::loader();
    NodeLoader* sprite = SpriteLoader::loader();
    NodeLoader* particles = ParticleSystemLoader::loader();
    registerLoader("Node", node);
    registerLoader("Layer", layer);
    registerLoader("Sprite", sprite);
    registerLoader("ParticleSystem", particles);
}

void LoaderRegistry::registerLoader(const std::string& className, NodeLoader* loader) {
    ENGINE_ASSERT(loader != nullptr, "registerLoader without a loader");
    if (!loader) return;
    loaders_[className] = loader;
}

void LoaderRegistry::unregisterLoader(const std::string& className) {
    loaders_.erase(className);
}

NodeLoader* LoaderRegistry::getLoader(const std::string& className) const {
    auto it = loaders_.find(className);
    return it == loaders_.end() ? nullptr : it->second.get();
}

}  // namespace engine
