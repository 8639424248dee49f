#pragma once
// Reads an effect file (".ccbi": a JSON node tree, see README.md) into a node tree.
//
// Each node is made by the loader registered under its "class" in the reader's library; the
// common keys are applied, the loader reads its own keys and the children follow in file
// order. A node whose class is unknown (or whose loader makes nothing) is skipped with its
// subtree and one log line; the rest loads. A missing, refused or damaged file, or a root that
// cannot be made, gives one log line and null. Nodes nested deeper than 64 are skipped.
// With a problem sink set, these lines (and the asset paths the nodes name) go to the sink
// instead of the log.
//
//     LoaderRegistry* lib = LoaderRegistry::shared();
//     lib->registerLoader("MainMenuScene", MainMenuSceneLoad::loader());
//     EffectReader reader(lib);
//     if (Node* fx = reader.readEffectFile("particle/wsparticle_hitred.ccbi", this))
//         addChild(fx);
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/effects/LoaderRegistry.h"
#include "engine/effects/ProblemSink.h"

namespace engine {

class Node;

// An owner passed to the reader that implements this receives every named node of the tree,
// root first, in file order.
class MemberAssigner {
  public:
    virtual void assignMember(const std::string& name, Node* node) = 0;

  protected:
    ~MemberAssigner() = default;
};

class EffectReader {
  public:
    // Retains library; null reads with the shared library.
    explicit EffectReader(LoaderRegistry* library = nullptr);

    // path is relative to the asset root. Returns the root, autoreleased, or null.
    Node* readEffectFile(const std::string& path, Ref* owner = nullptr);
    // The same from text already in memory; source names it in log lines.
    Node* readEffectString(const std::string& text, const std::string& source, Ref* owner = nullptr);

    // The first node of the last tree read that carries name (null when none). The reader
    // holds these nodes until the next read or its destruction.
    Node* getNodeByName(const std::string& name) const;
    LoaderRegistry* getNodeLoaderLibrary() const { return library_.get(); }
    // Not owned; null (the default) logs.
    void setProblemSink(ProblemSink* sink) { sink_ = sink; }

  private:
    Node* readNode(const nlohmann::json& object, Node* parent, const std::string& source,
                   MemberAssigner* assigner, int depth);

    void report(const std::string& where, const std::string& what) const {
        ProblemSink::report(sink_, where, what);
    }

    RefPtr<LoaderRegistry> library_;
    std::unordered_map<std::string, RefPtr<Node>> named_;
    ProblemSink* sink_ = nullptr;
};

}  // namespace engine
