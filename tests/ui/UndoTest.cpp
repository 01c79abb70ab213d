#include <QAccessible>
#include <QAccessibleTableCellInterface>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "ManualClock.h"

namespace {

// The main window, active, with the grid focused, on a clock the test moves. Positions are in
// the grid's client pixels, where the middle of column c lies at 11 c + 5.
class Undo : public FocusedGridWindow {
protected:
    // Keys to whatever has the focus, as the keyboard sends them.
    static void Press(const TKeys& keys) {
        for (const auto& [key, modifiers] : keys)
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static void PressUndo() { Press({{Qt::Key_Z, Qt::ControlModifier}}); }
    static void PressRedo() { Press({{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}}); }

    // One stroke: a left press on the first cell, a nudge inside it, the pointer through the
    // others, the release.
    void Stroke(const std::vector<QPoint>& cells) {
        Hold(Qt::LeftButton, cells[0]);
        Through({cells.begin() + 1, cells.end()});
        LetGo(Qt::LeftButton);
    }
    // A press on a cell, held, and a nudge inside it: the move toggles the cell.
    void Hold(Qt::MouseButton button, QPoint cell) {
        const QPoint centre = CellCentre(cell.x(), cell.y());
        QTest::mousePress(GridViewport(), button, {}, centre);
        pointer = centre + QPoint(1, 0);
        QTest::mouseMove(GridViewport(), pointer);
    }
    // The pointer to the middle of each cell in turn, the press still held.
    void Through(const std::vector<QPoint>& cells) {
        for (const QPoint& cell : cells) {
            pointer = CellCentre(cell.x(), cell.y());
            QTest::mouseMove(GridViewport(), pointer);
        }
    }
    void LetGo(Qt::MouseButton button) { QTest::mouseRelease(GridViewport(), button, {}, pointer); }
    bool Running() const { return form->LifeTimer->Enabled(); }

    QPoint pointer;      // where the last press or move left the pointer, in the grid's pixels
    TManualClock clock;  // in place before SetUp builds the window and its timer
};

constexpr const char* kEmpty4 = "..../..../..../....";

TEST_F(Undo, CtrlZTakesBackAWholeStrokeAndOnlyThatStroke) {
    Stroke({{0, 0}});
    Stroke({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 2}});
    ASSERT_EQ(Shown(4, 4), "#.../####/...#/....");

