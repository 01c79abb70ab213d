#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <set>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "ManualClock.h"

namespace {

using TCells = std::set<std::pair<int, int>>;  // (col, row) of the grid

const TCells kGlider{{7, 6}, {8, 7}, {6, 8}, {7, 8}, {8, 8}};

// The main window, with the size edits, the buttons and the grid worked as a user would, on a
// clock the test moves: the timer ticks only when Tick lets its 500 ms run.
class SizeWindow : public MainWindow {
protected:
    QLineEdit* Line(TSpinEdit* edit) const { return static_cast<QLineEdit*>(Native(edit)); }

    // Everything in the edit selected, then typed over key by key (Backspace for "").
    void Type(TSpinEdit* edit, const QString& text) {
        edit->SetFocus();
        QTest::keyClick(Line(edit), Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) QTest::keyClick(Line(edit), Qt::Key_Backspace);
        QTest::keyClicks(Line(edit), text);
    }
    // Tab: the focus goes on to the next control of the window.
    void Leave(TSpinEdit* edit) {
        ASSERT_TRUE(edit->Focused());
        QTest::keyClick(Line(edit), Qt::Key_Tab);
        ASSERT_FALSE(edit->Focused());
    }
    void Resize(int rows, int cols) {
        Type(form->WSizeEdit, QString::number(rows));
        Leave(form->WSizeEdit);
        Type(form->HSizeEdit, QString::number(cols));
        Leave(form->HSizeEdit);
        ASSERT_EQ(form->LifeGrid->RowCount(), rows);
        ASSERT_EQ(form->LifeGrid->ColCount(), cols);
    }

    QWidget* GridArea() const {
        return static_cast<QAbstractScrollArea*>(Native(form->LifeGrid))->viewport();
    }
    // A left click toggles the cell at its release.
    void Draw(const TCells& cells) {
        for (const auto& [col, row] : cells)
            QTest::mouseClick(GridArea(), Qt::LeftButton, {}, CellCentre(col, row));
    }
    // The live cells the grid shows.
    TCells Shown() const {
        const QImage image = Grab();
        TCells live;
        for (int row = 0; row < form->LifeGrid->RowCount(); ++row)
            for (int col = 0; col < form->LifeGrid->ColCount(); ++col)
                if (form->LifeGrid->CellRect(col, row) != TRect{} &&
                    image.pixel(CellOrigin(col, row) + QPoint(5, 5)) == Rgb(clBlack))
                    live.insert({col, row});
        return live;
    }

    void Click(TBitBtn* button) { QTest::mouseClick(Native(button), Qt::LeftButton); }
    std::string GenerationLine() const { return form->StatusBar->SimpleText(); }
    // One interval of the running game: true when a generation came.
    bool Tick() {
        const std::string before = GenerationLine();
        clock.Advance(500);
        return GenerationLine() != before;
    }

    TManualClock clock;  // in place before SetUp builds the window and its timer
};

TEST_F(SizeWindow, EachEditSetsItsOwnCountAndLeavesTheOtherAlone) {
    struct TCase {
        bool Rows;  // WSizeEdit, beside «По горизонтали:», gives the rows
        const char* Typed;
        int RowCount, ColCount;
    };
    const TCase cases[] = {
        {true, "20", 20, 10},    {false, "30", 20, 30}, {true, "50", 50, 30},
        {false, "100", 50, 100}, {true, "5", 5, 100},   {false, "5", 5, 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Rows ? "rows " : "columns ") + c.Typed);
        TSpinEdit* edit = c.Rows ? form->WSizeEdit : form->HSizeEdit;
        Type(edit, c.Typed);
        EXPECT_EQ(form->LifeGrid->RowCount(), c.RowCount);
        EXPECT_EQ(form->LifeGrid->ColCount(), c.ColCount);
        Leave(edit);
        EXPECT_EQ(form->LifeGrid->RowCount(), c.RowCount);
        EXPECT_EQ(form->LifeGrid->ColCount(), c.ColCount);
    }
    EXPECT_EQ(GenerationLine(), "Популяция: 0");
}

