#include "Unit1.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "ByteSize.h"
#include "GifAnimation.h"
#include "LibraryForm.h"
#include "Pattern.h"
#include "PatternText.h"
#include "Progress.h"
#include "Published.h"
#include "TextFile.h"
#include "Zoom.h"

extern const char Unit1LayoutText[];

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* Owner) : TForm(Owner) {}

std::string_view TMainForm::LayoutText() const {
    return Unit1LayoutText;
}

void TMainForm::Publish(TPublishTable& table) {
    table.Member("Panel1", Panel1);
    table.Member("Panel2", Panel2);
    table.Member("Panel3", Panel3);
    table.Member("LifeGrid", LifeGrid);
    table.Member("GroupBox1", GroupBox1);
    table.Member("Splitter1", Splitter1);
    table.Member("Label1", Label1);
    table.Member("Label2", Label2);
    table.Member("CellColorBox", CellColorBox);
    table.Member("Label3", Label3);
    table.Member("WSizeEdit", WSizeEdit);
    table.Member("HSizeEdit", HSizeEdit);
    table.Member("StartBtn", StartBtn);
    table.Member("ClearBtn", ClearBtn);
    table.Member("NextBtn", NextBtn);
    table.Member("LifeTimer", LifeTimer);
    table.Member("StatusBar", StatusBar);
    table.Member("GroupBox2", GroupBox2);
    table.Member("TrackBar1", TrackBar1);
    table.Member("Label4", Label4);
    table.Member("Label5", Label5);
    table.Member("OpenDialog1", OpenDialog1);
    table.Member("SaveDialog1", SaveDialog1);
    table.Member("SaveAnimationDialog", SaveAnimationDialog);

    table.Handler("FormCreate", this, &TMainForm::FormCreate);
    table.Handler("CellColorBoxChange", this, &TMainForm::CellColorBoxChange);
    table.Handler("ClearBtnClick", this, &TMainForm::ClearBtnClick);
    table.Handler("HSizeEditChange", this, &TMainForm::HSizeEditChange);
    table.Handler("WSizeEditChange", this, &TMainForm::WSizeEditChange);
    table.Handler("LifeGridDrawCell", this, &TMainForm::LifeGridDrawCell);
    table.Handler("LifeGridMouseDown", this, &TMainForm::LifeGridMouseDown);
    table.Handler("LifeGridMouseMove", this, &TMainForm::LifeGridMouseMove);
    table.Handler("LifeGridMouseUp", this, &TMainForm::LifeGridMouseUp);
    table.Handler("LifeTimerTimer", this, &TMainForm::LifeTimerTimer);
    table.Handler("NextBtnClick", this, &TMainForm::NextBtnClick);
    table.Handler("StartBtnClick", this, &TMainForm::StartBtnClick);
    table.Handler("TrackBar1Change", this, &TMainForm::TrackBar1Change);
    table.Handler("LifeGridPasteText", this, &TMainForm::LifeGridPasteText);
    table.Handler("LifeGridCopyText", this, &TMainForm::LifeGridCopyText);
    table.Handler("LifeGridDropText", this, &TMainForm::LifeGridDropText);
    table.Handler("FormOpen", this, &TMainForm::FormOpen);
    table.Handler("FormSave", this, &TMainForm::FormSave);
    table.Handler("FormSaveAnimation", this, &TMainForm::FormSaveAnimation);
    table.Handler("LifeGridStrokeBegin", this, &TMainForm::LifeGridStrokeBegin);
    table.Handler("LifeGridStrokeEnd", this, &TMainForm::LifeGridStrokeEnd);
    table.Handler("LifeGridToggleCell", this, &TMainForm::LifeGridToggleCell);
    table.Handler("LifeGridCellText", this, &TMainForm::LifeGridCellText);
    table.Handler("ClearBtnBeforeClick", this, &TMainForm::ClearBtnBeforeClick);
    table.Handler("FormUndo", this, &TMainForm::FormUndo);
    table.Handler("FormRedo", this, &TMainForm::FormRedo);
    table.Handler("FormZoomIn", this, &TMainForm::FormZoomIn);
    table.Handler("FormZoomOut", this, &TMainForm::FormZoomOut);
    table.Handler("FormZoomReset", this, &TMainForm::FormZoomReset);
    table.Handler("LifeGridMouseWheel", this, &TMainForm::LifeGridMouseWheel);
    table.Handler("StartBtnBeforeClick", this, &TMainForm::StartBtnBeforeClick);
    table.Handler("NextBtnBeforeClick", this, &TMainForm::NextBtnBeforeClick);
    table.Handler("LifeGridBackspace", this, &TMainForm::LifeGridBackspace);
    table.Handler("FormLibrary", this, &TMainForm::FormLibrary);
}

