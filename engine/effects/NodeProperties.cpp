/*
 * Reads typed values out of one JSON object, falling back to the caller's default whenever a value
 * cannot be used. The getters go through find(), which separates an absent key (quiet) from a
 * present one of the wrong kind, reported through wrongType() and report(). Nothing is cached or
 * changed, so keys may be read in any order, but reading a bad key twice reports it twice.
 */
#include "engine/effects/NodeProperties.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace engine {

// The JSON object is kept by reference and must outlive this reader of it; the sink is a plain
// pointer under the same rule.
NodeProperties::NodeProperties(const nlohmann::json& object, std::string where, ProblemSink* sink)
    : object_(object), where_(std::move(where)), sink_(sink) {}

void NodeProperties::report(const std::string& what) const {
    ProblemSink::report(sink_, where_, what);
}

std::string NodeProperties::getAssetPath(const char* key, const std::string& def) const {
    const nlohmann::json* v = find(key);
    std::string path = getString(key, def);
    // Only a path that came from the file is announced: a default, an empty string or a value of
    // the wrong type is not.
    if (v && v->is_string() && !path.empty() && sink_) sink_->assetNamed(path, where_);
    return path;
}

const nlohmann::json* NodeProperties::find(const char* key) const {
    // Anything but an object acts as if it had no keys, so every getter returns its default
    // without a problem line.
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

void NodeProperties::wrongType(const char* key, const char* expected) const {
    report(std::string("\"") + key + "\" is not " + expected + ", default used");
}

// A key whose value is JSON null counts as present, so the typed getters report it instead of
// quietly using the default.
bool NodeProperties::has(const char* key) const {
    return find(key) != nullptr;
}

float NodeProperties::getFloat(const char* key, float def) const {
    const nlohmann::json* v = find(key);
    if (!v) return def;
    // Beyond the float range the conversion would be undefined.
    if (!v->is_number() || !(std::fabs(v->get<double>()) <= FLT_MAX)) {
        wrongType(key, "a number");
        return def;
    }
    return v->get<float>();
}

int NodeProperties::getInt(const char* key, int def) const {
    const nlohmann::json* v = find(key);
    if (!v) return def;
    if (v->is_number_integer()) {
        long long n = v->get<long long>();
        // An integer out of range, such as 3000000000, falls through to the problem line below.
        if (n >= INT32_MIN && n <= INT32_MAX) return int(n);
    } else if (v->is_number_float()) {
        double d = v->get<double>();
        // The range is tested before the cast because converting an out-of-range double to int is
        // undefined. Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
        if (std::isfinite(d) && d >= INT32_MIN && d <= INT32_MAX) return int(d);
    }
    wrongType(key, "an integer");
    return def;
}

bool NodeProperties::getBool(const char* key, bool def) const {
    const nlohmann::json* v = find(key);
    if (!v) return def;
    if (!v->is_boolean()) {
        wrongType(key, "true or false");
        return def;
    }
    return v->get<bool>();
}

std::string NodeProperties::getString(const char* key, const std::string& def) const {
    const nlohmann::json* v = find(key);
    if (!v) return def;
    if (!v->is_string()) {
        wrongType(key, "a string");
        return def;
    }
    return v->get<std::string>();
}

RgbaF NodeProperties::getColor4F(const char* key, const RgbaF& def) const {
    const nlohmann::json* v = find(key);
    if (!v) return def;
    bool ok = v->is_array() && (v->size() == 3 || v->size() == 4);
    // Alpha starts at 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1). One bad component rejects the
    // whole colour, never a part of it.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; ok && i < v->size(); ++i) {
        const nlohmann::json& e = (*v)[i];
        ok = e.is_number() && std::isfinite(e.get<double>());
        if (ok) c[i] = e.get<float>();
    }
    if (!ok) {
        wrongType(key, "a colour [r, g, b, a]");
        return def;
    }
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace engine
