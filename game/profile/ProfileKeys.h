#pragma once
// The persistent profile keys: every key the game stores, with its default and, for the three
// keys that are checked at start, its repair rule. Nothing else in the game spells a key.
#include <optional>
#include <string>

// A stored integer and the value a missing key yields.
struct ProfileKey {
    const char* name;
    int defaultValue;
};

// A stored boolean and the value a missing key yields.
struct ProfileFlag {
    const char* name;
    bool defaultValue;
};

// A key that carries a plane or unit number as one decimal digit: prefix + n + suffix.
struct NumberedKey {
    const char* prefix;
    const char* suffix;
    int defaultValue;
    std::string name(int n) const { return prefix + std::to_string(n) + suffix; }
};

// Repair of an out-of-range stored value at start: below low (or above high) the value in
// memory becomes useLow (useHigh) and, when given, storeLow (storeHigh) is written back.
struct RepairRule {
    int low;
    int useLow;
    std::optional<int> storeLow;
    std::optional<int> high;
    int useHigh;
    std::optional<int> storeHigh;
};

// A stored value that must lie in low..high to mean anything (a plane number, a level). A
// damaged or edited profile's value outside it reads as `outside` when given, else as the
// nearest bound; that value is stored back and one log line names the key.
struct ValueRange {
    int low;
    int high;
    std::optional<int> outside = std::nullopt;
};

namespace ProfileKeys {

inline constexpr ProfileKey kLife{"life", -1};  // -1 = never stored (first run)
inline constexpr ProfileKey kBomb{"bomb", 3};
inline constexpr ProfileKey kSpeed{"Speed", 1};
inline constexpr ProfileKey kTopScore{"TopSceol", 0};
inline constexpr ProfileKey kCoins{"gl_xx", 0};
inline constexpr ProfileKey kPlaneType{"planeType", 1};
inline constexpr ProfileKey kSupportUnitType{"shmoType", 0};
inline constexpr ProfileKey kLevelsCleared{"nowlevel", 0};
inline constexpr ProfileKey kPlaneLevelShown{"gl_shipNowLevel", 1};
inline constexpr ProfileKey kMini{"mini", 0};
inline constexpr ProfileFlag kLifeRefillPending{"GameStatr", true};

inline constexpr NumberedKey kPlaneUnlocked{"pay", "", 0};  // planes 2 and 4
inline constexpr NumberedKey kPlaneLevel{"per", "_nowLv", 1};
inline constexpr NumberedKey kPlaneBloodLevel{"per", "_m_blood_level", 0};
inline constexpr NumberedKey kPlaneBombLevel{"per", "_m_jinshu_level", 0};
inline constexpr NumberedKey kSupportUnitOwned{"shmo", "", 0};  // units 1, 2 and 4
inline constexpr NumberedKey kSupportUnitLevel{"shmo", "_nowLv", 1};
inline constexpr NumberedKey kSupportUnitInBattle{"shimogameper", "", 0};

// First run (below 0) stores 5; above 100 stores 100 but starts with 10.
inline constexpr RepairRule kLifeRepair{0, 5, 5, 100, 10, 100};
inline constexpr RepairRule kBombRepair{0, 3, 3, std::nullopt, 0, std::nullopt};
inline constexpr RepairRule kMiniRepair{0, 0, 0, 1, 1, std::nullopt};
inline constexpr ValueRange kPlaneTypeRange{1, 4, 1};  // a plane that does not exist: plane 1

// Current stored value of a key, its default when missing.
int read(const ProfileKey& key);
int read(const NumberedKey& key, int n);
bool read(const ProfileFlag& flag);
void write(const ProfileKey& key, int value);
void write(const NumberedKey& key, int n, int value);
void write(const ProfileFlag& flag, bool value);
// Reads the key and applies the repair rule, writing back where the rule says.
int readRepaired(const ProfileKey& key, const RepairRule& rule);
// Reads the key through its valid range (see ValueRange).
int readInRange(const ProfileKey& key, const ValueRange& range);
int readInRange(const NumberedKey& key, int n, const ValueRange& range);

}  // namespace ProfileKeys
