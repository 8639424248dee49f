/*
 * Answers touch questions by walking the parent links up from a node and by taking the world point
 * into the node's own space.
 */
#include "engine/ui/TouchHitTest.h"

#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

bool isVisibleInTree(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node != nullptr;
}

bool isInsideClippingAncestors(const Node* node, const Vec2& worldPoint) {
    // Starts at the parent, so a scroll view is not clipped by its own rectangle.
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (auto* view = dynamic_cast<const ScrollView*>(n)) {
            if (!view->getViewRectInWorld().containsPoint(worldPoint)) return false;
        }
    }
    return true;
}

bool containsWorldPoint(const Node* node, const Vec2& worldPoint) {
    const Size& s = node->getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(node->convertToNodeSpace(worldPoint));
}

bool isTouchableAt(const Node* node, const Vec2& worldPoint) {
    // Visibility comes first because it is false for null, which containsWorldPoint would
    // dereference.
    return isVisibleInTree(node) && containsWorldPoint(node, worldPoint) &&
           isInsideClippingAncestors(node, worldPoint);
}

}  // namespace engine::ui
