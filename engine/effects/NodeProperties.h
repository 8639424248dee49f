#pragma once
// Typed, forgiving access to the keys of one NODE object of an effect file. A key that is
// absent gives the default quietly; a key of the wrong type gives the default and one problem
// line naming the file, the node and the key (to the reader's problem sink, else the log).
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/base/Types.h"
#include "engine/effects/ProblemSink.h"

namespace engine {

class NodeProperties {
  public:
    // where: "FILE, node NAME" for the problem lines; sink (not owned) receives them, null
    // logs them.
    NodeProperties(const nlohmann::json& object, std::string where, ProblemSink* sink = nullptr);

    bool has(const char* key) const;
    float getFloat(const char* key, float def) const;
    int getInt(const char* key, int def) const;
    bool getBool(const char* key, bool def) const;
    std::string getString(const char* key, const std::string& def) const;
    // [r, g, b, a] or [r, g, b] with components 0..1 (alpha 1 when left out).
    RgbaF getColor4F(const char* key, const RgbaF& def) const;
    // A string naming an asset (a texture): read like getString and told to the sink.
    std::string getAssetPath(const char* key, const std::string& def = "") const;
    // A problem of this node: "effect file WHERE: WHAT".
    void report(const std::string& what) const;

    const nlohmann::json& object() const { return object_; }
    const std::string& where() const { return where_; }

  private:
    const nlohmann::json* find(const char* key) const;
    void wrongType(const char* key, const char* expected) const;

    const nlohmann::json& object_;
    std::string where_;
    ProblemSink* sink_;
};

}  // namespace engine
