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
    if (props.has("x") || props.has("y"))
        node->setPosition(props.getFloat("x", node->getPositionX()),
                          props.getFloat("y", node->getPositionY()));
    if (props.has("scaleX")) node->setScaleX(props.getFloat("scaleX", node->getScaleX()));
    if (props.has("scaleY")) node->setScaleY(props.getFloat("scaleY", node->getScaleY()));
    if (props.has("rotation")) node->setRotation(props.getFloat("rotation", node->getRotation()));
    if (props.has("visible")) node->setVisible(props.getBool("visible", node->isVisible()));
    if (props.has("opacity")) {
        int opacity = props.getInt("opacity", node->getOpacity());
        node->setOpacity(uint8_t(std::clamp(opacity, 0, 255)));
    }
    if (props.has("zOrder")) node->setZOrder(props.getInt("zOrder", node->getZOrder()));
}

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
    named_.clear();
    if (!FileUtils::isSafeAssetPath(path)) {
        FileUtils::shared().fullPathFor(path);  // writes the refusal line
        return nullptr;
    }
    std::optional<std::string> text = FileUtils::shared().readText(path);
    if (!text) {
        log("missing asset: %s", path.c_str());
        return nullptr;
    }
    return readEffectString(*text, path, owner);
}

Node* EffectReader::readEffectString(const std::string& text, const std::string& source, Ref* owner) {
    named_.clear();
    nlohmann::json doc =
        nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (doc.is_discarded()) {
        log("effect file %s is damaged (not JSON), nothing loaded", source.c_str());
        return nullptr;
    }
    if (!doc.is_object()) {
        log("effect file %s is damaged (root is not a node object), nothing loaded", source.c_str());
        return nullptr;
    }
    return readNode(doc, nullptr, source, dynamic_cast<MemberAssigner*>(owner), 0);
}

Node* EffectReader::readNode(const nlohmann::json& object, Node* parent, const std::string& source,
                             MemberAssigner* assigner, int depth) {
    const std::string where = describe(object, source);
    if (depth > kMaxDepth) {
        log("effect file %s: nodes nested deeper than %d, subtree skipped", where.c_str(), kMaxDepth);
        return nullptr;
    }
    auto cls = object.find("class");
    if (cls == object.end() || !cls->is_string()) {
        log("effect file %s: node without a \"class\", skipped", where.c_str());
        return nullptr;
    }
    const std::string className = cls->get<std::string>();
    NodeLoader* loader = library_->getLoader(className);
    if (!loader) {
        log("effect file %s: unknown node class \"%s\", skipped", where.c_str(), className.c_str());
        return nullptr;
    }
    Node* node = loader->createNode(parent);
    if (!node) {
        log("effect file %s: the loader of class \"%s\" made no node, skipped", where.c_str(),
            className.c_str());
        return nullptr;
    }

    NodeProperties props(object, where);
    applyCommonProperties(node, props);
    loader->onLoadProperties(node, props);
    if (!node->getName().empty()) {
        named_.try_emplace(node->getName(), node);
        if (assigner) assigner->assignMember(node->getName(), node);
    }

    auto children = object.find("children");
    if (children != object.end()) {
        if (!children->is_array()) {
            log("effect file %s: \"children\" is not a list, ignored", where.c_str());
        } else {
            for (const nlohmann::json& childObject : *children) {
                if (!childObject.is_object()) {
                    log("effect file %s: a child is not a node object, skipped", where.c_str());
                    continue;
                }
                if (Node* child = readNode(childObject, node, source, assigner, depth + 1))
                    node->addChild(child, child->getZOrder());
            }
        }
    }
    return node;
}

Node* EffectReader::getNodeByName(const std::string& name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second.get();
}

}  // namespace engine
