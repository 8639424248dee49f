/*
 * Resolves class names to loaders through a reference-counted table, with one process-wide
 * instance built and filled on first use. The default set enters through registerNodeLoader() like
 * any later addition, so registering a name again replaces what was there. A name that is not in
 * the table resolves to null, which leaves the decision to the caller.
 */
#include "engine/effects/NodeLoaderLibrary.h"

#include "engine/base/Log.h"
#include "engine/effects/LayerLoader.h"
#include "engine/effects/ParticleSystemLoader.h"
#include "engine/effects/SpriteLoader.h"

namespace engine {

namespace {

RefPtr<NodeLoaderLibrary>& sharedSlot() {
    static RefPtr<NodeLoaderLibrary> shared;
    return shared;
}

}  // namespace

NodeLoaderLibrary* NodeLoaderLibrary::library() {
    return createAutoreleased<NodeLoaderLibrary>();
}

NodeLoaderLibrary* NodeLoaderLibrary::newDefaultNodeLoaderLibrary() {
    NodeLoaderLibrary* lib = library();
    lib->registerDefaultNodeLoaders();
    return lib;
}

NodeLoaderLibrary* NodeLoaderLibrary::sharedNodeLoaderLibrary() {
    RefPtr<NodeLoaderLibrary>& shared = sharedSlot();
    if (!shared) {
        // Owned by the slot alone, not by the pool.
        shared = new NodeLoaderLibrary();
        shared->release();
        shared->registerDefaultNodeLoaders();
    }
    return shared.get();
}

// Only the slot's reference goes: code that retained the library keeps a working one, while the
// next shared call builds a new one holding just the defaults.
void NodeLoaderLibrary::purgeSharedNodeLoaderLibrary() {
    sharedSlot().reset();
}

void NodeLoaderLibrary::registerDefaultNodeLoaders() {
    // Four loaders serve eight names: both spellings of a class share one instance, so state kept
    // in a loader would be shared between them too. Replacing one spelling later leaves the other
    // on the old loader.
    NodeLoader* node = NodeLoader::loader();
    NodeLoader* layer = LayerLoader::loader();
    NodeLoader* sprite = SpriteLoader::loader();
    NodeLoader* particles = ParticleSystemLoader::loader();
    registerNodeLoader("Node", node);
    registerNodeLoader("CCNode", node);
    registerNodeLoader("Layer", layer);
    registerNodeLoader("CCLayer", layer);
    registerNodeLoader("Sprite", sprite);
    registerNodeLoader("CCSprite", sprite);
    registerNodeLoader("ParticleSystem", particles);
    registerNodeLoader("CCParticleSystemQuad", particles);
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    ENGINE_ASSERT(loader != nullptr, "registerNodeLoader without a loader");
    // Stops a null from being stored, where it would look the same as an unknown name on lookup
    // yet still occupy an entry.
    if (!loader) return;
    loaders_[className] = loader;
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) {
    loaders_.erase(className);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    auto it = loaders_.find(className);
    return it == loaders_.end() ? nullptr : it->second.get();
}

}  // namespace engine
