#pragma once
// A tree of plain values as read from property lists: null, bool, integer, real, string,
// array and dictionary. Dictionaries keep their keys in insertion (file) order. Small ones are
// scanned; past kIndexedFrom entries a hash index by key keeps lookup and insertion constant
// time, so reading a dictionary of n keys (a hostile profile of 100000) stays linear.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Value {
  public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dict };
    using ArrayType = std::vector<Value>;
    using DictEntry = std::pair<std::string, Value>;
    using DictType = std::vector<DictEntry>;

    Value() = default;
    Value(bool b) : type_(Type::Bool), int_(b ? 1 : 0) {}
    Value(int i) : type_(Type::Integer), int_(i) {}
    Value(int64_t i) : type_(Type::Integer), int_(i) {}
    Value(double d) : type_(Type::Real), real_(d) {}
    Value(std::string s) : type_(Type::String), str_(std::move(s)) {}
    Value(const char* s) : type_(Type::String), str_(s ? s : "") {}
    static Value array() { return Value(Type::Array); }
    static Value dict() { return Value(Type::Dict); }

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isInteger() const { return type_ == Type::Integer; }
    bool isReal() const { return type_ == Type::Real; }
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDict() const { return type_ == Type::Dict; }

    // Scalar conversions. Strings convert like atoi/atof (leading number, 0 when none, and
    // "true"/"yes"/nonzero for bool); containers and null give the default.
    bool asBool(bool def = false) const;
    int asInt(int def = 0) const;  // clamped to the int range
    int64_t asInt64(int64_t def = 0) const;
    double asDouble(double def = 0) const;
    float asFloat(float def = 0) const { return static_cast<float>(asDouble(def)); }
    // Strings as they are; numbers in decimal ("12", "0.5"); bools "true"/"false"; else "".
    std::string asString() const;
    const std::string& stringRef() const { return str_; }  // "" unless a string

    // Arrays and dictionaries: number of elements (0 for scalars).
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // Arrays. at() gives a null value when out of range or not an array.
    const Value& at(std::size_t i) const;
    const Value& operator[](std::size_t i) const { return at(i); }
    const Value& operator[](int i) const { return i < 0 ? null() : at(static_cast<std::size_t>(i)); }
    void push_back(Value v);  // turns a null value into an array
    const ArrayType& arrayItems() const { return array_; }

    // Dictionaries. find() is null when absent; get() gives a null value instead.
    const Value* find(const std::string& key) const;
    Value* find(const std::string& key);
    const Value& get(const std::string& key) const;
    const Value& operator[](const std::string& key) const { return get(key); }
    const Value& operator[](const char* key) const { return get(key); }
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    void set(const std::string& key, Value v);  // replaces or appends; null turns into a dict
    bool erase(const std::string& key);
    const DictType& dictItems() const { return dict_; }

    bool operator==(const Value& o) const;

    static const Value& null();
    static constexpr std::size_t kIndexedFrom = 16;

  private:
    explicit Value(Type t) : type_(t) {}
    void rebuildIndex();
    Type type_ = Type::Null;
    int64_t int_ = 0;  // Integer and Bool
    double real_ = 0;
    std::string str_;
    ArrayType array_;
    DictType dict_;
    std::unordered_map<std::string, std::size_t> index_;  // key -> position in dict_, when large
};

}  // namespace engine
