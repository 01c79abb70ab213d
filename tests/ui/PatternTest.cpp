/*
 * Drives the main window with keys, clicks and drops to check how patterns get into and out of the
 * field. Text goes in through the clipboard or a drop's mime data, and the outcome is read back
 * from the painted cells, the size edits, the Line() text and the cell array reached through
 * TMainFormProbe. Refusals are judged against a copy of the whole field taken beforehand, along
 * with the note that gives the reason and, in several tests, the count of bell rings. Growing and
 * Refusing take their cases from tables, while the other tests build theirs inline. The run's
 * ticks come from a clock that the test advances, so a generation passes at a known point.
 */
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../support/UnwrittenFifo.h"
#include "MainWindowFixture.h"
#include "ManualClock.h"
#include "Pattern.h"

namespace {

// Decodes to the rows .#. / ..# / ###, which the expected pictures below repeat at an offset. The
// box's dead cells matter as much as its live ones, since a paste writes both.
constexpr const char* kGliderRle = "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";

// The main window, active, on a clock the test moves; the clipboard and the keys reach the
// grid as a user's would.
class Patterns : public FocusedGridWindow {
protected:
    QWidget* Viewport() const { return GridViewport(); }

    // Sends the keys in list order straight to the grid's widget, so they reach it whichever
    // widget has the focus.
    void Press(const TKeys& keys) {
        for (const auto& [key, modifiers] : keys)
            QTest::keyClick(Grid(), key, modifiers);
    }
    // The moves run before Ctrl+V because the pattern's top-left corner lands on the current cell.
    // With no moves it lands wherever earlier clicks or keys left that cell.
    void Paste(const std::string& text, const TKeys& moves = {}) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        Press(moves);
        QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
    }
    static std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }

    // Random cells in rows and columns 1..rows, 1..cols of the field.
    void Seed(int rows, int cols, unsigned seed) {
        // A fixed seed makes the field the same on each run, with roughly one cell in three live.
        std::mt19937 random(seed);
        TCellField& cells = TMainFormProbe::Cells(*form);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                cells[r][c] = static_cast<std::uint8_t>(random() % 3 == 0);
        // The cells were written straight into the array, past the grid's own input handling, so
        // the grid has to be told to paint them before a test compares what is shown.
        form->LifeGrid->Refresh();
    }
    // Takes grid coordinates counted from 0, while the array keeps its first cell at [1][1]:
    // column 3, row 4 is read from [5][4].
    bool Live(int col, int row) const { return TMainFormProbe::Cells(*form)[row + 1][col + 1]; }

    // Everything in the edit selected, then typed over key by key.
    void Type(TSpinEdit* edit, const std::string& text) {
        // Selecting the old text first makes the typed digits replace it. Since they arrive one
        // key at a time, the edit holds 5 on its way to 50.
        edit->SetFocus();
        auto* line = static_cast<QLineEdit*>(Native(edit));
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, QString::fromStdString(text));
    }
    // A drag from another program let go over the grid's client point (x, y).
    void Drop(QMimeData* data, QPoint at) { DragAndDrop(Viewport(), data, at); }

    // The grid's accessible description carries the refusal text. TMainFormProbe::Notice() is the
    // visible label, and the tests check that the two agree.
    std::string Notice() const { return Grid()->accessibleDescription().toStdString(); }

    TManualClock clock;  // in place before SetUp builds the window and its timer
};

TEST_F(Patterns, PasteWritesTheWholeBoxAtTheCurrentCellAndShowsItAtOnce) {
    // Two clicks: (4, 3) lies inside the box the glider will cover, (0, 0) outside it.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, CellCentre(4, 3));
    // This click comes second so that the current cell is left at (0, 0), from where the moves
    // below are counted.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    ASSERT_EQ(Shown(8, 6), "#......./......../......../....#.../......../........");
    QApplication::processEvents();  // nothing else is left to repaint the grid

    // Three steps right and two down put the corner at (3, 2), so the box covers columns 3 to 5
    // and rows 2 to 4. The live cell (4, 3) falls on the middle of the box, which is dead in the
    // glider, and must go out.
    Paste(kGliderRle, {{Qt::Key_Right, {}},
                       {Qt::Key_Right, {}},
                       {Qt::Key_Right, {}},
                       {Qt::Key_Down, {}},
                       {Qt::Key_Down, {}}});
    EXPECT_EQ(Shown(8, 6), "#......./......../....#.../.....#../...###../........")
        << "the box's dead cells replace live ones; the cell outside it stays";
    EXPECT_EQ(form->WSizeEdit->Text(), "10");
    EXPECT_EQ(form->HSizeEdit->Text(), "10");
    EXPECT_EQ(Line(), "Популяция: 0");
    EXPECT_EQ(TMainFormProbe::Generation(*form), 0);
}