    PressUndo();
    EXPECT_EQ(Shown(4, 4), "#.../..../..../....") << "the second stroke went at once, all of it";
    PressUndo();
    EXPECT_EQ(Shown(4, 4), kEmpty4);
    PressUndo();  // nothing left: changes nothing
    EXPECT_EQ(Shown(4, 4), kEmpty4);
    EXPECT_EQ(Line(), "Популяция: 0");
}

TEST_F(Undo, CtrlZDuringAStrokeTakesBackWhatItDrewSoFarAndTheRestIsAnEditOfItsOwn) {
    Stroke({{0, 0}});
    QTest::mousePress(GridViewport(), Qt::LeftButton, {}, CellCentre(2, 2));
    QTest::mouseMove(GridViewport(), CellCentre(2, 2) + QPoint(1, 0));
    QTest::mouseMove(GridViewport(), CellCentre(3, 2));
    ASSERT_EQ(Shown(4, 4), "#.../..../..##/....");
    PressUndo();
    EXPECT_EQ(Shown(4, 4), "#.../..../..../....");
    QTest::mouseMove(GridViewport(), CellCentre(3, 3));
    QTest::mouseRelease(GridViewport(), Qt::LeftButton, {}, CellCentre(3, 3));
    ASSERT_EQ(Shown(4, 4), "#.../..../..../...#");

    PressUndo();
    EXPECT_EQ(Shown(4, 4), "#.../..../..../....");
    PressUndo();
    EXPECT_EQ(Shown(4, 4), kEmpty4);
}

TEST_F(Undo, AStrokeThatEndsAsItBeganIsNoEdit) {
    Stroke({{2, 2}});
    // Into a cell, out past the last column and back: the cell is toggled twice.
    QTest::mousePress(GridViewport(), Qt::LeftButton, {}, CellCentre(5, 3));
    QTest::mouseMove(GridViewport(), CellCentre(5, 3) + QPoint(1, 0));
    QTest::mouseMove(GridViewport(), CellCentre(12, 3));
    QTest::mouseMove(GridViewport(), CellCentre(5, 3));
    QTest::mouseRelease(GridViewport(), Qt::LeftButton, {}, CellCentre(5, 3));
    Stroke({{3, 3}});
    ASSERT_EQ(Shown(4, 4), "..../..../..#./...#");

    PressUndo();
    PressUndo();
    EXPECT_EQ(Shown(4, 4), kEmpty4) << "two undos took back the two strokes that changed a cell";
}

TEST_F(Undo, ClearComesBackWithTheHiddenCellsAndTheCounter) {
    Stroke({{1, 0}, {2, 1}});
    Click(form->NextBtn);
    Click(form->NextBtn);
    TMainFormProbe::Cells(*form)[60][90] = 1;  // beyond the 10 x 10 in force
    const TBytes field = WholeField();
    const std::string shown = Shown();
    ASSERT_EQ(Line(), "Популяция: 2");

    Click(form->ClearBtn);
    ASSERT_EQ(TMainFormProbe::Cells(*form)[60][90], 0);
    ASSERT_EQ(Line(), "Популяция: 0");

    PressUndo();  // the button has the focus now: the keys are the window's
    EXPECT_TRUE(WholeField() == field) << "every cell, hidden ones too";
    EXPECT_EQ(Shown(), shown) << "shown at once";
    EXPECT_EQ(Line(), "Популяция: 2");
    EXPECT_EQ(TMainFormProbe::Generation(*form), 2);

    // A clear of a blank field at generation 0 is no edit: one undo goes past it.
    Click(form->ClearBtn);
    Click(form->ClearBtn);
    PressUndo();
    EXPECT_TRUE(WholeField() == field);
}

TEST_F(Undo, APasteIsTakenBackAsOneEditAndRedoneAsOne) {
    Stroke({{1, 1}, {1, 2}});
    const TBytes field = WholeField();
    QGuiApplication::clipboard()->setText("x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!");
    QTest::keyClick(Grid(), Qt::Key_Home, Qt::ControlModifier);  // the clicks moved it
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Shown(4, 4), ".#../..#./###./....");

    PressUndo();
    EXPECT_TRUE(WholeField() == field);
    EXPECT_EQ(Shown(4, 4), "..../.#../.#../....");
    PressRedo();
    EXPECT_EQ(Shown(4, 4), ".#../..#./###./....");
}

// An edit while the game runs splits the run: Ctrl+Z stops it and takes back the run after the
// edit, then the edit, then the run before it.
TEST_F(Undo, AnEditWhileRunningSplitsTheRunAndCtrlZStopsItFirst) {
    Stroke({{1, 0}, {2, 1}});
    Stroke({{0, 2}, {1, 2}, {2, 2}});  // a glider
    const TBytes glider = WholeField();
    Click(form->StartBtn);
    clock.Advance(1000);
    ASSERT_EQ(Line(), "Популяция: 2");
    const TBytes beforeEdit = WholeField();

    Stroke({{8, 8}});
    const TBytes afterEdit = WholeField();
    clock.Advance(1500);
    ASSERT_EQ(Line(), "Популяция: 5");

    PressUndo();
    EXPECT_FALSE(Running()) << "Ctrl+Z stopped the game, as «Стоп» would";
    EXPECT_EQ(form->StartBtn->Caption(), "Старт");
    EXPECT_TRUE(WholeField() == afterEdit) << "the run after the edit went";
    EXPECT_EQ(Line(), "Популяция: 2");
    clock.Advance(2000);
    EXPECT_EQ(Line(), "Популяция: 2") << "and stays stopped";
    PressUndo();
    EXPECT_TRUE(WholeField() == beforeEdit) << "then the edit";
    PressUndo();
    EXPECT_TRUE(WholeField() == glider) << "then the run before it";
    EXPECT_EQ(Line(), "Популяция: 0");
}

