/*
 * Builds a tree of scene nodes from a JSON description. A file is read as text, parsed, and handed
 * to readNode(), which picks a loader by class name, sets properties and recurses into the
 * children. Damage to the document as a whole yields null, while a bad child is reported and
 * skipped so that its siblings still load. Named nodes are collected along the way for
 * getNodeByName(), and each new read discards the previous names.
 */
#include "engine/effects/EffectReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/effects/NodeProperties.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Deeper trees are not effects but damage (or an attack on the recursion).
constexpr int kMaxDepth = 64;

// Applies the keys every class shares. Absent keys leave the node's own defaults.
void applyCommonProperties(Node* node, const NodeProperties& props) {
    if (props.has("name")) node->setName(props.getString("name", ""));
    // Either coordinate may be given alone; the other keeps the node's current value.
    if (props.has("x") || props.has("y"))
        node->setPosition(props.getFloat("x", node->getPositionX()),
                          props.getFloat("y", node->getPositionY()));
    if (props.has("scaleX")) node->setScaleX(props.getFloat("scaleX", node->getScaleX()));
    if (props.has("scaleY")) node->setScaleY(props.getFloat("scaleY", node->getScaleY()));
    if (props.has("rotation")) node->setRotation(props.getFloat("rotation", node->getRotation()));
    if (props.has("visible")) node->setVisible(props.getBool("visible", node->isVisible()));
    if (props.has("opacity")) {
        int opacity = props.getInt("opacity", node->getOpacity());
        // Clamped before narrowing, because a plain cast to eight bits would turn 300 into 44
        // instead of 255.
        node->setOpacity(uint8_t(std::clamp(opacity, 0, 255)));
    }
    if (props.has("zOrder")) node->setZOrder(props.getInt("zOrder", node->getZOrder()));
}

// Builds the place named in reports: the source, plus the node's name when it has one as a string.
std::string describe(const nlohmann::json& object, const std::string& source) {
    std::string where = source;
    auto it = object.find("name");
    if (it != object.end() && it->is_string()) where += ", node \"" + it->get<std::string>() + "\"";
    return where;
}

}  // namespace

EffectReader::EffectReader(LoaderRegistry* library)
    : library_(library ? library : LoaderRegistry::shared()) {}

Node* EffectReader::readEffectFile(const std::string& path, Ref* owner) {
    // Cleared before any check, so after a failed read no names from an earlier effect remain.
    named_.clear();
    if (!FileUtils::isSafeAssetPath(path)) {
        if (sink_)
            sink_->problemFound(FileUtils::printableText(path),
                                "refused: not a path inside the asset folder");
        else
            FileUtils::shared().fullPathFor(path);  // writes the refusal line
        return nullptr;
    }
    std::optional<std::string> text = FileUtils::shared().readText(path);
    if (!text) {
        if (sink_)
            sink_->problemFound(path, "missing");
        else
            log("missing asset: %s", path.c_str());
        return nullptr;
    }
    return readEffectString(*text, path, owner);
}

Node* EffectReader::readEffectString(const std::string& text, const std::string& source, Ref* owner) {
    named_.clear();
    // Without exceptions, a syntax error comes back as a discarded value, tested next. Comments in
    // the text are accepted.
    nlohmann::json doc =
        nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (doc.is_discarded()) {
        report(source, "damaged (not JSON), nothing loaded");
        return nullptr;
    }
    // Valid JSON such as a list or a number gets this far but cannot describe a node.
    if (!doc.is_object()) {
        report(source, "damaged (root is not a node object), nothing loaded");
        return nullptr;
    }
    // The cast gives null when there is no owner or it does not take members; nodes are then
    // recorded by name alone.
    return readNode(doc, nullptr, source, dynamic_cast<MemberAssigner*>(owner), 0);
}

Node* EffectReader::readNode(const nlohmann::json& object, Node* parent, const std::string& source,
                             MemberAssigner* assigner, int depth) {
    const std::string where = describe(object, source);
    // The root has depth 0, so depths 0 to 64 load and a node at 65 is dropped with everything
    // below it.
    if (depth > kMaxDepth) {
        report(where, "nodes nested deeper than " + std::to_string(kMaxDepth) + ", subtree skipped");
        return nullptr;
    }
    auto cls = object.find("class");
    if (cls == object.end() || !cls->is_string()) {
        report(where, "node without a \"class\", skipped");
        return nullptr;
    }
    const std::string className = cls->get<std::string>();
    NodeLoader* loader = library_->getLoader(className);
    if (!loader) {
        report(where, "unknown node class \"" + className + "\", skipped");
        return nullptr;
    }
    // The parent is passed for the loader's use; attaching happens later, in the caller's loop.
    Node* node = loader->createNode(parent);
    if (!node) {
        report(where, "the loader of class \"" + className + "\" made no node, skipped");
        return nullptr;
    }

    NodeProperties props(object, where, sink_);
    // Shared keys go first, so the class loader sees them applied and has the last word.
    applyCommonProperties(node, props);
    loader->onLoadProperties(node, props);
    if (!node->getName().empty()) {
        // try_emplace keeps the first node of a duplicated name, and parents come before their
        // children. The assigner, in contrast, is called for every named node.
        named_.try_emplace(node->getName(), node);
        if (assigner) assigner->assignMember(node->getName(), node);
    }

    auto children = object.find("children");
    if (children != object.end()) {
        if (!children->is_array()) {
            report(where, "\"children\" is not a list, ignored");
        } else {
            for (const nlohmann::json& childObject : *children) {
                if (!childObject.is_object()) {
                    report(where, "a child is not a node object, skipped");
                    continue;
                }
                // The child returns with its whole subtree built and its zOrder already read, so
                // it is added at its final order. A null child has been reported inside the call.
                if (Node* child = readNode(childObject, node, source, assigner, depth + 1))
                    node->addChild(child, child->getZOrder());
            }
        }
    }
    return node;
}

// Finds names from the latest read; null when the name is unknown.
Node* EffectReader::getNodeByName(const std::string& name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second.get();
}

}  // namespace engine