// One paste that needs a larger field than 10 x 10 in at least one direction. The size expected in
// a direction is the larger of 10 and the current cell's index plus the pattern's extent.
struct TGrowCase {
    const char* name;
    TKeys moves;       // from the top-left cell of a 10 x 10 field
    std::string text;  // the pattern, at least two cells wide and tall
    int rows, cols;    // the size needed, and no more
};

void PrintTo(const TGrowCase& c, std::ostream* out) {
    *out << c.name;
}

// Builds the plaintext form: a name line, then one row per line. A height of 2 gives "!Name:
// column", "O", "O".
std::string ColumnOfLiveCells(int height) {
    std::string text = "!Name: column\n";
    for (int i = 0; i < height; ++i)
        text += "O\n";
    return text;
}

// GliderAtTheLastCell starts at (9, 9) and needs 9 + 3 = 12 both ways. RowFromTheLastRow returns
// to column 0 of row 9, so 9 + 2 = 11 rows and 20 columns. The last two cases grow one direction
// to its limit, 50 rows or 100 columns, and must leave the other at 10.
const TGrowCase kGrowCases[] = {
    {"GliderAtTheLastCell", {{Qt::Key_End, Qt::ControlModifier}}, kGliderRle, 12, 12},
    {"RowFromTheLastRow",
     {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, {}}},
     "x = 20, y = 2\n20o$o!",
     11,
     20},
    {"ColumnOfTheLargestHeight",
     {{Qt::Key_Right, {}}, {Qt::Key_Right, {}}},
     ColumnOfLiveCells(50),
     50,
     10},
    {"WidestFromTheFirstColumn", {{Qt::Key_Down, {}}}, "x = 100, y = 2\n100o$99bo!", 10, 100},
};

class Growing : public Patterns, public ::testing::WithParamInterface<TGrowCase> {};

TEST_P(Growing, APatternPastTheFieldInForceGrowsItThroughTheEditsJustEnough) {
    const TGrowCase& c = GetParam();
    Press(c.moves);
    // Remembered before the paste, because both the check that the current cell stayed and the
    // read-back of the box count from here.
    const int col = form->LifeGrid->Col(), row = form->LifeGrid->Row();
    Paste(c.text);
    // WSizeEdit holds the number of rows and HSizeEdit the number of columns; RowFromTheLastRow,
    // for one, expects 11 and 20. The grid's own counts must agree with the edits.
    EXPECT_EQ(form->WSizeEdit->Text(), std::to_string(c.rows));
    EXPECT_EQ(form->HSizeEdit->Text(), std::to_string(c.cols));
    EXPECT_EQ(form->LifeGrid->RowCount(), c.rows);
    EXPECT_EQ(form->LifeGrid->ColCount(), c.cols);
    EXPECT_EQ(form->LifeGrid->Col(), col) << "the current cell stays where the pattern went";
    EXPECT_EQ(form->LifeGrid->Row(), row);
    // The whole box, read back from where it went.
    const TPatternRead read = ReadPattern(c.text);
    // The expected cells come from the program's own reader, so the loop checks where the pattern
    // was placed rather than how it was parsed. The assertion has to stop the test here, as the
    // result is dereferenced next.
    ASSERT_TRUE(read.Pattern) << read.Error.Message;
    const TPattern& pattern = *read.Pattern;
    for (int r = 0; r < pattern.Height; ++r)
        for (int k = 0; k < pattern.Width; ++k)
            ASSERT_EQ(Live(col + k, row + r), pattern.Live(r, k)) << "cell " << k << ", " << r;
    EXPECT_EQ(Line(), "Популяция: 0");
    // Growing the field by a paste must not start a run.
    EXPECT_EQ(form->StartBtn->Caption(), "Старт");
}

INSTANTIATE_TEST_SUITE_P(Paste, Growing, ::testing::ValuesIn(kGrowCases),
                         [](const auto& param) { return std::string(param.param.name); });

// One paste that must change nothing but the note and the bell.
struct TRefusalCase {
    const char* name;
    // Keys pressed before the paste. Ctrl+End leads to (9, 9), where 42 rows would need 9 + 42 =
    // 51 and 92 columns would need 101, one past the limits of 50 and 100.
    TKeys moves;
    const char* text;
    const char* says;  // a part of the notice that tells why
};

