#pragma once
// Told about taps on the rows of a TableView and about its scrolling. Not owned by the table.
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
  public:
    // A touch began and ended on the cell without dragging the list.
    virtual void cellTouched(TableView* table, TableViewCell* cell) = 0;
};

}  // namespace engine
