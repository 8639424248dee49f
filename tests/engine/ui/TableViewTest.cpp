// Table views: rows built top-down, reuse of cells, the content offset across reloads and
// rebuilds, dragging, taps on rows and clipping.
#include "UiFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageMenuItem.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableView.h"

namespace engine::uitest {
namespace {

// Rows of 100 x 100; each new cell is counted, each reused one too.
class Rows : public TableViewDataSource, public TableViewDelegate {
  public:
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    Size cellSizeForTable(TableView*) override { return size; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override {
        // A null result means that no cell is waiting for reuse, and a new one has to be made.
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
            // A reused cell still carries the content of its former row; without this the old and
            // new content would pile up.
            cell->removeAllChildren();
        } else {
            cell = TableViewCell::create();
            ++created;
        }
        Node* content = Node::create();
        // The tag marks which row the content was built for, so a test can tell a refilled cell
        // from one that was merely renumbered.
        content->setTag(int(idx));
        cell->addChild(content);
        built.push_back(idx);
        return cell;
    }
    void cellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void viewScrolled(ScrollView*) override { ++scrolled; }

    unsigned count = 10;
    // The width matches the 300-wide view, and ten rows of 100 give a content height of 1000, on
    // which the offsets in the tests are based.
    Size size{300, 100};
    int created = 0, reused = 0, scrolled = 0;
    std::vector<unsigned> built, touched;
};

class TableViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        table = makeTable();
    }
    // A 300 x 300 view at (100, 200): three rows show at a time.
    TableView* makeTable() {
        // The direction, fill order and delegate are set before reloadData(), so the first build
        // already uses them. Tests that rebuild the table call this again and must assign the
        // result to table, since shownRows() and topOf() read that member.
        TableView* t = TableView::create(&rows, {300, 300});
        t->setDirection(ScrollViewDirection::Vertical);
        t->setVerticalFillOrder(TableFillOrder::TopDown);
        t->setDelegate(&rows);
        t->setPosition(100, 200);
        scene->addChild(t);
        t->reloadData();
        return t;
    }
    std::vector<unsigned> shownRows() const {
        std::vector<unsigned> idx;
        for (TableViewCell* c : table->visibleCells()) idx.push_back(c->getIdx());
        return idx;
    }
    // The world y of the top edge of the row's cell.
    float topOf(unsigned idx) const {
        TableViewCell* c = table->cellAtIndex(idx);
        // Cells are 100 high, so (0, 100) is the top left corner. A row that is not built gives
        // NAN, which equals nothing, so the comparison fails instead of a null cell being used.
        return c ? c->convertToWorldSpace({0, 100}).y : NAN;
    }

    Rows rows;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, RowsAreBuiltTopDownFromRowZero) {
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_FLOAT_EQ(topOf(0), 500) << "row 0 at the top of the view";
    EXPECT_FLOAT_EQ(topOf(1), 400);
    EXPECT_FLOAT_EQ(topOf(2), 300);
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
    // The view is 300 high and the content 1000, so the lowest offset is 300 - 1000 = -700. The
    // content then reaches from world y -500 to 500, with its top edge on the top of the view.
    EXPECT_EQ(table->minContainerOffset(), Vec2(0, -700));
    EXPECT_EQ(table->maxContainerOffset(), Vec2(0, 0));
    EXPECT_EQ(table->cellAtIndex(5), nullptr);
}

TEST_F(TableViewTest, BottomUpOrderPutsRowZeroAtTheBottom) {
    table->setVerticalFillOrder(TableFillOrder::BottomUp);
    // At offset 0 the bottom of the content meets the bottom of the view, so row 0 spans world y
    // 200 to 300. No reloadData() follows, so changing the order must be enough to rearrange the
    // rows.
    table->setContentOffset({0, 0});
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_FLOAT_EQ(topOf(0), 300);
}

TEST_F(TableViewTest, HorizontalTableRunsLeftToRight) {
    rows.size = {100, 100};
    table->setDirection(ScrollViewDirection::Horizontal);
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_FLOAT_EQ(table->cellAtIndex(1)->convertToWorldSpace({0, 0}).x, 200);
    // The view now shows content x 250 to 550: cell 2 (200 to 300) and cell 5 (500 to 600) are cut
    // but still count as visible.
    table->setContentOffset({-250, 0});
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{2, 3, 4, 5}));
    drag({300, 300}, {200, 450});  // only the horizontal part of the move counts
    EXPECT_EQ(table->getContentOffset().y, 0);
    EXPECT_LT(table->getContentOffset().x, -250);
}