TEST_F(Undo, APressHeldWhileRunningThatTogglesNothingIsNoEdit) {
    Stroke({{8, 8}});
    Click(form->StartBtn);
    clock.Advance(1000);
    QTest::mousePress(GridViewport(), Qt::MiddleButton, {}, CellCentre(5, 5));
    clock.Advance(1000);
    QTest::mouseRelease(GridViewport(), Qt::MiddleButton, {}, CellCentre(5, 5));
    ASSERT_EQ(Line(), "Популяция: 4");

    PressUndo();
    EXPECT_EQ(Line(), "Популяция: 0") << "the press split nothing: the undo took the whole run";
    Click(form->StartBtn);
}

// The steps a held press spans are replayed on the size they were made on, also when a paste
// during the press grows the field: a blinker that wraps round the last column is another
// pattern on a wider field.
TEST_F(Undo, APasteThatGrowsTheFieldDuringAPressHeldWhileRunningLeavesThePressNoEdit) {
    Stroke({{8, 5}, {9, 5}});
    Stroke({{0, 5}});
    QGuiApplication::clipboard()->setText("x = 2, y = 2\n2o$2o!");
    QTest::keyClick(Grid(), Qt::Key_End, Qt::ControlModifier);
    Click(form->StartBtn);
    form->LifeGrid->SetFocus();
    clock.Advance(1000);
    QTest::mousePress(GridViewport(), Qt::MiddleButton, {}, CellCentre(4, 2));
    clock.Advance(1000);
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(form->WSizeEdit->Value(), 11) << "the paste grew the field";
    QTest::mouseRelease(GridViewport(), Qt::MiddleButton, {}, CellCentre(4, 2));
    Click(form->StartBtn);
    const std::string pasted = Shown(11, 11);

    PressUndo();
    EXPECT_NE(Shown(11, 11), pasted) << "the first undo took back the paste";
    PressUndo();
    EXPECT_EQ(Line(), "Популяция: 0") << "the second took back the stroke before the press";
}

TEST_F(Undo, RedoGivesBackWhatTheUndoTookAndANewEditDropsIt) {
    Stroke({{0, 0}, {1, 0}});
    Stroke({{3, 3}});
    const std::string both = Shown(4, 4);
    ASSERT_EQ(both, "##../..../..../...#");

    PressUndo();
    PressUndo();
    ASSERT_EQ(Shown(4, 4), kEmpty4);
    PressRedo();
    EXPECT_EQ(Shown(4, 4), "##../..../..../....");
    Press({{Qt::Key_Y, Qt::ControlModifier}});
    EXPECT_EQ(Shown(4, 4), both) << "Ctrl+Y redoes as Ctrl+Shift+Z does";
    PressRedo();
    EXPECT_EQ(Shown(4, 4), both) << "nothing more to redo";

    PressUndo();
    Stroke({{0, 3}});
    PressRedo();
    EXPECT_EQ(Shown(4, 4), "##../..../..../#...") << "the new edit dropped the redo";
    PressUndo();
    EXPECT_EQ(Shown(4, 4), "##../..../..../....");
}

TEST_F(Undo, ASizeEditKeepsCtrlZAndCtrlShiftZForItsOwnText) {
    Stroke({{2, 2}});
    auto* edit = static_cast<QLineEdit*>(Native(form->WSizeEdit));
    form->WSizeEdit->SetFocus();
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "20");
    ASSERT_EQ(form->LifeGrid->RowCount(), 20);

    PressUndo();
    EXPECT_EQ(form->WSizeEdit->Text(), "10") << "the edit took back its text";
    EXPECT_EQ(form->LifeGrid->RowCount(), 10);
    EXPECT_EQ(TMainFormProbe::Cells(*form)[3][3], 1) << "and left the field alone";
    PressRedo();
    EXPECT_EQ(form->WSizeEdit->Text(), "20");
    EXPECT_EQ(TMainFormProbe::Cells(*form)[3][3], 1);

    form->LifeGrid->SetFocus();
    PressUndo();
    EXPECT_EQ(TMainFormProbe::Cells(*form)[3][3], 0) << "out of the edit, the keys are the field's";
}

