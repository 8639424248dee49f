#pragma once
// Builds the node of one effect-file class. The reader asks the loader registered under a
// node's "class" for a new node, applies the common keys (position, scale, rotation, ...) and
// then lets the loader read the keys of its own class.
//
// This base loader makes plain nodes (class "Node"). Loaders are reference counted: the
// library retains what is registered in it.
#include "engine/base/Ref.h"

namespace engine {

class Node;
class NodeProperties;

class NodeLoader : public Ref {
  public:
    static NodeLoader* loader() { return createAutoreleased<NodeLoader>(); }
    virtual bool init() { return true; }

    // A new autoreleased node; parent is the node it will join (null for the root). Null skips
    // the node and its subtree.
    virtual Node* createNode(Node* parent);
    // Reads the keys of this loader's class into node (nothing for plain nodes).
    virtual void onLoadProperties(Node* node, const NodeProperties& properties);
};

}  // namespace engine