void PrintTo(const TRefusalCase& c, std::ostream* out) {
    *out << c.name;
}

// One byte over the megabyte limit. The table below keeps only the c_str() pointers of this string
// and the next, so both must be defined above it and stay unmodified: objects at namespace scope
// in one source file are initialised in order of definition.
const std::string kMegabyteAndOne(1024 * 1024 + 1, 'o');
// 101 rows of one live cell.
const std::string kPlaintext101Rows = [] {
    // 101 is above both limits named in the note, 50 rows and 100 columns.
    std::string rows;
    for (int i = 0; i < 101; ++i)
        rows += "O\n";
    return rows;
}();

// From the last cell of 10 x 10 a pattern may be at most 41 rows tall and 91 columns wide.
const TRefusalCase kRefusals[] = {
    {"OneRowTooTall",
     {{Qt::Key_End, Qt::ControlModifier}},
     "x = 3, y = 42\no41$o!",
     "не помещается"},
    {"OneColumnTooWide",
     {{Qt::Key_End, Qt::ControlModifier}},
     "x = 92, y = 1\n92o!",
     "не помещается"},
    {"NoPattern", {}, "Здравствуй, мир", "не образец"},
    {"AnotherRule", {}, "x = 3, y = 3, rule = B36/S23\nbo$2bo$3o!", "B36/S23"},
    {"ABrokenRun", {}, "x = 3, y = 3\nbo$2bo$3q!", "строка 2, знак"},
    {"ARowLongerThanTheHeader", {}, "x = 3, y = 3\nbo$4o$3o!", "длиннее"},
    {"MoreThanAMegabyte", {}, kMegabyteAndOne.c_str(), "текст больше 1 МБ"},
    // Larger than any field: the note names the field the user knows.
    {"LargerThanTheField",
     {},
     "x = 120, y = 60\n120o!",
     "образец больше поля: в поле не больше 50 строк и 100 столбцов"},
    {"APlaintextLargerThanTheField",
     {},
     kPlaintext101Rows.c_str(),
     "образец больше поля: в поле не больше 50 строк и 100 столбцов"},
};

class Refusing : public Patterns, public ::testing::WithParamInterface<TRefusalCase> {};

TEST_P(Refusing, ARefusedPasteLeavesFieldAndEditsBitForBitBeepsAndSaysWhy) {
    const TRefusalCase& c = GetParam();
    // Fills the array up to FieldCapacity, well past the 10 x 10 in force, so that a stray write
    // outside the shown cells would also be caught by the comparison.
    Seed(FieldCapacity, FieldCapacity, 7);
    Press(c.moves);
    // The copies are taken after the moves, which leaves the paste as the only thing between them
    // and the checks.
    const TBytes field = WholeField();
    const std::string shown = Shown(10, 10);
    // The bell count is compared as a difference, so rings from before the paste do not matter.
    const int rings = TMainFormProbe::BellRings();

    Paste(c.text);
    EXPECT_EQ(TMainFormProbe::BellRings() - rings, 1);
    EXPECT_TRUE(WholeField() == field) << "the field changed";
    EXPECT_EQ(Shown(10, 10), shown);
    EXPECT_EQ(form->WSizeEdit->Text(), "10");
    EXPECT_EQ(form->HSizeEdit->Text(), "10");
    EXPECT_EQ(form->LifeGrid->RowCount(), 10);
    EXPECT_EQ(form->LifeGrid->ColCount(), 10);
    const std::string notice = Notice();
    EXPECT_FALSE(notice.empty());
    EXPECT_NE(notice.find(c.says), std::string::npos) << notice;
    const QLabel* note = TMainFormProbe::Notice();
    // A missing label has to end the test here, because its text is read next.
    ASSERT_NE(note, nullptr) << "shown near the field";
    EXPECT_EQ(note->text().toStdString(), notice);
}

INSTANTIATE_TEST_SUITE_P(Paste, Refusing, ::testing::ValuesIn(kRefusals),
                         [](const auto& param) { return std::string(param.param.name); });

