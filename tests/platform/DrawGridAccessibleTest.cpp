#include <QAccessible>
#include <QAccessibleEvent>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Accessible.h"
#include "DrawGridFixture.h"

namespace {

struct TTold {
    QAccessible::Event Type;
    std::string Cell;  // "col,row" of the cell named, or "" for the grid itself
    std::string Text;  // its text when told
};
std::vector<TTold>& Told() {
    static std::vector<TTold> told;
    return told;
}

// What the grid's table tells assistive technology. Qt passes an event on only while some is
// listening, and offscreen none is, so the test watches what the layer sends.
void Listen(QAccessibleEvent* e) {
    QAccessibleInterface* face = e->accessibleInterface();
    TTold told{e->type(), "", ""};
    if (face && face->role() == QAccessible::Cell) {
        QAccessibleTableCellInterface* cell = face->tableCellInterface();
        told.Cell = std::to_string(cell->columnIndex()) + "," + std::to_string(cell->rowIndex());
        told.Text = face->text(QAccessible::Name).toStdString();
    }
    if (e->type() == QAccessible::Focus || e->type() == QAccessible::NameChanged)
        Told().push_back(told);
}

// The fixture's 5 x 4 grid of 10 x 10 cells, each read as its place and whether it is set.
class DrawGridAccessible : public DrawGridTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawGridTest::SetUp());
        grid_->SetOnCellText([this](TObject* sender, int col, int row, std::string& text) {
            EXPECT_EQ(sender, grid_);
            text = 'c';
            text += std::to_string(col);
            text += " r";
            text += std::to_string(row);
            if (set_.count({col, row})) text += " set";
        });
        grid_->SetOnToggleCell([this](TObject*, int col, int row) {
            if (!set_.erase({col, row})) set_.insert({col, row});
        });
        WatchCellEvents(Listen);
        Told().clear();
    }
    void TearDown() override { WatchCellEvents(nullptr); }

    QAccessibleInterface* Face() const { return QAccessible::queryAccessibleInterface(Area()); }
    QAccessibleTableInterface* Table() const { return Face()->tableInterface(); }
    std::string TextAt(int row, int col) const {
        QAccessibleInterface* cell = Table()->cellAt(row, col);
        return cell ? cell->text(QAccessible::Name).toStdString() : "no cell";
    }
    static std::string Events() {
        std::string text;
        for (const TTold& t : Told()) {
            if (!text.empty()) text += "; ";
            text += t.Type == QAccessible::Focus ? "focus " : "name ";
            text += t.Cell;
            text += ' ';
            text += t.Text;
        }
        Told().clear();
        return text;
    }
    // What the handler says of a cell that is not set.
    static std::string Said(int col, int row) {
        std::string text = "c";
        text += std::to_string(col);
        text += " r";
        text += std::to_string(row);
        return text;
    }
    static QPoint At(int col, int row) { return QPoint(col * 11 + 5, row * 11 + 5); }

    std::set<std::pair<int, int>> set_;
};

TEST_F(DrawGridAccessible, IsATableOfTheCountsInForceWhoseCellsReadAsTheHandlerSays) {
    ASSERT_NE(Face(), nullptr);
    EXPECT_EQ(Face()->role(), QAccessible::Table);
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->rowCount(), 4);
    EXPECT_EQ(Table()->columnCount(), 5);
    EXPECT_EQ(Face()->childCount(), 20);
    EXPECT_EQ(TextAt(2, 3), "c3 r2");
    EXPECT_EQ(TextAt(4, 0), "no cell");

    QAccessibleInterface* cell = Table()->cellAt(2, 3);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->parent(), Face());
    EXPECT_EQ(cell->tableCellInterface()->table(), Face());
    const int index = Face()->indexOfChild(cell);
    EXPECT_EQ(index, 2 * 5 + 3);
    EXPECT_EQ(Face()->child(index), cell);
    // Where the cell is on the screen, and which cell a point there is.
    const QPoint centre = Viewport()->mapToGlobal(At(3, 2));
    EXPECT_TRUE(cell->rect().contains(centre));
    EXPECT_EQ(cell->rect().size(), QSize(10, 10));
    EXPECT_EQ(Face()->childAt(centre.x(), centre.y()), cell);

    grid_->SetRowCount(2);
    grid_->SetColCount(7);
    EXPECT_EQ(Table()->rowCount(), 2);
    EXPECT_EQ(Table()->columnCount(), 7);
    EXPECT_EQ(Face()->childCount(), 14);
    EXPECT_FALSE(cell->isValid()) << "row 2 is gone";
    EXPECT_EQ(TextAt(1, 6), "c6 r1");
}

TEST_F(DrawGridAccessible, TheFocusedCellIsTheCurrentOneWhileTheGridHasTheFocus) {
    ASSERT_NO_FATAL_FAILURE(Unfocus());
    EXPECT_EQ(Face()->focusChild(), nullptr);
    grid_->SetCol(3);
    grid_->SetRow(1);
    ASSERT_NO_FATAL_FAILURE(Focus());
    QAccessibleInterface* focused = Face()->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused, Table()->cellAt(1, 3));
    EXPECT_TRUE(focused->state().focused);
    EXPECT_FALSE(Table()->cellAt(1, 2)->state().focused);
    QTest::keyClick(Area(), Qt::Key_Left);
    EXPECT_EQ(Face()->focusChild(), Table()->cellAt(1, 2));
}

