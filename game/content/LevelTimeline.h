#pragma once
// One level file: its name and its spawn entries in file order.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/content/SpawnEntry.h"

class LevelTimeline : public engine::Ref {
  public:
    static constexpr const char* kDataKey = "Instancesn001";

    static LevelTimeline* create(const std::string& name);
    bool init(const std::string& levelName);

    std::string name;                                 // "1" ... "10", "c2" ... "c11"
    std::string dataKey = kDataKey;                   // dictionary key of the entry array
    std::vector<engine::RefPtr<SpawnEntry>> entries;  // spawn entries in file order
};
