#pragma once
// One row of a TableView. The data source fills it with nodes; the table sets its index and
// position. Cells that scroll out of view are taken off the table and queued for reuse, with
// their children kept: a data source that reuses one empties or refills it.
#include <climits>

#include "engine/scene/Node.h"

namespace engine {

class TableViewCell : public Node {
  public:
    static constexpr unsigned kInvalidIndex = UINT_MAX;

    ENGINE_STATIC_CREATE(TableViewCell)
    bool init() override;

    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    // Forgets the index (the table does this when it queues the cell).
    void reset() { idx_ = kInvalidIndex; }

  private:
    unsigned idx_ = kInvalidIndex;
};

}  // namespace engine