TEST_F(DrawGridAccessible, ACellIsFocusedOnlyWhileTheGridHasTheFocusAndItIsTheCurrentOne) {
    grid_->SetCol(3);
    grid_->SetRow(1);
    const struct {
        bool gridFocused;
        int col, row;
        bool focused;
    } cases[] = {
        {true, 3, 1, true},   {true, 2, 1, false},  {true, 3, 2, false},
        {false, 3, 1, false}, {false, 2, 1, false}, {true, 3, 1, true},
    };
    for (const auto& c : cases) {
        if (c.gridFocused)
            ASSERT_NO_FATAL_FAILURE(Focus());
        else
            ASSERT_NO_FATAL_FAILURE(Unfocus());
        const QAccessible::State state = Table()->cellAt(c.row, c.col)->state();
        EXPECT_EQ(state.focused, c.focused)
            << c.col << "," << c.row << (c.gridFocused ? " on the focused grid" : "");
        EXPECT_TRUE(state.focusable);
    }
}

// The grid made larger than its window and scrolled, so that cells lie out of view on every
// side: one out of view is offscreen with an empty rect, one in view, if only in part, is not
// and has its whole inside where the grid draws it.
TEST_F(DrawGridAccessible, ACellOutOfViewIsOffscreenWithAnEmptyRectAndOneInViewIsWhereItShows) {
    grid_->SetColCount(30);
    grid_->SetRowCount(20);
    grid_->SetLeftCol(5);
    grid_->SetTopRow(3);
    Settle();
    ASSERT_EQ(grid_->LeftCol(), 5);
    ASSERT_EQ(grid_->TopRow(), 3);
    // The first column and row from the left or top that lie wholly past the viewport.
    const int pastCol = 5 + (Viewport()->width() + 10) / 11;
    const int pastRow = 3 + (Viewport()->height() + 10) / 11;
    ASSERT_LT(pastCol, 30);
    ASSERT_LT(pastRow, 20);
    const struct {
        int col, row;
        bool shown;
    } cases[] = {
        {5, 3, true},
        {7, 5, true},
        {pastCol - 1, pastRow - 1, true},  // at the bottom right corner, in part or whole
        {4, 3, false},                     // left of the view
        {5, 2, false},                     // above it
        {0, 0, false},
        {pastCol, 4, false},
        {6, pastRow, false},
        {pastCol, pastRow, false},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* cell = Table()->cellAt(c.row, c.col);
        ASSERT_NE(cell, nullptr);
        const std::string place = std::to_string(c.col) + "," + std::to_string(c.row);
        EXPECT_EQ(cell->state().offscreen, !c.shown) << place;
        const QRect expected =
            c.shown ? QRect(Viewport()->mapToGlobal(QPoint((c.col - 5) * 11, (c.row - 3) * 11)),
                            QSize(10, 10))
                    : QRect();
        EXPECT_EQ(cell->rect(), expected) << place;
        EXPECT_FALSE(cell->state().invalid) << place;
    }
}

// Cells asked for while the grid had more columns and rows: those past the counts in force
// after they shrink are invalid and read as nothing; those still inside are as before.
TEST_F(DrawGridAccessible, ACellPastTheCountsInForceIsInvalid) {
    const struct {
        int col, row;
        bool valid;
    } cases[] = {
        {0, 0, true},  {2, 1, true},  {1, 2, true},  {2, 2, true},
        {3, 0, false}, {0, 3, false}, {3, 2, false}, {2, 3, false},
    };
    std::vector<QAccessibleInterface*> cells;
    for (const auto& c : cases)
        cells.push_back(Table()->cellAt(c.row, c.col));
    grid_->SetColCount(3);
    grid_->SetRowCount(3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        QAccessibleInterface* cell = cells[i];
        ASSERT_NE(cell, nullptr);
        const std::string place = std::to_string(c.col) + "," + std::to_string(c.row);
        EXPECT_EQ(cell->isValid(), c.valid) << place;
        EXPECT_EQ(cell->state().invalid, !c.valid) << place;
        EXPECT_EQ(cell->state().focusable, c.valid) << place;
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), c.valid ? Said(c.col, c.row) : "")
            << place;
        EXPECT_EQ(cell->rect().isEmpty(), !c.valid) << place;
        EXPECT_EQ(Face()->indexOfChild(cell), c.valid ? c.row * 3 + c.col : -1) << place;
    }
}

TEST_F(DrawGridAccessible, MovingTellsOfTheFocusedCellAndAToggleOfItsNewText) {
    ASSERT_NO_FATAL_FAILURE(Focus());
    Told().clear();
    QTest::keyClick(Area(), Qt::Key_Right);
    EXPECT_EQ(Events(), "focus 1,0 c1 r0");
    QTest::keyClick(Area(), Qt::Key_Space);
    EXPECT_EQ(Events(), "name 1,0 c1 r0 set") << "told after the handler toggled it";
    QTest::keyClick(Area(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Events(), "focus 1,1 c1 r1; name 1,1 c1 r1 set");
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, At(4, 3));
    EXPECT_EQ(Events(), "focus 4,3 c4 r3");
    grid_->SetCol(0);
    EXPECT_EQ(Events(), "focus 0,3 c0 r3");
    QTest::keyClick(Area(), Qt::Key_Left);
    EXPECT_EQ(Events(), "") << "a key that moves nothing tells nothing";

    ASSERT_NO_FATAL_FAILURE(Unfocus());
    Told().clear();
    grid_->SetRow(0);
    EXPECT_EQ(Events(), "") << "nobody is on the grid to hear it";
}

}  // namespace
