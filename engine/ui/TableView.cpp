/*
 * Keeps cells only for the rows in view and reuses the others. reloadData() empties the view, asks
 * for the row count and size, and lays out again; later each offset change arrives through
 * onScrolled() and runs the same layout. layoutVisibleRows() computes the range of visible rows,
 * queues cells outside it, then asks the data source for the missing ones. Cells move between
 * used_, which is sorted by row, and freed_, which dequeueCell() hands out from the front.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Touch.h"
#include "engine/ui/TouchHitTest.h"

namespace engine {

namespace {
// Keeps a row whose edge lies exactly on the view's edge out of view despite rounding.
constexpr float kEdgeSlack = 1e-3f;
}  // namespace

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return createWith<TableView>(&TableView::initWithDataSource, dataSource, viewSize);
}

bool TableView::initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize) {
    if (!initWithViewSize(viewSize, nullptr)) return false;
    // The direction must be set before reloadData(), which chooses the scrolling axis from it.
    setDirection(ScrollViewDirection::Vertical);
    dataSource_ = dataSource;
    reloadData();
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    // The base class gets the pointer for viewScrolled(); tableDelegate_ is kept for
    // cellTouched().
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    if (!used_.empty()) reloadData();
}

void TableView::reloadData() {
    // Old cells go first, because updateContentSize() may move the offset and so lay out rows
    // already. The layout call at the end covers the case where the offset did not change.
    recycleAll();
    updateContentSize();
    layoutVisibleRows();
}

void TableView::updateContentSize() {
    cellCount_ = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    cellSize_ = dataSource_ ? dataSource_->cellSizeForTable(this) : Size();
    if (cellSize_.width < 0 || cellSize_.height < 0) {
        log("table view: negative cell size ignored");
        // A zero size makes the layout build no rows and rowAt() return -1.
        cellSize_ = {};
    }
    const Size& view = getViewSize();
    if (isVertical()) {
        setContainerSize({view.width, cellSize_.height * float(cellCount_)});
    } else {
        setContainerSize({cellSize_.width * float(cellCount_), view.height});
    }
    // Ten rows of 50 in a view 200 high start at y = 200 - 500 = -300, which puts the top of the
    // list at the top of the view.
    if (!laidOut_) {
        laidOut_ = true;
        // Start at the first row: the top of a vertical list, the left end of a horizontal one.
        setContentOffset(isVertical() ? Vec2(0, minContainerOffset().y) : maxContainerOffset());
    } else if (clampOffset(getContentOffset()) != getContentOffset() && !isMoving() && !isDragging()) {
        // Done only at rest: a drag or a glide ends in relocateContainer(), which brings the
        // content back itself.
        setContentOffset(clampOffset(getContentOffset()));
    }
}

Vec2 TableView::cellPosition(unsigned idx) const {
    if (!isVertical()) return {cellSize_.width * float(idx), 0};
    if (fillOrder_ == TableFillOrder::BottomUp) return {0, cellSize_.height * float(idx)};
    // With ten rows of 50, row 0 sits at 450 and row 9 at 0. The subtraction is unsigned, so idx
    // must be below cellCount_ or it wraps around.
    return {0, cellSize_.height * float(cellCount_ - 1 - idx)};
}

long TableView::rowAt(const Vec2& p) const {
    const float along = isVertical() ? p.y : p.x;
    const float extent = isVertical() ? cellSize_.height : cellSize_.width;
    if (extent <= 0 || along < 0 || along > extent * float(cellCount_)) return -1;
    // The far edge counts as part of the last row: 500 / 50 gives 10, limited to 9. Top-down lists
    // then mirror the number, so y = 470 gives 9 and finally row 0.
    long row = std::min(long(cellCount_) - 1, long(std::floor(along / extent)));
    if (isVertical() && fillOrder_ == TableFillOrder::TopDown) row = long(cellCount_) - 1 - row;
    return row;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (const auto& c : used_)
        if (c->getIdx() == idx) return c.get();
    return nullptr;
}

std::vector<TableViewCell*> TableView::visibleCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& c : used_) cells.push_back(c.get());
    return cells;
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = freed_.front();
    freed_.pop_front();
    // The queue's reference is gone and the local one ends on return, so the autoreleased one
    // keeps the cell alive for the caller.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

void TableView::recycle(TableViewCell* cell) {
    // Removal from the parent may drop a reference, so one is held until the cell is in the queue.
    RefPtr<TableViewCell> keep(cell);
    if (cell->getParent()) cell->removeFromParent(true);
    cell->reset();
    freed_.push_back(keep);
}

void TableView::recycleAll() {
    std::vector<RefPtr<TableViewCell>> cells;
    // Emptying used_ first means that a lookup made during the recycling finds no cell that is
    // being taken away.
    cells.swap(used_);
    for (auto& c : cells) recycle(c.get());
}

void TableView::onScrolled() {
    layoutVisibleRows();
}

void TableView::layoutVisibleRows() {
    // A data source that moves the list while building rows must not re-enter.
    if (layingOut_) return;
    layingOut_ = true;

    // An empty range by default: without rows to show, all cells in use are queued and the
    // building loop does not run.
    long first = 0, last = -1;
    const float extent = isVertical() ? cellSize_.height : cellSize_.width;
    if (dataSource_ && cellCount_ > 0 && extent > 0) {
        // The part of the container inside the view, along the list.
        Node* container = getContainer();
        const Vec2 offset = getContentOffset();
        const float scale = isVertical() ? container->getScaleY() : container->getScaleX();
        const float viewExtent = isVertical() ? getViewSize().height : getViewSize().width;
        const float start = isVertical() ? offset.y : offset.x;
        // Dividing by the scale gives the container's own units. At offset -300 with a view of 200
        // and scale 1, this is 300 to 500; for a top-down list of 500 it becomes 0 to 200, so rows
        // 0 to 3 are shown.
        float lo = -start / scale, hi = (viewExtent - start) / scale;
        if (isVertical() && fillOrder_ == TableFillOrder::TopDown) {
            // Count from the top instead.
            const float total = extent * float(cellCount_);
            const float top = total - hi;
            hi = total - lo;
            lo = top;
        }
        // The slack is a thousandth of a row, so a row showing less than that at either edge is
        // left out.
        first = std::max(0L, long(std::floor(lo / extent + kEdgeSlack)));
        last = std::min(long(cellCount_) - 1, long(std::ceil(hi / extent - kEdgeSlack)) - 1);
    }

    // Queue the rows that left the view.
    for (std::size_t i = 0; i < used_.size();) {
        const long idx = long(used_[i]->getIdx());
        if (idx < first || idx > last) {
            // This reference keeps the cell alive once it is erased from used_. The index stays
            // put because the next cell moves into the gap. Queuing before building lets the data
            // source reuse these cells in the same pass.
            RefPtr<TableViewCell> cell = used_[i];
            used_.erase(used_.begin() + long(i));
            recycle(cell.get());
        } else {
            ++i;
        }
    }

    for (long idx = first; idx <= last; ++idx) {
        if (cellAtIndex(unsigned(idx))) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, unsigned(idx));
        // The row stays blank and is asked for again at the next layout.
        if (!cell) continue;
        // One node cannot stand in two places, so the row that already has the cell keeps it.
        if (std::any_of(used_.begin(), used_.end(), [&](const auto& c) { return c.get() == cell; })) {
            log("table view: data source returned the same cell for two rows");
            continue;
        }
        RefPtr<TableViewCell> keep(cell);
        // The data source may return a cell that is still queued. It must leave the queue, or
        // dequeueCell() could hand it out while it is on show.
        freed_.erase(
            std::remove_if(freed_.begin(), freed_.end(), [&](const auto& c) { return c.get() == cell; }),
            freed_.end());
        cell->setIdx(unsigned(idx));
        cell->setPosition(cellPosition(unsigned(idx)));
        if (cell->getParent() != getContainer()) {
            // A cell the data source had placed under another node is moved over to the container.
            if (cell->getParent()) cell->removeFromParent(false);
            getContainer()->addChild(cell);
        }
        // Scrolling back adds rows before those already shown, so the place is searched for to
        // keep used_ in ascending order.
        auto pos =
            std::find_if(used_.begin(), used_.end(), [&](const auto& c) { return long(c->getIdx()) > idx; });
        used_.insert(pos, keep);
    }
    // An early return added above this line would leave the flag set and block all later layouts.
    layingOut_ = false;
}

void TableView::touchEnded(Touch* touch) {
    RefPtr<TableViewCell> touched;
    const Vec2 p = touch->getLocation();
    // A tap selects a row only if the finger never began a drag and lifts inside the visible part
    // of the table.
    if (isTrackingTouch() && !touchMoved() && ui::containsWorldPoint(this, p) &&
        ui::isInsideClippingAncestors(this, p)) {
        // Converting into the container's space already accounts for the scroll offset and scale.
        const long row = rowAt(getContainer()->convertToNodeSpace(p));
        if (row >= 0) touched = cellAtIndex(unsigned(row));
    }
    // The base call clears the tracking state, so the row had to be found before it. The delegate
    // is told last, and touched keeps the cell alive even if the delegate reloads the table.
    ScrollView::touchEnded(touch);
    if (touched && tableDelegate_) tableDelegate_->cellTouched(this, touched.get());
}

}  // namespace engine