// An edit made while a stroke is held.
struct TEditInAStroke {
    const char* name;
    Qt::MouseButton held;  // the stroke's button
    TKeys keys;            // the edit, to the grid; none: a click of «Очистить»
    const char* edited;    // the 4 x 4 cells at the top left after the edit
};

void PrintTo(const TEditInAStroke& c, std::ostream* out) {
    *out << c.name;
}

// A left press holds the pointer and makes the cell under it current: Ctrl+V and Space act
// there, on (2, 1). Only with another button held can a click reach «Очистить».
const TEditInAStroke kEditsInAStroke[] = {
    {"PasteWithCtrlV", Qt::LeftButton, {{Qt::Key_V, Qt::ControlModifier}}, "#.../.###/..##/...."},
    {"ToggleWithSpace", Qt::LeftButton, {{Qt::Key_Space, {}}}, "#.../.#../..../...."},
    {"ClickOfClear", Qt::RightButton, {}, kEmpty4},
};

class EditInAStroke : public Undo, public ::testing::WithParamInterface<TEditInAStroke> {};

TEST_P(EditInAStroke, StartsTheRestOfTheStrokeAfreshSoThatEachIsTakenBackOnItsOwn) {
    const TEditInAStroke& c = GetParam();
    QGuiApplication::clipboard()->setText("x = 2, y = 2\n2o$2o!");
    Stroke({{0, 0}});  // the edit before the stroke
    Hold(c.held, {1, 1});
    Through({{2, 1}});
    const std::string before = Shown(4, 4);
    ASSERT_EQ(before, "#.../.##./..../....");
    if (c.keys.empty())
        Click(form->ClearBtn);
    else
        Press(c.keys);
    ASSERT_EQ(Shown(4, 4), c.edited);
    Through({{1, 3}, {0, 3}});
    LetGo(c.held);
    const std::string after = Shown(4, 4);
    ASSERT_EQ(after.substr(15), "##..") << "the rest of the stroke drew on after the edit";

    PressUndo();
    EXPECT_EQ(Shown(4, 4), c.edited) << "the rest of the stroke went alone";
    PressUndo();
    EXPECT_EQ(Shown(4, 4), before) << "the edit went alone";
    PressUndo();
    EXPECT_EQ(Shown(4, 4), "#.../..../..../....") << "the stroke's start went alone";
    PressUndo();
    EXPECT_EQ(Shown(4, 4), kEmpty4);

    for (int i = 0; i < 4; ++i)
        PressRedo();
    EXPECT_EQ(Shown(4, 4), after) << "and all four come back";
}

INSTANTIATE_TEST_SUITE_P(Edits, EditInAStroke, ::testing::ValuesIn(kEditsInAStroke),
                         [](const auto& param) { return std::string(param.param.name); });

// Undos and redos while a stroke is held, that leave the field as the first stroke left it:
// not as it was when the held one began.
struct TTravelInAStroke {
    const char* name;
    TKeys keys;
};

void PrintTo(const TTravelInAStroke& c, std::ostream* out) {
    *out << c.name;
}

const TTravelInAStroke kTravelsInAStroke[] = {
    {"TwoUndos", {{Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}}},
    {"ThreeUndosAndARedo",
     {{Qt::Key_Z, Qt::ControlModifier},
      {Qt::Key_Z, Qt::ControlModifier},
      {Qt::Key_Z, Qt::ControlModifier},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}}},
};

class TravelInAStroke : public Undo, public ::testing::WithParamInterface<TTravelInAStroke> {};