// A note is about what was refused: once the field changes another way (here a drop, which no
// key or click comes with), it goes.
TEST_F(Patterns, ANoteGoesWhenTheNextDropSucceeds) {
    // Refused on purpose, to have a note on show that the drop can then remove.
    Paste("Здравствуй, мир");
    ASSERT_NE(TMainFormProbe::Notice(), nullptr);
    // Drop gets a bare pointer; the test keeps ownership and frees the data at the end of its
    // scope.
    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromUtf8(kGliderRle));
    Drop(data.get(), CellCentre(2, 2));
    // With the corner at (2, 2), the glider's bottom row fills columns 2 to 4 of row 4, so (3, 4)
    // is its middle cell.
    EXPECT_TRUE(Live(3, 4)) << "the drop took";
    EXPECT_EQ(TMainFormProbe::Notice(), nullptr);

    // A drop that is refused in turn shows its own note.
    auto bad = std::make_unique<QMimeData>();
    bad->setText(QStringLiteral("Здравствуй, мир"));
    Drop(bad.get(), CellCentre(2, 2));
    EXPECT_NE(TMainFormProbe::Notice(), nullptr);
}

// On the field's bottom row a note goes above the current cell, so that it covers neither the
// buttons below the field nor anything past the window, and a long one wraps inside it.
TEST_F(Patterns, ALongNoteAboutTheBottomRowStandsAboveTheCellInsideTheField) {
    // At 50 x 100 the field cannot grow further, so a pattern of 36 x 9 pasted at the last cell is
    // refused, and the current cell is in the bottom row.
    Type(form->WSizeEdit, "50");
    Type(form->HSizeEdit, "100");
    form->LifeGrid->SetFocus();
    Paste("x = 36, y = 9\n36o!", {{Qt::Key_End, Qt::ControlModifier}});
    const QLabel* note = TMainFormProbe::Notice();
    ASSERT_NE(note, nullptr);
    EXPECT_NE(note->text().toStdString().find("не помещается от этой клетки"), std::string::npos);
    // The note, the cell and the grid have different parents, so their positions are all mapped to
    // the window before they are compared.
    const QRect shown(note->mapTo(Window(), QPoint(0, 0)), note->size());
    const TRect cell = form->LifeGrid->CellRect(form->LifeGrid->Col(), form->LifeGrid->Row());
    ASSERT_GT(cell.Width(), 0) << "the current cell is in view";
    const QPoint cellAt = GridViewport()->mapTo(Window(), QPoint(cell.Left, cell.Top));
    // QRect::bottom() is the last row of pixels inside the rectangle, so a strict comparison means
    // that the note does not touch the cell.
    EXPECT_LT(shown.bottom(), cellAt.y()) << "above the current cell";
    const QWidget* grid = Native(form->LifeGrid);
    const QRect field(grid->mapTo(Window(), QPoint(0, 0)), grid->size());
    EXPECT_LE(shown.bottom(), field.bottom()) << "not over the buttons";
    EXPECT_TRUE(Window()->rect().contains(shown)) << "inside the window";
    EXPECT_LE(shown.width(), Window()->width());
}

// The program's resident memory, in bytes.
long long Resident() {
    // The second number in statm is the count of resident pages, which the page size turns into
    // bytes. The result is 0 if the file cannot be opened or parsed.
    long long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

// A rule or a file's name that looks like markup is refused with a note that shows it as it is,
// at once: nothing it names is loaded, neither a pipe that nobody writes, nor endless zeroes,
// nor a huge image.
TEST_F(Patterns, MarkupInARefusedPasteOrDropIsShownAsItIsAndLoadsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The relative names in the rules, such as p, resolve against the current directory. It is
    // moved into the temporary folder for the cases and put back at the end.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // Opening a pipe for reading blocks until something opens it for writing, so a note that tried
    // to load p as an image would hang.
    const TUnwrittenFifo fifo("p");  // a rule has room for a short name only
    ASSERT_TRUE(fifo.Made());
    // A file name cannot contain a slash, so it is spelled as the entity &#47;, which a markup
    // reader would turn into /dev/zero. The note must show the entity undecoded.
    const QString folder = dir.filePath("<img src=&#47;dev&#47;zero>");
    ASSERT_TRUE(QDir().mkdir(folder));
    struct TCase {
        std::string rule;  // empty: the folder dropped
        std::string says;
    };
    const TCase cases[] = {
        {"<img src=p>", "правило <img src=p> не поддерживается"},
        {"<img src=/dev/zero>", "правило <img src=/dev/zero> не поддерживается"},
        {"<img width=99999 src=a>", "правило <img width=99999 src=a> не"},
        {"<b>BOLD</b>", "правило <b>BOLD</b> не поддерживается"},
        {"", "не удалось прочитать файл «\u2068<img src=&#47;dev&#47;zero>\u2069»: это папка"},
    };
    Seed(10, 10, 3);
    const TBytes field = WholeField();
    // Measured once before the loop, so the limit of 8 MB at the end covers the growth over all
    // the cases together.
    const long long resident = Resident();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.says);
        QElapsedTimer took;
        took.start();
        if (c.rule.empty()) {
            auto data = std::make_unique<QMimeData>();
            data->setUrls({QUrl::fromLocalFile(folder)});
            Drop(data.get(), CellCentre(2, 2));
        } else {
            Paste("x = 1, y = 1, rule = " + c.rule + "\no!\n");
        }
        // Handled inside the timed stretch, so that work the note puts off until the event loop
        // turns counts towards the limit too.
        QApplication::processEvents();
        EXPECT_LT(took.elapsed(), 1500) << "the refusal waited on what it names";
        EXPECT_TRUE(WholeField() == field);
        EXPECT_NE(Notice().find(c.says), std::string::npos) << Notice();
        const QLabel* note = TMainFormProbe::Notice();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text().toStdString(), Notice());
        // A QLabel left at its default format guesses from the text and would render strings like
        // these as rich text.
        EXPECT_EQ(note->textFormat(), Qt::PlainText);
    }
    EXPECT_LT(Resident() - resident, 8 * 1024 * 1024) << "the notes took memory";
    QDir::setCurrent(before);
}

