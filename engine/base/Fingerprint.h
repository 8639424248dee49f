#pragma once
// A 64-bit FNV-1a fingerprint over bytes: cheap, stable across runs and builds, for telling
// whether two states or two file sets are the same (not for security).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

class Fingerprint {
  public:
    void addBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= kPrime;
        }
    }
    // The value's bytes as they lie in memory (plain values only).
    template <typename T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        addBytes(bytes, sizeof(T));
    }
    uint64_t value() const { return hash_; }
    // Sixteen lowercase hex digits.
    static std::string hex(uint64_t value) {
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value));
        return buf;
    }

  private:
    static constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace engine
