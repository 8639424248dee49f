/*
 * Reads and writes the profile through the shared key-value store, turning key descriptions into
 * names and defaults. Plain reads return what is stored; the repairing reads build on them, check
 * the value and may write a correction back before returning.
 */
#include "game/profile/ProfileKeys.h"

#include "engine/base/Log.h"
#include "engine/io/KeyValueStore.h"

namespace ProfileKeys {
namespace {

engine::KeyValueStore& store() {
    return engine::KeyValueStore::shared();
}

int inRange(const std::string& name, int value, const ValueRange& range) {
    if (value >= range.low && value <= range.high) return value;
    // A given outside value wins over both bounds: plane 9 in 1..4 becomes 1 here, but would
    // become 4 without it.
    const int repaired = range.outside ? *range.outside : value < range.low ? range.low : range.high;
    engine::log("profile key %s holds %d, outside %d..%d: using %d", name.c_str(), value, range.low,
                range.high, repaired);
    // Stored at once, so the next read finds a valid value and logs nothing.
    store().setIntegerForKey(name, repaired);
    return repaired;
}

}  // namespace

int read(const ProfileKey& key) {
    return store().getIntegerForKey(key.name, key.defaultValue);
}

int read(const NumberedKey& key, int n) {
    return store().getIntegerForKey(key.name(n), key.defaultValue);
}

bool read(const ProfileFlag& flag) {
    return store().getBoolForKey(flag.name, flag.defaultValue);
}

void write(const ProfileKey& key, int value) {
    store().setIntegerForKey(key.name, value);
}

void write(const NumberedKey& key, int n, int value) {
    store().setIntegerForKey(key.name(n), value);
}

void write(const ProfileFlag& flag, bool value) {
    store().setBoolForKey(flag.name, value);
}

int readRepaired(const ProfileKey& key, const RepairRule& rule) {
    const int v = read(key);
    if (v < rule.low) {
        if (rule.storeLow) write(key, *rule.storeLow);
        return rule.useLow;
    }
    // Memory and store may part here: a mini of 3 is used as 1 while the store keeps 3, because
    // its rule has no storeHigh.
    if (rule.high && v > *rule.high) {
        if (rule.storeHigh) write(key, *rule.storeHigh);
        return rule.useHigh;
    }
    return v;
}

int readInRange(const ProfileKey& key, const ValueRange& range) {
    return inRange(key.name, read(key), range);
}

int readInRange(const NumberedKey& key, int n, const ValueRange& range) {
    return inRange(key.name(n), read(key, n), range);
}

}  // namespace ProfileKeys