void TMainForm::FormCreate(TObject*) {
    ClearField(Cells);
    Painting = false;
    Generation = 0;
    ShowGeneration();
    DesignedColWidth = LifeGrid->DefaultColWidth();
    DesignedRowHeight = LifeGrid->DefaultRowHeight();
}

int TMainForm::RowsInForce() const {
    return std::min(WSizeEdit->Value(), FieldCapacity);
}

int TMainForm::ColsInForce() const {
    return std::min(HSizeEdit->Value(), FieldCapacity);
}

int TMainForm::CountNeighbours(int Row, int Col) {
    return ::CountNeighbours(Cells, RowsInForce(), ColsInForce(), Row, Col);
}

namespace {

// At the largest int the count stays there (after some 248 days at full speed) rather than
// overflow.
int CountAfterAStep(int Generation) {
    return Generation < std::numeric_limits<int>::max() ? Generation + 1 : Generation;
}

}  // namespace

// Each generation is logged as it is computed, so that Backspace can go back through it.
void TMainForm::NextGeneration() {
    const int rows = RowsInForce(), cols = ColsInForce();
    Generations.Before(Cells, rows, cols, Generation);
    ::NextGeneration(Cells, rows, cols);
    Generations.After(Cells, CountAfterAStep(Generation));
    BackSeries = false;
}

// The counter is what the status bar calls the population.
void TMainForm::ShowGeneration() {
    StatusBar->SetSimpleText("Популяция: " + std::to_string(Generation));
}

void TMainForm::LifeGridDrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
    const TColor colour = Cells[ARow + 1][ACol + 1] == 1 ? CellColorBox->Selected() : clWindow;
    TCanvas* canvas = LifeGrid->Canvas();
    canvas->Brush()->SetColor(colour);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Pen()->SetColor(colour);
    canvas->FillRect(Rect);
}

// The grid follows the edits at once; the field keeps the cells that leave the view.
void TMainForm::WSizeEditChange(TObject*) {
    LifeGrid->SetRowCount(RowsInForce());
}

void TMainForm::HSizeEditChange(TObject*) {
    LifeGrid->SetColCount(ColsInForce());
}

// Empties the whole field, hidden cells too; the run state and the size stay as they are.
void TMainForm::ClearBtnClick(TObject*) {
    ClearField(Cells);
    LifeGrid->Refresh();
    Generation = 0;
    ShowGeneration();
}

void TMainForm::LifeGridMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    Painting = true;
    LastCol = -1;
    LastRow = -1;
}

void TMainForm::LifeGridMouseMove(TObject*, TShiftState, int X, int Y) {
    if (!Painting) return;
    int Col = -1, Row = -1;
    LifeGrid->MouseToCell(X, Y, Col, Row);
    if (Col == LastCol && Row == LastRow) return;
    // The grid never shows more than the field holds, so a cell under the pointer is in it.
    if (Col >= 0 && Row >= 0) {
        ToggleCell(Cells, Row + 1, Col + 1);
        LifeGrid->Refresh();
    }
    LastCol = Col;
    LastRow = Row;
}

void TMainForm::LifeGridMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    Painting = false;
}

void TMainForm::CellColorBoxChange(TObject*) {
    LifeGrid->Refresh();
}

void TMainForm::NextBtnClick(TObject*) {
    NextGeneration();
    Generation = CountAfterAStep(Generation);
    // The new count first: the grid's refresh then puts both on the screen at once.
    ShowGeneration();
    LifeGrid->Refresh();
}

// A tick is one step, just as a click of NextBtn.
void TMainForm::LifeTimerTimer(TObject* Sender) {
    NextBtnClick(Sender);
}

// The run state is the caption: "Старт" while stopped, "Стоп" while running.
void TMainForm::StartBtnClick(TObject*) {
    if (StartBtn->Caption() == "Старт") {
        StartBtn->SetCaption("Стоп");
        LifeTimer->SetEnabled(true);
        NextBtn->SetEnabled(false);
    } else {
        StartBtn->SetCaption("Старт");
        LifeTimer->SetEnabled(false);
        NextBtn->SetEnabled(true);
    }
}