TEST_F(Patterns, APasteWhileRunningKeepsTheRunAndTheCountAndTheCellsTakePartAtTheNextTick) {
    Click(form->StartBtn);
    clock.Advance(500);
    // The field is still empty, yet the line reads 1: the number follows the generations played,
    // not the live cells.
    ASSERT_EQ(Line(), "Популяция: 1");
    form->LifeGrid->SetFocus();
    Paste(kGliderRle);
    EXPECT_EQ(Shown(4, 4), ".#../..#./###./....");
    EXPECT_EQ(form->StartBtn->Caption(), "Стоп");
    EXPECT_TRUE(form->LifeTimer->Enabled());
    // The paste falls between two ticks, so neither the line nor the generation may move until the
    // clock does.
    EXPECT_EQ(Line(), "Популяция: 1");
    EXPECT_EQ(TMainFormProbe::Generation(*form), 1);

    // One more tick applies B3/S23 to the pasted cells: the glider's top row empties and the rest
    // becomes #.# / .## / .#. one row lower.
    clock.Advance(500);
    EXPECT_EQ(Line(), "Популяция: 2");
    EXPECT_EQ(Shown(4, 4), "..../#.#./.##./.#..") << "the glider's next generation";
    Click(form->StartBtn);
}

// A field size with the keys used to copy and to paste it; the trips cover both Ctrl+C and Ctrl+V
// and the Insert shortcuts, and also mix them.
struct TRoundTrip {
    int rows, cols;
    std::pair<Qt::Key, Qt::KeyboardModifiers> copy, paste;
};

TEST_F(Patterns, CopyThenClearThenPasteAtTheTopLeftGivesTheSameField) {
    // Unequal sides, as in 13 x 37, would expose rows and columns swapped in the header or the
    // cells. Going from 50 x 100 to 5 x 5 also makes the field shrink between trips.
    const TRoundTrip trips[] = {
        {13, 37, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}},
        {50, 100, {Qt::Key_Insert, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier}},
        {5, 5, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier}},
    };
    for (const TRoundTrip& t : trips) {
        SCOPED_TRACE(testing::Message() << t.rows << " x " << t.cols);
        Type(form->WSizeEdit, std::to_string(t.rows));
        Type(form->HSizeEdit, std::to_string(t.cols));
        Click(form->ClearBtn);
        Seed(t.rows, t.cols, static_cast<unsigned>(t.rows * t.cols));
        // Taken after the clearing and seeding, and compared over the whole array, so a cell left
        // behind outside the current size would show up as well.
        const TBytes field = WholeField();

        form->LifeGrid->SetFocus();
        QTest::keyClick(Grid(), t.copy.first, t.copy.second);
        const std::string header =
            "x = " + std::to_string(t.cols) + ", y = " + std::to_string(t.rows) + ", rule = B3/S23";
        EXPECT_EQ(Clipboard().substr(0, header.size()), header);

        Click(form->ClearBtn);
        // Without an empty field here, the final comparison could succeed on cells that never
        // left.
        ASSERT_EQ(Shown(5, 5), "...../...../...../...../.....");
        form->LifeGrid->SetFocus();
        QTest::keyClick(Grid(), Qt::Key_End, Qt::ControlModifier);  // away from the top left
        QTest::keyClick(Grid(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(Grid(), t.paste.first, t.paste.second);
        EXPECT_TRUE(WholeField() == field) << "the pasted field differs from the copied one";
        EXPECT_EQ(form->WSizeEdit->Text(), std::to_string(t.rows));
        EXPECT_EQ(form->HSizeEdit->Text(), std::to_string(t.cols));
    }
}

TEST_F(Patterns, CtrlVInASizeEditPastesIntoTheEditAndLeavesTheField) {
    Seed(10, 10, 3);
    const TBytes field = WholeField();
    // An unchanged count at the end shows that the grid did not also take the text as a pattern
    // and refuse it with a beep.
    const int rings = TMainFormProbe::BellRings();
    QGuiApplication::clipboard()->setText("23");
    form->WSizeEdit->SetFocus();
    auto* line = static_cast<QLineEdit*>(Native(form->WSizeEdit));
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->WSizeEdit->Text(), "23");
    // The pasted number takes effect at once as the row count, while the cells already in the
    // field stay as they were.
    EXPECT_EQ(form->LifeGrid->RowCount(), 23);
    EXPECT_TRUE(WholeField() == field);
    EXPECT_EQ(TMainFormProbe::BellRings(), rings);
}

