#pragma once
// Shared rules for deciding whether a touch reaches a node: the node and all its ancestors
// are visible, the point lies on its content rectangle, and no scroll view above it clips the
// point away.
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace engine::ui {

// True when the node and every ancestor are visible.
bool isVisibleInTree(const Node* node);
// True when worldPoint lies inside the view rectangle of every scroll view above node.
bool isInsideClippingAncestors(const Node* node, const Vec2& worldPoint);
// True when worldPoint, taken into node space, lies on (0, 0)-(content size).
bool containsWorldPoint(const Node* node, const Vec2& worldPoint);
// All three.
bool isTouchableAt(const Node* node, const Vec2& worldPoint);

}  // namespace engine::ui