TEST_F(TableViewTest, ShortListSitsAtTheTop) {
    // Two rows fill 200 of the 300 points. They must hang from the top at y = 500, with the gap
    // below them.
    rows.count = 2;
    table->removeFromParent();
    table = makeTable();
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{0, 1}));
    EXPECT_FLOAT_EQ(topOf(0), 500);
}

TEST_F(TableViewTest, CellsScrolledOutAreReused) {
    const int createdAtStart = rows.created;
    // The log from the first build is cleared, so the check below shows that rows 1 and 2 stay in
    // place and only row 3 is asked for.
    rows.built.clear();
    table->setContentOffset({0, -600});  // one row down: rows 1 to 3
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(rows.built, (std::vector<unsigned>{3}));
    EXPECT_EQ(rows.created, createdAtStart) << "row 3 took row 0's cell";
    EXPECT_FLOAT_EQ(topOf(1), 500);

    const int reusedBefore = rows.reused;
    // No row is shared between the old and new places. All three old cells must be released before
    // the new rows are requested, or extra cells would be created.
    table->setContentOffset({0, 0});  // to the bottom: rows 7 to 9
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{7, 8, 9}));
    EXPECT_EQ(rows.reused - reusedBefore, 3);
    EXPECT_EQ(rows.created, createdAtStart);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 3) << "only visible rows are in the container";
    EXPECT_EQ(table->cellAtIndex(8)->getChildren()[0]->getTag(), 8);
}

TEST_F(TableViewTest, RowOnTheViewEdgeIsNotBuilt) {
    // The view covers content y 650 to 950, which cuts through row 0 (900 to 1000) and row 3 (600
    // to 700), so four rows are needed.
    table->setContentOffset({0, -650});  // half a row down: rows 0.5 to 3.5
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{0, 1, 2, 3}));
    // Now the view covers exactly 600 to 900. Row 0 begins at 900 and row 4 ends at 600: touching
    // an edge does not make a row visible.
    table->setContentOffset({0, -600});
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{1, 2, 3}));
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetAndReusesTheCells) {
    // The view covers content y 400 to 700, which is rows 3 to 5.
    table->setContentOffset({0, -400});
    const int createdBefore = rows.created;
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -400));
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{3, 4, 5}));
    EXPECT_EQ(rows.created, createdBefore);

    rows.count = 4;  // the list got shorter than the place it was scrolled to
    table->reloadData();
    // Four rows are 400 high, so the lowest offset is 300 - 400 = -100. The old -400 lies below
    // that and is raised to it, which shows the top of the list.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -100)) << "moved back within range";
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{0, 1, 2}));
}

TEST_F(TableViewTest, OffsetSurvivesARebuildWhenSetBack) {
    // This offset is halfway through a row, so four rows are visible and a position rounded to
    // whole rows would be noticed.
    table->setContentOffset({0, -350});
    const Vec2 saved = table->getContentOffset();
    const std::vector<unsigned> before = shownRows();
    table->removeFromParent();

    table = makeTable();
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset()) << "a new table starts at the top";
    table->setContentOffset(saved, false);
    EXPECT_EQ(table->getContentOffset(), saved);
    EXPECT_EQ(shownRows(), before);
    // Some frames are run because a later adjustment, such as a bounce, would not show immediately
    // after the offset is set.
    frames(20);
    EXPECT_EQ(table->getContentOffset(), saved) << "an offset within range stays";
}

TEST_F(TableViewTest, AnimatedOffsetArrivesInABounceDuration) {
    table->setContentOffset({0, -100}, true);
    // An animated change leaves the offset alone until frames run.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -700));
    frames(9);  // 0.15 s
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -100));
    EXPECT_FALSE(table->isMoving());
}

TEST_F(TableViewTest, DragScrollsGlidesAndStopsWithinRange) {
    const int scrolledBefore = rows.scrolled;
    // The last argument leaves the finger down, so the offset can be read before any glide starts:
    // -700 + 150 = -550. The test then releases the touch itself.
    drag({250, 300}, {250, 450}, 15, false);  // finger up by 150 points: the list follows
    const float held = table->getContentOffset().y;
    EXPECT_FLOAT_EQ(held, -550) << "moves with the finger once past the threshold";
    EXPECT_GT(rows.scrolled, scrolledBefore);
    release({250, 450});
    frames(1);
    EXPECT_GT(table->getContentOffset().y, held) << "glides on after release";
    // Five seconds are enough for the glide, and any bounce at the end, to finish. The exact
    // resting place is left open and only the range is checked.
    frames(300);
    EXPECT_FALSE(table->isMoving());
    const float y = table->getContentOffset().y;
    EXPECT_GE(y, -700);
    EXPECT_LE(y, 0);
    EXPECT_FALSE(shownRows().empty());
}