TEST_F(Patterns, DroppedTextOrFileGoesToTheCellUnderTheDropPoint) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("glider.cells");
    {
        // The inner block closes the file, which flushes its bytes to disk before the drop reads
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first row is shorter than the others; its missing cell counts as dead, so this is
        // the same glider as the RLE one.
        file.write("!Name: Glider\n.O\n..O\nOOO\n");
    }

    auto text = std::make_unique<QMimeData>();
    text->setText(kGliderRle);
    Drop(text.get(), CellCentre(4, 3));
    EXPECT_EQ(form->LifeGrid->Col(), 4);
    EXPECT_EQ(form->LifeGrid->Row(), 3);
    auto file = std::make_unique<QMimeData>();
    file->setUrls({QUrl::fromLocalFile(path)});
    Drop(file.get(), CellCentre(0, 0));
    // The boxes cover rows 3 to 5 and rows 0 to 2, so the second drop leaves the first glider
    // whole.
    EXPECT_EQ(Shown(8, 6), ".#....../..#...../###...../.....#../......#./....###.");
    EXPECT_EQ(Line(), "Популяция: 0");
}

TEST_F(Patterns, ADropOfALargeOrMissingFileOrBesideTheCellsIsRefusedAndSaysWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString large = dir.filePath("large.rle");
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit, and made of dots, which are dead cells in plaintext, so it is
        // the size that gets it refused.
        file.write(QByteArray(1024 * 1024 + 1, '.'));
    }
    struct TCase {
        QString file;  // empty: the glider as text
        QPoint at;
        const char* says;
    };
    // The files in the second and third cases are never created. The last case drops a good
    // pattern at column 12 of a field whose columns end at 9, so only the place is wrong.
    const TCase cases[] = {
        {large, CellCentre(2, 2), "файл «\u2068large.rle\u2069» больше 1 МБ"},
        {dir.filePath("gone.rle"), CellCentre(2, 2),
         "не удалось прочитать файл «\u2068gone.rle\u2069»: нет такого файла или папки"},
        // A name's marks turn nothing of the note around it, nor break its line.
        {dir.filePath(QString::fromUtf8("rtl\u202Eelr\n\x1b.rle")), CellCentre(2, 2),
         "файл «\u2068rtlU+202EelrU+000AU+001B.rle\u2069»: нет такого"},
        {QString(), CellCentre(12, 2), "вне клеток поля"},  // right of the last column
    };
    Seed(10, 10, 5);
    const TBytes field = WholeField();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.says);
        const int rings = TMainFormProbe::BellRings();
        auto data = std::make_unique<QMimeData>();
        if (c.file.isEmpty())
            data->setText(kGliderRle);
        else
            data->setUrls({QUrl::fromLocalFile(c.file)});
        // Dropping must leave the cells alone and ring exactly once, whether the reason lies in
        // the file or in the drop point.
        Drop(data.get(), c.at);
        EXPECT_TRUE(WholeField() == field);
        EXPECT_EQ(TMainFormProbe::BellRings() - rings, 1);
        EXPECT_NE(Notice().find(c.says), std::string::npos) << Notice();
    }
}

}  // namespace
