/*
 * Default behaviour for derived loaders: a plain node and no extra keys.
 */
#include "engine/effects/NodeLoader.h"

#include "engine/scene/Node.h"

namespace engine {

Node* NodeLoader::createNode(Node*) {
    return Node::create();
}

void NodeLoader::onLoadProperties(Node*, const NodeProperties&) {}

}  // namespace engine
