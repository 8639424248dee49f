#pragma once
// Supplies the rows of a TableView. Not owned by the table: it must outlive the table.
#include "engine/base/Geometry.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
    // Every row has this size.
    virtual Size cellSizeForTable(TableView* table) = 0;
    // The cell for row idx: table->dequeueCell() or a new TableViewCell::create(), filled.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
};

}  // namespace engine