// The timer ignores the interval it already has, so a move that ends where it began keeps
// the wait going.
void TMainForm::TrackBar1Change(TObject*) {
    LifeTimer->SetInterval(TrackBar1->Position());
}

// Pattern exchange. The field grows for a pattern through the size edits, as if the user had
// typed the new size; the generation counter and the run state are left alone.

void TMainForm::LifeGridPasteText(TObject*, const TDropped& What) {
    TakeIn(What, LifeGrid->Col(), LifeGrid->Row(), reNoteOnly);
}

void TMainForm::LifeGridCopyText(TObject*, std::string& Text) {
    Text = FieldInForceRle("");
}

// The field in force only: hidden cells are not the user's to copy or save.
std::string TMainForm::FieldInForceRle(std::string_view Name) const {
    return WriteRle(Cells, std::max(RowsInForce(), 1), std::max(ColsInForce(), 1), Name);
}

namespace {

std::string WithoutFolders(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// A file as a refusal names it: its name without the folders, which a note has no room for,
// shown as plain text that leaves the rest of the note as it is written.
std::string Quoted(const std::string& path) {
    return "«" + ShownText(WithoutFolders(path)) + "»";
}

// The same in English, for a terminal: its quotes are plain ones.
std::string QuotedInEnglish(const std::string& path) {
    std::string quoted(1, '\'');
    quoted += ShownText(WithoutFolders(path));
    return quoted += '\'';
}

// A reason, when there is one, after what failed.
std::string Because(const std::string& reason) {
    return reason.empty() ? "" : ": " + reason;
}

// Why a file could not be read, as the system says it in the terminal's language.
std::string SystemBecause(const TDropped& What) {
    return Because(What.Error != 0 ? std::strerror(What.Error) : "not a regular file");
}

}  // namespace

void TMainForm::LifeGridDropText(TObject*, int ACol, int ARow, const TDropped& What) {
    if (ACol < 0 || ARow < 0)
        Refuse("сюда нельзя положить образец: вне клеток поля", {}, reNoteOnly);
    else
        TakeIn(What, ACol, ARow, reNoteOnly);
}

// What a paste or a drop brings, placed at the cell, or refused with the reason.
void TMainForm::TakeIn(const TDropped& What, int Col, int Row, TRefusalEcho Echo) {
    if (What.Kind == dkFileTooLarge)
        Refuse("файл " + Quoted(What.FileName) + " больше " + ByteSizeText(What.Limit),
               "the file " + QuotedInEnglish(What.FileName) + " is larger than " +
                   ByteSizeText(What.Limit, lnEnglish),
               Echo);
    else if (What.Kind == dkFileUnreadable)
        Refuse("не удалось прочитать файл " + Quoted(What.FileName) + Because(What.Reason),
               "cannot read the file " + QuotedInEnglish(What.FileName) + SystemBecause(What),
               Echo);
    else if (What.Kind == dkTextTooLarge)
        Refuse("текст больше " + ByteSizeText(What.Limit),
               "the text is larger than " + ByteSizeText(What.Limit, lnEnglish), Echo);
    else if (What.Kind == dkOutOfMemory)
        Refuse("не хватает памяти, чтобы прочитать образец",
               "not enough memory to read the pattern", Echo);
    else
        PasteAt(What.Text, Col, Row, Echo);
}

void TMainForm::PasteAt(const std::string& Text, int Col, int Row, TRefusalEcho Echo) {
    const TPatternRead read = ReadPattern(Text);
    if (read.Pattern)
        PlacePattern(*read.Pattern, Col, Row, Echo);
    else if (read.Error.TooLarge)
        Refuse("образец больше поля: " + FieldLimitText(),
               "the pattern is larger than the field: " + FieldLimitText(lnEnglish), Echo);
    else
        Refuse(read.Error.Message, read.Error.English, Echo);
}

void TMainForm::PlacePattern(const TPattern& Pattern, int Col, int Row, TRefusalEcho Echo) {
    const int rows = Row + Pattern.Height;
    const int cols = Col + Pattern.Width;
    if (rows > WSizeEdit->MaxValue() || cols > HSizeEdit->MaxValue()) {
        Refuse("образец (строк: " + std::to_string(Pattern.Height) +
                   ", столбцов: " + std::to_string(Pattern.Width) +
                   ") не помещается от этой клетки: " + FieldLimitText(),
               "the pattern (rows: " + std::to_string(Pattern.Height) +
                   ", columns: " + std::to_string(Pattern.Width) +
                   ") does not fit from this cell: " + FieldLimitText(lnEnglish),
               Echo);
        return;
    }
    // Growing the field is no edit of its own, and an undo leaves the size alone. It grows
    // inside the bracket: a stroke held while running is taken on the size it ran on.
    EditCells([&] {
        if (rows > RowsInForce()) WSizeEdit->SetValue(rows);
        if (cols > ColsInForce()) HSizeEdit->SetValue(cols);
        for (int r = 0; r < Pattern.Height; ++r)
            for (int c = 0; c < Pattern.Width; ++c)
                Cells[Row + 1 + r][Col + 1 + c] = static_cast<std::uint8_t>(Pattern.Live(r, c));
    });
    LifeGrid->Refresh();
}

// The most the field holds, as the size edits allow it.
std::string TMainForm::FieldLimitText(TLanguage Language) const {
    const std::string rows = std::to_string(WSizeEdit->MaxValue());
    const std::string cols = std::to_string(HSizeEdit->MaxValue());
    return Language == lnEnglish
               ? "the field holds at most " + rows + " rows and " + cols + " columns"
               : "в поле не больше " + rows + " строк и " + cols + " столбцов";
}

void TMainForm::Refuse(const std::string& Why, const std::string& English, TRefusalEcho Echo) {
    Beep();
    LifeGrid->ShowNotice(Why);
    if (Echo == reNoteOnly) return;
    const std::string& said = Echo == reTerminalInEnglish ? English : Why;
    std::fprintf(stderr, "quellar: %s\n", said.c_str());
}

void TMainForm::FormOpen(TObject*) {
    if (OpenDialog1->Execute())
        TakeIn(ReadTextFile(OpenDialog1->FileName()), LifeGrid->Col(), LifeGrid->Row(), reNoteOnly);
}

namespace {

// A file's name without its folders and its last extension: the pattern's name in it.
std::string PatternName(const std::string& path) {
    std::string name = WithoutFolders(path);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// What a save writes: the name's extension says, else the filter chosen (RLE, PNG, SVG in the
// dialog's order), else RLE.
enum TSavedForm { sfRle, sfPng, sfSvg };

TSavedForm SavedForm(const std::string& path, int filterIndex) {
    std::string name = WithoutFolders(path);
    const size_t dot = name.find_last_of('.');
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension == "png") return sfPng;
    if (extension == "svg") return sfSvg;
    if (extension == "rle") return sfRle;
    return filterIndex == 2 ? sfPng : filterIndex == 3 ? sfSvg : sfRle;
}

}  // namespace

// What Ctrl+C copies, named after the file; or the field as the window draws it.
void TMainForm::FormSave(TObject*) {
    if (!SaveDialog1->Execute()) return;
    const std::string path = SaveDialog1->FileName();
    const TSavedForm form = SavedForm(path, SaveDialog1->FilterIndex());
    const std::string content = form == sfRle   ? FieldInForceRle(PatternName(path))
                                : form == sfPng ? LifeGrid->Picture(pkPng)
                                                : LifeGrid->Picture(pkSvg);
    Save(path, content);
}

void TMainForm::Save(const std::string& Path, const std::string& Content) {
    const TSaveResult saved =
        Content.empty() ? TSaveResult{false, "не хватает памяти"} : SaveTextFile(Path, Content);
    if (!saved.Ok)
        Refuse("не удалось сохранить файл " + Quoted(Path) + Because(saved.Reason), {}, reNoteOnly);
}

void TMainForm::FormSaveAnimation(TObject*) {
    if (!SaveAnimationDialog->Execute()) return;
    const std::string path = SaveAnimationDialog->FileName();
    bool cancelled = false;
    std::string content;
    try {
        content = Animation(AnimationFrames(), cancelled);
    } catch (const std::bad_alloc&) {
        content.clear();  // the frames found no memory: said as for a picture that found none
    }
    if (cancelled) return;
    Save(path, content);
}

std::vector<TFieldState> TMainForm::AnimationFrames() const {
    std::vector<TFieldState> frames = Generations.Way(Cells, Generation);
    if (frames.size() > 1) return frames;
    TCellField cells;
    std::memcpy(cells, Cells, sizeof cells);
    int generation = Generation;
    for (int step = 0; step < AnimationAhead; ++step) {
        ::NextGeneration(cells, RowsInForce(), ColsInForce());
        generation = CountAfterAStep(generation);
        frames.push_back(Capture(cells, generation));
    }
    return frames;
}

// The grid paints a frame through LifeGridDrawCell, which draws the field: the frame stands in
// for the field just while it is painted, and the field is back before any event runs, the
// timer's included.
std::string TMainForm::Animation(const std::vector<TFieldState>& Frames, bool& Cancelled) {
    TProgress progress(*this, "Сохранение анимации", "Сохраняются кадры анимации…",
                       static_cast<int>(Frames.size()));
    std::optional<TGifAnimation> gif;
    for (std::size_t k = 0; k < Frames.size(); ++k) {
        TCellField field;
        std::memcpy(field, Cells, sizeof field);
        int counter = 0;
        Restore(Frames[k], Cells, counter);
        TGridPixels frame = LifeGrid->Pixels();
        std::memcpy(Cells, field, sizeof field);
        if (frame.Pixels.empty()) return {};
        if (!gif) gif.emplace(frame.Width, frame.Height, LifeTimer->Interval());
        if (!gif->Add(std::move(frame.Pixels))) return {};
        if (!progress.Step(static_cast<int>(k + 1))) {
            Cancelled = true;
            return {};
        }
    }
    return gif ? gif->Finish() : std::string{};
}

void TMainForm::FormLibrary(TObject*) {
    if (!LibraryForm) {
        LibraryForm = new TLibraryForm(this);
        LibraryForm->Load();
    }
    LibraryForm->Open(CellColorBox->Selected(), [this](const TPattern& Pattern) {
        PlacePattern(Pattern, LifeGrid->Col(), LifeGrid->Row(), reNoteOnly);
    });
}

void TMainForm::OpenAtStart(const std::string& Path, TLanguage Terminal) {
    TakeIn(ReadTextFile(Path), 0, 0,
           Terminal == lnRussian ? reTerminalInRussian : reTerminalInEnglish);
}

// Undo and redo. Edits, steps and runs are changes of one history; sizes and colours are none:
// an undo takes the counter back with the field and leaves the size and the colour alone.

void TMainForm::Edit(const std::function<TFieldState(const TFieldState& Before)>& Change) {
    if (StrokeStart) RecordStroke();
    BackSeries = false;
    const TFieldState before = Now();
    const TFieldState after = Change(before);
    if (StrokeStart) StrokeStart = after;
    // What a note refused is past once the field has changed another way.
    if (after != before) LifeGrid->HideNotice();
}

void TMainForm::EditCells(const std::function<void()>& Change) {
    Edit([&](const TFieldState& Before) {
        Change();
        const TFieldState after = Now();
        RecordIfChanged(Before, after);
        return after;
    });
}

void TMainForm::RecordIfChanged(const TFieldState& Before, const TFieldState& After) {
    if (Before == After) return;
    if (RunStart && *RunStart != Before) History.Record(*RunStart);
    History.Record(Before);
    if (RunStart) RunStart = After;
}

void TMainForm::EndRunPart() {
    if (!RunStart) return;
    const TFieldState now = Now();
    if (*RunStart != now) History.Record(*RunStart);
    RunStart = now;
}

void TMainForm::GoTo(const TFieldState& State) {
    Restore(State, Cells, Generation);
    LifeGrid->Refresh();
    ShowGeneration();
}

void TMainForm::LifeGridStrokeBegin(TObject*) {
    StrokeStart = Now();
    BackSeries = false;
}

// While the game runs a stroke spans steps too: it is an edit only when the field is not what
// the steps alone made of it. A stroke held over very many steps is taken as one unchecked.
void TMainForm::RecordStroke() {
    const int steps = Generation - StrokeStart->Generation;
    if (steps > 0 && steps <= 10000 &&
        Stepped(*StrokeStart, steps, RowsInForce(), ColsInForce()) == Now())
        return;
    RecordIfChanged(*StrokeStart, Now());
}

void TMainForm::LifeGridStrokeEnd(TObject*) {
    if (StrokeStart) RecordStroke();
    StrokeStart.reset();
}

void TMainForm::LifeGridToggleCell(TObject*, int ACol, int ARow) {
    EditCells([&] { ToggleCell(Cells, ARow + 1, ACol + 1); });
    LifeGrid->Refresh();
}

// The click that follows empties the field and zeroes the counter, which is the blank state;
// a field that is blank already is left out.
void TMainForm::ClearBtnBeforeClick(TObject*) {
    Edit([&](const TFieldState& Before) {
        const TFieldState blank{};
        RecordIfChanged(Before, blank);
        return blank;
    });
}

// While the game runs, as if «Стоп» were clicked first: the run is then the change taken back.
void TMainForm::FormUndo(TObject*) {
    if (StartBtn->Caption() == "Стоп") {
        StartBtnBeforeClick(StartBtn);
        StartBtnClick(StartBtn);
    }
    Travel(hdBack);
}

void TMainForm::FormRedo(TObject*) {
    Travel(hdForward);
}

// The history swaps the step it gives for the state it is given, so a travel records nothing.
void TMainForm::Travel(THistoryDirection Direction) {
    EndRunPart();
    Edit([&](const TFieldState& Before) {
        const std::optional<TFieldState> to =
            Direction == hdBack ? History.Undo(Before) : History.Redo(Before);
        if (to) GoTo(*to);
        if (RunStart) RunStart = Now();
        return Now();
    });
}

// Back in time.

// «Старт» begins a run, which is one change until «Стоп»; the run state is the caption, which
// the click that follows turns.
void TMainForm::StartBtnBeforeClick(TObject*) {
    BackSeries = false;
    if (StartBtn->Caption() == "Старт") {
        RunStart = Now();
    } else {
        EndRunPart();
        RunStart.reset();
    }
}

// The step the click that follows computes is one change.
void TMainForm::NextBtnBeforeClick(TObject*) {
    BackSeries = false;
    History.Record(Now());
}

// One generation back, from where the field is what a generation left; the series of steps back
// since any other change is one change, which an undo takes back whole.
void TMainForm::LifeGridBackspace(TObject*) {
    const bool joins = BackSeries;
    bool went = false;
    Edit([&](const TFieldState& Before) {
        went = Generations.Back(Cells, Generation);
        if (!went) return Before;
        const TFieldState after = Now();
        if (!joins) RecordIfChanged(Before, after);
        return after;
    });
    if (!went) {
        Beep();
        return;
    }
    BackSeries = true;
    LifeGrid->Refresh();
    ShowGeneration();
}

// What a screen reader says of a cell: where it is, 1-based as the size edits count, and its
// state.
void TMainForm::LifeGridCellText(TObject*, int ACol, int ARow, std::string& Text) {
    if (ACol < 0 || ARow < 0 || ACol >= FieldCapacity || ARow >= FieldCapacity) return;
    Text = "строка " + std::to_string(ARow + 1) + ", столбец " + std::to_string(ACol + 1) + ", " +
           (Cells[ARow + 1][ACol + 1] == 1 ? "живая" : "мёртвая");
}

// Zoom. The grid takes both sizes at once and scrolls by whole cells to keep the pointer's
// cell, or the current one, in place.

void TMainForm::FormZoomIn(TObject*) {
    LifeGrid->ZoomAroundCurrent(ZoomedCellSize(LifeGrid->DefaultColWidth(), 1),
                                ZoomedCellSize(LifeGrid->DefaultRowHeight(), 1));
}

void TMainForm::FormZoomOut(TObject*) {
    LifeGrid->ZoomAroundCurrent(ZoomedCellSize(LifeGrid->DefaultColWidth(), -1),
                                ZoomedCellSize(LifeGrid->DefaultRowHeight(), -1));
}

void TMainForm::FormZoomReset(TObject*) {
    LifeGrid->ZoomAroundCurrent(DesignedColWidth, DesignedRowHeight);
}

// A notch away from the user zooms in. Without Ctrl the wheel scrolls, as it does by itself.
void TMainForm::LifeGridMouseWheel(TObject*, TShiftState Shift, int WheelDelta, int X, int Y,
                                   bool& Handled) {
    if (!Shift.count(ssCtrl)) return;
    Handled = true;
    constexpr int kNotch = 120;
    ZoomTurn += WheelDelta;
    const int notches = ZoomTurn / kNotch;
    ZoomTurn %= kNotch;
    if (notches == 0) return;
    LifeGrid->ZoomAt(ZoomedCellSize(LifeGrid->DefaultColWidth(), notches),
                     ZoomedCellSize(LifeGrid->DefaultRowHeight(), notches), X, Y);
}