TEST_F(TableViewTest, DragPastTheEndBouncesBack) {
    drag({250, 450}, {250, 250}, 10);  // pull the top row down past the top end
    // While the finger is down the offset may go beyond its limit. After release the view has to
    // return to exactly -700.
    EXPECT_LT(table->getContentOffset().y, -700);
    frames(120);
    EXPECT_FALSE(table->isMoving());
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -700);
    EXPECT_EQ(shownRows(), (std::vector<unsigned>{0, 1, 2}));
}

TEST_F(TableViewTest, SmallFingerMovesDoNotDrag) {
    // Five points stay under the drag threshold, so the offset must not move at all.
    drag({250, 300}, {250, 305}, 5);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -700));
}

TEST_F(TableViewTest, TouchesOutsideTheViewOrWhenDisabledDoNotScroll) {
    drag({50, 300}, {50, 500});  // left of the view
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -700));
    table->setTouchEnabled(false);
    drag({250, 300}, {250, 500});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -700));
    // The last drag repeats the one that was just ignored, which shows that the disabled setting
    // blocked it and not the path.
    table->setTouchEnabled(true);
    drag({250, 300}, {250, 500});
    EXPECT_NE(table->getContentOffset(), Vec2(0, -700));
}

TEST_F(TableViewTest, TapOnARowTellsTheDelegateButADragDoesNot) {
    tap({250, 420});  // row 0 spans world y 400 to 500
    tap({250, 250});  // row 2 spans 200 to 300
    EXPECT_EQ(rows.touched, (std::vector<unsigned>{0, 2}));
    rows.touched.clear();
    // This drag starts on row 2, where the earlier tap did reach the delegate, so it is the
    // movement that keeps the row from being reported.
    drag({250, 250}, {250, 350});
    EXPECT_TRUE(rows.touched.empty());
}

TEST_F(TableViewTest, ContentIsClippedToTheView) {
    addPicture("row.png", 300, 100);
    table->cellAtIndex(0)->addChild(Sprite::create("row.png"));
    frames();
    // Stops the test here if nothing was clipped, since the next check reads the first entry.
    ASSERT_FALSE(backend.clips.empty());
    EXPECT_EQ(backend.clips[0], Rect(100, 200, 300, 300));
    EXPECT_EQ(backend.depth, 0) << "every clip is popped";
}

TEST_F(TableViewTest, MenuInACellTakesNoTouchesWhereTheViewClipsItAway) {
    addPicture("btn.png", 100, 80);
    int fired = 0;
    ImageMenuItem* item = ImageMenuItem::create("btn.png", "", [&](Ref*) { ++fired; });
    item->setPosition(50, 10);  // in row 2 (the bottom row): world y 170 to 250, 30 below the view
    table->cellAtIndex(2)->addChild(Menu::create(item));
    // This point is inside the item but below the view's lower edge at y = 200. The second tap, on
    // the same item, shows that clipping and not a misplaced item made the first one miss.
    tap({150, 180});  // below the view: clipped away
    EXPECT_EQ(fired, 0);
    tap({150, 230});  // inside the view
    EXPECT_EQ(fired, 1);
}

}  // namespace

// A new priority re-registers the view and the dispatcher forgets its claim; the view went on
// tracking a drag that could never end and refused every later touch.
TEST_F(TableViewTest, PriorityChangedDuringADragLeavesTheViewWorking) {
    drag({250, 300}, {250, 450}, 15, false);
    // The drag is still held here. The release that follows is no longer delivered as part of it,
    // so the view must end the drag itself and start no glide, leaving the offset at -550.
    table->setTouchPriority(-10);
    release({250, 450});
    EXPECT_FALSE(table->isDragging());
    frames(120);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -550) << "stays where the drag left it";
    // Moving the finger 150 down takes -550 back to -700, which can happen only if the view
    // accepts a new touch.
    drag({250, 450}, {250, 300}, 15);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -700);
}

}  // namespace engine::uitest