TEST_P(TravelInAStroke, StartsTheRestOfTheStrokeAfreshFromWhereItLeavesTheField) {
    Stroke({{0, 0}});
    Stroke({{3, 0}});
    Hold(Qt::LeftButton, {1, 1});
    Through({{2, 1}});
    ASSERT_EQ(Shown(4, 4), "#..#/.##./..../....");
    Press(GetParam().keys);
    ASSERT_EQ(Shown(4, 4), "#.../..../..../....");
    Through({{1, 3}});
    LetGo(Qt::LeftButton);
    ASSERT_EQ(Shown(4, 4), "#.../..../..../.#..");

    PressUndo();
    EXPECT_EQ(Shown(4, 4), "#.../..../..../....") << "the rest of the stroke went alone";
    PressUndo();
    EXPECT_EQ(Shown(4, 4), kEmpty4);
}

INSTANTIATE_TEST_SUITE_P(Travels, TravelInAStroke, ::testing::ValuesIn(kTravelsInAStroke),
                         [](const auto& param) { return std::string(param.param.name); });

// Keys to the grid, and the cells at the top left of the view after them.
struct TKeyDrawing {
    const char* name;
    TKeys keys;
    std::string shown;  // 10 x 6 cells
};

void PrintTo(const TKeyDrawing& c, std::ostream* out) {
    *out << c.name;
}

const TKeyDrawing kKeyDrawings[] = {
    {"GliderWithSpace",
     {{Qt::Key_Right, {}},
      {Qt::Key_Space, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Right, {}},
      {Qt::Key_Space, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Space, {}},
      {Qt::Key_Left, {}},
      {Qt::Key_Space, {}},
      {Qt::Key_Left, {}},
      {Qt::Key_Space, {}}},
     ".#......../..#......./###......./........../........../.........."},
    {"GliderWithShiftArrows",
     {{Qt::Key_Right, Qt::ShiftModifier},
      {Qt::Key_Down, {}},
      {Qt::Key_Right, Qt::ShiftModifier},
      {Qt::Key_Down, Qt::ShiftModifier},
      {Qt::Key_Left, Qt::ShiftModifier},
      {Qt::Key_Left, Qt::ShiftModifier}},
     ".#......../..#......./###......./........../........../.........."},
    // Right along row 5 to the last column and once more: at the edge the cell does not move,
    // so the last one is not toggled back.
    {"LineToTheEdge",
     {{Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Down, {}},
      {Qt::Key_Space, {}},
      {Qt::Key_Right, Qt::ShiftModifier},
      {Qt::Key_Right, Qt::ShiftModifier},
      {Qt::Key_Right, Qt::ShiftModifier},
      {Qt::Key_Right, Qt::ShiftModifier},
      {Qt::Key_Right, Qt::ShiftModifier},
      {Qt::Key_Right, Qt::ShiftModifier},
      {Qt::Key_Right, Qt::ShiftModifier},
      {Qt::Key_Right, Qt::ShiftModifier},
      {Qt::Key_Right, Qt::ShiftModifier},
      {Qt::Key_Right, Qt::ShiftModifier}},
     "........../........../........../........../........../##########"},
    // A toggled cell toggles back; plain moves in between change nothing.
    {"SpaceTwiceAndMoves",
     {{Qt::Key_Space, {}},
      {Qt::Key_Space, {}},
      {Qt::Key_End, {}},
      {Qt::Key_Space, {}},
      {Qt::Key_Home, {}},
      {Qt::Key_PageDown, {}}},
     ".........#/........../........../........../........../.........."},
};

class DrawingFromTheKeyboard : public Undo, public ::testing::WithParamInterface<TKeyDrawing> {};