// How an edit reads its text and corrects it on leaving is the spin edit's, tested with its
// tables; here, what the window makes of the value: a count within the field's capacity, and
// at least one row or column.
TEST_F(SizeWindow, TheEditsValueGivesACountWithinTheCapacityAndLeavingCorrectsIt) {
    struct TCase {
        bool Rows;
        const char* Text;
        int WhileTyping;  // the grid's count
        const char* LeftText;
        int Left;
    };
    const TCase cases[] = {
        {true, "75", 75, "50", 50},
        {true, "150", 100, "50", 50},  // above the capacity: the capacity
        {true, "0", 1, "5", 5},        // the grid shows at least one row
        {true, "", 5, "", 5},          // no number reads as the minimum, and stays
        {false, "150", 100, "100", 100},
        {false, "-7", 1, "5", 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Rows ? "rows, \"" : "columns, \"") + c.Text + "\"");
        TSpinEdit* edit = c.Rows ? form->WSizeEdit : form->HSizeEdit;
        auto count = [&] {
            return c.Rows ? form->LifeGrid->RowCount() : form->LifeGrid->ColCount();
        };
        Type(edit, c.Text);
        EXPECT_EQ(count(), c.WhileTyping);
        Leave(edit);
        EXPECT_EQ(edit->Text(), c.LeftText);
        EXPECT_EQ(count(), c.Left);
    }
}

TEST_F(SizeWindow, GenerationsWhileTheEditsHoldNumbersBeyondTheirRangesStayInsideTheField) {
    Draw(kGlider);
    // Started first: a click on the button would take the focus and so end the typing.
    Click(form->StartBtn);
    for (TSpinEdit* edit : {form->WSizeEdit, form->HSizeEdit}) {
        for (const char* text :
             {"150", "99999999999999999999", "100", "0", "-99999999999999999999"}) {
            SCOPED_TRACE(std::string(edit == form->WSizeEdit ? "rows " : "columns ") + text);
            Type(edit, text);
            ASSERT_TRUE(Tick());
            EXPECT_LE(form->LifeGrid->RowCount(), FieldCapacity);
            EXPECT_LE(form->LifeGrid->ColCount(), FieldCapacity);
        }
        Type(edit, "10");
    }
    Click(form->StartBtn);
    EXPECT_EQ(form->StartBtn->Caption(), "Старт");
}

// A block: still on ten rows, but on one or two rows the rows above and below a cell are
// the same row, counted twice or thrice.
const TCells kBlockInRows{{3, 0}, {4, 0}, {3, 1}, {4, 1}};
const TCells kBlockInCols{{0, 3}, {1, 3}, {0, 4}, {1, 4}};

TEST_F(SizeWindow, TwoTypedRowsShowAtOnceAndARunningGameStepsOnThem) {
    Draw(kBlockInRows);
    // Started first: a click on the button would take the focus and so end the typing.
    Click(form->StartBtn);
    Type(form->WSizeEdit, "2");
    EXPECT_EQ(form->LifeGrid->RowCount(), 2);
    ASSERT_TRUE(Tick());
    // On two rows each block cell has five neighbours, and the cells beside it three.
    EXPECT_EQ(Shown(), (TCells{{2, 0}, {5, 0}, {2, 1}, {5, 1}}));
    EXPECT_EQ(form->WSizeEdit->Text(), "2");

    Leave(form->WSizeEdit);
    EXPECT_EQ(form->WSizeEdit->Text(), "5");
    EXPECT_EQ(form->LifeGrid->RowCount(), 5);
    Click(form->StartBtn);
}

TEST_F(SizeWindow, ZeroShowsOneRowOrColumnThatNoGenerationChanges) {
    struct TCase {
        bool Rows;
        TCells Block, Shown;
    };
    const TCase cases[] = {
        {true, kBlockInRows, {{3, 0}, {4, 0}}},
        {false, kBlockInCols, {{0, 3}, {0, 4}}},
    };
    Click(form->StartBtn);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Rows ? "rows" : "columns");
        Click(form->ClearBtn);
        Draw(c.Block);
        TSpinEdit* edit = c.Rows ? form->WSizeEdit : form->HSizeEdit;
        Type(edit, "0");
        EXPECT_EQ(c.Rows ? form->LifeGrid->RowCount() : form->LifeGrid->ColCount(), 1);
        // A step over one row would kill the block; over none it changes nothing.
        ASSERT_TRUE(Tick());
        ASSERT_TRUE(Tick());
        EXPECT_EQ(Shown(), c.Shown);
        Type(edit, "10");
        EXPECT_EQ(Shown(), c.Block);
    }
    Click(form->StartBtn);
}

