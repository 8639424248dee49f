/*
 * Implements a tagged value whose type tag decides which storage field counts. Scalar conversions
 * switch on the tag and fall back to the caller's default for null and containers, while lookups
 * that miss give one shared null value, so chained indexing needs no checks. Dictionaries live in
 * a vector that keeps insertion order, with a hash index of positions added once they are large;
 * set and erase keep the two in step.
 */
#include "engine/io/Value.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/base/RealText.h"

namespace engine {

// One constant serves every miss, so the returned reference stays valid whatever happens to the
// container that was asked.
const Value& Value::null() {
    static const Value kNull;
    return kNull;
}

bool Value::asBool(bool def) const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer:
            return int_ != 0;
        case Type::Real:
            return real_ != 0;
        case Type::String:
            if (str_ == "true" || str_ == "TRUE" || str_ == "yes" || str_ == "YES") return true;
            // These four spellings count as true; other text goes by its leading number, so "2" is
            // true and "no" is false.
            return std::atoi(str_.c_str()) != 0;
        default:
            return def;
    }
}

int64_t Value::asInt64(int64_t def) const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer:
            return int_;
        case Type::Real:
            if (!(real_ == real_)) return 0;  // NaN
            // Converting a double outside the int64_t range is undefined, so the limits sit
            // slightly inside it (the maximum is about 9.22e18).
            if (real_ >= 9.2e18) return INT64_MAX;
            if (real_ <= -9.2e18) return INT64_MIN;
            return static_cast<int64_t>(real_);
        case Type::String:
            return std::strtoll(str_.c_str(), nullptr, 10);
        default:
            return def;
    }
}

int Value::asInt(int def) const {
    if (type_ == Type::String) return std::atoi(str_.c_str());
    // Clamps instead of wrapping: 3000000000 gives 2147483647.
    int64_t v = asInt64(def);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double Value::asDouble(double def) const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer:
            return static_cast<double>(int_);
        case Type::Real:
            return real_;
        case Type::String:
            return std::atof(str_.c_str());
        default:
            return def;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool:
            return int_ ? "true" : "false";
        case Type::Integer:
            return std::to_string(int_);
        case Type::Real:
            return shortestRealText(real_);
        case Type::String:
            return str_;
        default:
            return {};
    }
}

std::size_t Value::size() const {
    if (type_ == Type::Array) return array_.size();
    if (type_ == Type::Dict) return dict_.size();
    return 0;
}

const Value& Value::at(std::size_t i) const {
    if (type_ != Type::Array || i >= array_.size()) return null();
    return array_[i];
}

void Value::push_back(Value v) {
    if (type_ == Type::Null) type_ = Type::Array;
    if (type_ == Type::Array) array_.push_back(std::move(v));
}

const Value* Value::find(const std::string& key) const {
    if (type_ != Type::Dict) return nullptr;
    // A non-empty index covers every entry, so a miss there is final; an empty one means a
    // dictionary small enough to scan.
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &dict_[it->second].second;
    }
    for (const auto& e : dict_)
        if (e.first == key) return &e.second;
    return nullptr;
}

void Value::rebuildIndex() {
    index_.clear();
    // Below kIndexedFrom the index stays empty, which sends find back to scanning.
    if (dict_.size() < kIndexedFrom) return;
    index_.reserve(dict_.size());
    for (std::size_t i = 0; i < dict_.size(); ++i) index_.emplace(dict_[i].first, i);
}

Value* Value::find(const std::string& key) {
    return const_cast<Value*>(static_cast<const Value*>(this)->find(key));
}

const Value& Value::get(const std::string& key) const {
    const Value* v = find(key);
    return v ? *v : null();
}

void Value::set(const std::string& key, Value v) {
    if (type_ == Type::Null) type_ = Type::Dict;
    if (type_ != Type::Dict) return;
    // Replacing in place keeps the key's position in the order.
    if (Value* existing = find(key)) {
        *existing = std::move(v);
        return;
    }
    // Growing the vector may move its entries, so pointers and references obtained earlier from
    // find or get must not be used afterwards.
    dict_.emplace_back(key, std::move(v));
    if (!index_.empty())
        index_.emplace(key, dict_.size() - 1);
    else if (dict_.size() >= kIndexedFrom)
        rebuildIndex();
}

bool Value::erase(const std::string& key) {
    if (type_ != Type::Dict) return false;
    for (auto it = dict_.begin(); it != dict_.end(); ++it) {
        if (it->first == key) {
            dict_.erase(it);
            // Entries behind the erased one have moved down by one, so all stored positions are
            // renewed; going from 16 entries to 15 drops the index.
            if (!index_.empty()) rebuildIndex();
            return true;
        }
    }
    return false;
}

bool Value::operator==(const Value& o) const {
    // Kinds must match: Bool true and Integer 1 differ although both store 1 in int_.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Bool:
        case Type::Integer:
            return int_ == o.int_;
        case Type::Real:
            return real_ == o.real_;
        case Type::String:
            return str_ == o.str_;
        case Type::Array:
            return array_ == o.array_;
        case Type::Dict:
            // Compares entries in order, so the same keys inserted in another order are unequal.
            return dict_ == o.dict_;
    }
    return false;
}

}  // namespace engine