TEST_P(DrawingFromTheKeyboard, TogglesTheCellsShownAtOnceEachOneEdit) {
    const TKeyDrawing& c = GetParam();
    Press(c.keys);
    EXPECT_EQ(Shown(10, 6), c.shown);
    EXPECT_EQ(Line(), "Популяция: 0");

    // Each toggle is an edit of its own: one undo takes back the last cell only.
    int live = 0;
    for (const char cell : c.shown)
        live += cell == '#';
    PressUndo();
    int left = 0;
    for (const char cell : Shown(10, 6))
        left += cell == '#';
    EXPECT_EQ(left, live - 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, DrawingFromTheKeyboard, ::testing::ValuesIn(kKeyDrawings),
                         [](const auto& param) { return std::string(param.param.name); });

// The grid as assistive technology sees it.
class AccessibleCells : public Undo {
protected:
    QAccessibleInterface* Table() const { return QAccessible::queryAccessibleInterface(Grid()); }
    std::string FocusedText() const {
        QAccessibleInterface* focused = Table()->focusChild();
        return focused ? focused->text(QAccessible::Name).toStdString() : "(none)";
    }

    // What the grid tells assistive technology: a line per event, of the events a screen
    // reader speaks from.
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
    void Listen() {
        Heard().clear();
        TMainFormProbe::WatchCellEvents([](QAccessibleEvent* event) {
            const char* kind = event->type() == QAccessible::Focus          ? "focus"
                               : event->type() == QAccessible::NameChanged  ? "changed"
                               : event->type() == QAccessible::ValueChanged ? "changed"
                                                                            : nullptr;
            if (kind == nullptr) return;
            QAccessibleInterface* about = event->accessibleInterface();
            Heard().push_back(std::string(kind) + ": " +
                              (about ? about->text(QAccessible::Name).toStdString() : "?"));
        });
    }
    void TearDown() override {
        TMainFormProbe::WatchCellEvents(nullptr);
        Undo::TearDown();
    }
};

TEST_F(AccessibleCells, TheGridIsATableOfTheRowsAndColumnsInForce) {
    QAccessibleTableInterface* table = Table()->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 10);
    EXPECT_EQ(table->columnCount(), 10);

    auto* rows = static_cast<QLineEdit*>(Native(form->WSizeEdit));
    form->WSizeEdit->SetFocus();
    QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rows, "7");
    auto* cols = static_cast<QLineEdit*>(Native(form->HSizeEdit));
    form->HSizeEdit->SetFocus();
    QTest::keyClick(cols, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(cols, "42");
    EXPECT_EQ(table->rowCount(), 7) << "rows are what «По горизонтали:» sets";
    EXPECT_EQ(table->columnCount(), 42);

    QAccessibleInterface* cell = table->cellAt(6, 41);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), "строка 7, столбец 42, мёртвая");
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), 6);
    EXPECT_EQ(place->columnIndex(), 41);
}

TEST_F(AccessibleCells, TheCurrentCellIsTheFocusedOneAndReadsItsStateBeforeAndAfterAToggle) {
    Press({{Qt::Key_Right, {}},
           {Qt::Key_Right, {}},
           {Qt::Key_Right, {}},
           {Qt::Key_Right, {}},
           {Qt::Key_Down, {}},
           {Qt::Key_Down, {}}});
    EXPECT_EQ(FocusedText(), "строка 3, столбец 5, мёртвая");
    Press({{Qt::Key_Space, {}}});
    EXPECT_EQ(FocusedText(), "строка 3, столбец 5, живая");
    QAccessibleInterface* focused = Table()->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->state().focused);

    // A click toggles too, and the cell reads what the field holds.
    QTest::mouseClick(GridViewport(), Qt::LeftButton, {}, CellCentre(4, 2));
    EXPECT_EQ(FocusedText(), "строка 3, столбец 5, мёртвая");
}

// What a screen reader speaks from: the focused cell as the current cell moves, and the
// cell's new text once the form has toggled it.
TEST_F(AccessibleCells, AMoveAndAToggleAreToldWithTheCellsNewText) {
    Listen();
    Press({{Qt::Key_Down, {}}, {Qt::Key_Down, {}}});
    Press({{Qt::Key_Right, Qt::ShiftModifier}});
    Press({{Qt::Key_Space, {}}});
    Press({{Qt::Key_Home, Qt::ControlModifier}});

    std::string heard;
    for (const std::string& line : Heard())
        heard += line + "\n";
    EXPECT_EQ(heard,
              "focus: строка 2, столбец 1, мёртвая\n"
              "focus: строка 3, столбец 1, мёртвая\n"
              "focus: строка 3, столбец 2, мёртвая\n"
              "changed: строка 3, столбец 2, живая\n"
              "changed: строка 3, столбец 2, мёртвая\n"
              "focus: строка 1, столбец 1, мёртвая\n");
}

}  // namespace
