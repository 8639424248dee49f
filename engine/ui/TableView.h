#pragma once
// A scrolling list of equal rows supplied by a TableViewDataSource. Vertical by default, filled
// top-down (row 0 at the top); horizontal tables run left to right. Only the rows inside the
// view exist as cells in the container; rows that scroll out are queued and handed back by
// dequeueCell() for reuse. reloadData() asks the data source again for the row count and size
// and rebuilds the visible rows, keeping the content offset (moved back within range when
// the list got shorter). A new table shows its first row (its top, vertically).
//
// The data source and the delegate are not owned; they must outlive the table.
#include <deque>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {

enum class TableFillOrder { TopDown, BottomUp };

class TableView : public ScrollView {
  public:
    // Builds the rows in view at once.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the view's scroll delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    // Reloads when the order changes while rows are shown.
    void setVerticalFillOrder(TableFillOrder order);
    TableFillOrder getVerticalFillOrder() const { return fillOrder_; }

    void reloadData();
    // A queued cell (autoreleased for the caller to fill), or null when none is queued.
    TableViewCell* dequeueCell();
    // The cell shown for row idx, or null when that row is out of view.
    TableViewCell* cellAtIndex(unsigned idx) const;
    unsigned numberOfCells() const { return cellCount_; }
    // Cells in view, ordered by index.
    std::vector<TableViewCell*> visibleCells() const;
    std::size_t queuedCellCount() const { return freed_.size(); }

    void touchEnded(Touch* touch) override;

  protected:
    void onScrolled() override;

  private:
    bool isVertical() const { return getDirection() != ScrollViewDirection::Horizontal; }
    void updateContentSize();
    // Where row idx sits in the container.
    Vec2 cellPosition(unsigned idx) const;
    // The row at a point of the container, or -1.
    long rowAt(const Vec2& containerPoint) const;
    void recycle(TableViewCell* cell);
    void recycleAll();
    void layoutVisibleRows();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    TableFillOrder fillOrder_ = TableFillOrder::TopDown;
    unsigned cellCount_ = 0;
    Size cellSize_;
    bool laidOut_ = false;
    bool layingOut_ = false;
    std::vector<RefPtr<TableViewCell>> used_;  // by ascending index
    std::deque<RefPtr<TableViewCell>> freed_;
};

}  // namespace engine