TEST_F(SizeWindow, AHiddenGliderComesBackUnchangedUnlessTheFieldWasCleared) {
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "cleared meanwhile" : "not cleared");
        Resize(10, 10);
        Click(form->ClearBtn);
        Draw(kGlider);
        ASSERT_EQ(Shown(), kGlider);
        Resize(5, 5);
        Draw({{1, 2}, {2, 2}, {3, 2}});  // something alive on the small field meanwhile
        for (int i = 0; i < 4; ++i)
            Click(form->NextBtn);
        EXPECT_EQ(Shown(), (TCells{{1, 2}, {2, 2}, {3, 2}}));  // the blinker, back after 4 steps
        if (cleared) Click(form->ClearBtn);
        Resize(10, 10);
        if (cleared) {
            EXPECT_EQ(Shown(), TCells{});
            EXPECT_EQ(GenerationLine(), "Популяция: 0");
        } else {
            TCells expected = kGlider;
            expected.insert({{1, 2}, {2, 2}, {3, 2}});
            EXPECT_EQ(Shown(), expected);
            EXPECT_EQ(GenerationLine(), "Популяция: 4");
        }
    }
}

TEST_F(SizeWindow, ClearingWhileRunningEmptiesTheFieldAndTheGameRunsOn) {
    Draw(kGlider);
    Click(form->StartBtn);
    ASSERT_TRUE(Tick());
    Click(form->ClearBtn);
    EXPECT_EQ(GenerationLine(), "Популяция: 0");
    EXPECT_EQ(Shown(), TCells{});
    EXPECT_EQ(form->StartBtn->Caption(), "Стоп");
    EXPECT_FALSE(form->NextBtn->Enabled());
    ASSERT_TRUE(Tick());
    EXPECT_EQ(GenerationLine(), "Популяция: 1");
    EXPECT_EQ(Shown(), TCells{});
    Click(form->StartBtn);
}

TEST_F(SizeWindow, ResizingKeepsTheCountAndTheRunState) {
    Click(form->NextBtn);
    Click(form->NextBtn);
    Type(form->WSizeEdit, "20");
    Leave(form->WSizeEdit);
    EXPECT_EQ(GenerationLine(), "Популяция: 2");
    EXPECT_EQ(form->StartBtn->Caption(), "Старт");

    Click(form->StartBtn);
    Type(form->HSizeEdit, "30");
    Leave(form->HSizeEdit);
    EXPECT_EQ(form->StartBtn->Caption(), "Стоп");
    ASSERT_TRUE(Tick());
    EXPECT_EQ(GenerationLine(), "Популяция: 3") << "the count goes on from where it was";
    Click(form->StartBtn);
    EXPECT_EQ(form->LifeGrid->RowCount(), 20);
    EXPECT_EQ(form->LifeGrid->ColCount(), 30);
}

TEST_F(SizeWindow, APressOnTheGridCorrectsTheEditBeforeItIsHandled) {
    Type(form->WSizeEdit, "2");
    ASSERT_EQ(form->LifeGrid->RowCount(), 2);
    // Row 3 is outside two rows, inside the five the correction gives.
    QTest::mousePress(GridArea(), Qt::LeftButton, {}, CellCentre(1, 3));
    EXPECT_EQ(form->WSizeEdit->Text(), "5");
    EXPECT_EQ(form->LifeGrid->RowCount(), 5);
    EXPECT_EQ(form->LifeGrid->Row(), 3) << "the press met the corrected grid";
    EXPECT_EQ(form->LifeGrid->Col(), 1);
    QTest::mouseRelease(GridArea(), Qt::LeftButton, {}, CellCentre(1, 3));
    EXPECT_EQ(Shown(), (TCells{{1, 3}}));
}

TEST_F(SizeWindow, EndingTheWindowWhileAnEditHoldsANumberOutsideItsRangeIsSafe) {
    // Ending the window takes the focus from the edit, which corrects it: no handler may hear.
    Type(form->WSizeEdit, "75");
    ASSERT_EQ(form->LifeGrid->RowCount(), 75);
    form.reset();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

}  // namespace
