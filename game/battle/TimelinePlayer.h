#pragma once
// Holder of the level timeline being flown: the spawn list selected by name from the content
// tables, and the entries of the last wave tick asked for. It shows nothing; the battle layer
// keeps it as a child so it lives as long as the battle.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "game/content/LevelTimeline.h"
#include "game/content/SpawnEntry.h"

class TimelinePlayer : public engine::Layer {
  public:
    ENGINE_STATIC_CREATE(TimelinePlayer)
    bool init() override;

    // Selects the spawn list named `name` exactly; with several of that name the last wins,
    // with none the selection stays as it was.
    void selectTimeline(std::string name);
    // Fills tickEntries with the entries of `tick`, in file order.
    void collectTickEntries(int tick);

    // The selected spawn list: its name, its data key and its entries (shared with the content
    // tables). Empty until a name matches.
    engine::RefPtr<LevelTimeline> timeline;
    // The entries of the last tick asked for; the content tables own them, the timeline holds
    // them too.
    std::vector<SpawnEntry*> tickEntries;
};
