#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Application.h"
#include "BitBtn.h"
#include "ColorBox.h"
#include "DrawGrid.h"
#include "FieldHistory.h"
#include "FileDialogs.h"
#include "Form.h"
#include "GenerationLog.h"
#include "GroupBox.h"
#include "Label.h"
#include "Language.h"
#include "LifeEngine.h"
#include "Panel.h"
#include "SpinEdit.h"
#include "Splitter.h"
#include "StatusBar.h"
#include "Timer.h"
#include "TrackBar.h"

struct TPattern;
class TLibraryForm;

class TMainForm : public TForm {
public:
    static constexpr const char* KindName = "TMainForm";
    explicit TMainForm(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    // Published components, built from the layout.
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TPanel* Panel3 = nullptr;
    TDrawGrid* LifeGrid = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TSplitter* Splitter1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TColorBox* CellColorBox = nullptr;
    TLabel* Label3 = nullptr;
    TSpinEdit* WSizeEdit = nullptr;
    TSpinEdit* HSizeEdit = nullptr;
    TBitBtn* StartBtn = nullptr;
    TBitBtn* ClearBtn = nullptr;
    TBitBtn* NextBtn = nullptr;
    TTimer* LifeTimer = nullptr;
    TStatusBar* StatusBar = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TTrackBar* TrackBar1 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;
    TSaveDialog* SaveAnimationDialog = nullptr;

    // Published handlers, bound by the layout.
    void FormCreate(TObject* Sender);
    void CellColorBoxChange(TObject* Sender);
    void ClearBtnClick(TObject* Sender);
    void HSizeEditChange(TObject* Sender);
    void WSizeEditChange(TObject* Sender);
    void LifeGridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void LifeGridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void LifeGridMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void LifeGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void LifeTimerTimer(TObject* Sender);
    void NextBtnClick(TObject* Sender);
    void StartBtnClick(TObject* Sender);
    void TrackBar1Change(TObject* Sender);

    // Pattern exchange, an extension: the grid hands over the text, the form decides where
    // the pattern goes.
    void LifeGridPasteText(TObject* Sender, const TDropped& What);
    void LifeGridCopyText(TObject* Sender, std::string& Text);
    void LifeGridDropText(TObject* Sender, int ACol, int ARow, const TDropped& What);

    // Undo and redo, keyboard toggling and cells read aloud, an extension: the form keeps the
    // history; a stroke, a keyboard toggle, a paste or drop and a clear are one edit each.
    void LifeGridStrokeBegin(TObject* Sender);
    void LifeGridStrokeEnd(TObject* Sender);
    void LifeGridToggleCell(TObject* Sender, int ACol, int ARow);
    void LifeGridCellText(TObject* Sender, int ACol, int ARow, std::string& Text);
    void ClearBtnBeforeClick(TObject* Sender);
    void FormUndo(TObject* Sender);
    void FormRedo(TObject* Sender);

    // Back in time, an extension: a run from «Старт» to «Стоп» and each «Следующий шаг» are one
    // change of the same history each, an edit while the game runs splitting the run; Ctrl+Z
    // while it runs stops it first. Backspace in the field takes it one generation back, a
    // series of them being one change.
    void StartBtnBeforeClick(TObject* Sender);
    void NextBtnBeforeClick(TObject* Sender);
    void LifeGridBackspace(TObject* Sender);

    // Pattern files, an extension: Ctrl+O places a file's pattern at the current cell as a drop
    // of it there would, Ctrl+S saves the field in force as RLE, and a file named on the command
    // line is placed at the top left cell when the window opens.
    void FormOpen(TObject* Sender);
    void FormSave(TObject* Sender);
    // Before the window shows: a refusal also goes to standard error, for the terminal.
    // Terminal: the language of the terminal that started the program, which what it says
    // there follows.
    void OpenAtStart(const std::string& Path, TLanguage Terminal);

    // Zoom, an extension: Ctrl with the wheel over the field makes its cells larger or smaller
    // by a step of the zoom table a notch, keeping the cell under the pointer where it is;
    // Ctrl+Plus (Ctrl+=) and Ctrl+Minus do the same around the current cell, and Ctrl+0 goes
    // back to the layout's size. The current cell stays in view.
    void FormZoomIn(TObject* Sender);
    void FormZoomOut(TObject* Sender);
    void FormZoomReset(TObject* Sender);
    void LifeGridMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, int X, int Y,
                            bool& Handled);

    // Pictures out, an extension: Ctrl+S saves the field as a PNG or SVG picture too, and
    // Ctrl+Shift+S saves an animated GIF of the run since the last edit, the field now its last
    // frame, one generation a frame at the timer's interval; right after an edit, of the field
    // and the next AnimationAhead generations, computed aside. A long save shows its progress
    // and can be cancelled; a cancelled or failed one writes nothing.
    static constexpr int AnimationAhead = 100;
    void FormSaveAnimation(TObject* Sender);

    // The pattern library, an extension: Ctrl+L opens «Библиотека образцов», and the pattern
    // chosen there is placed at the current cell as a paste of it would be.
    void FormLibrary(TObject* Sender);

protected:
    ~TMainForm() override = default;  // ended with Free()
    void Publish(TPublishTable& table) override;
    std::string_view LayoutText() const override;
    std::string LayoutSourceName() const override { return "Unit1.layout"; }

private:
    friend struct TMainFormProbe;  // lets tests and benchmarks reach the field and the counter

    TCellField Cells{};
    bool Painting = false;
    int LastCol = -1;
    int LastRow = -1;
    int Generation = 0;

    // The row and column counts in force: the size edits' values as they stand, also while a
    // size is being typed. A number above the field's capacity is taken as the capacity; every
    // other number passes, 0 and negative ones included.
    int RowsInForce() const;
    int ColsInForce() const;
    int CountNeighbours(int Row, int Col);
    void NextGeneration();
    void ShowGeneration();  // the counter in the status bar, as «Популяция: N»

    // Who hears of a refusal besides the note near the field: before the window shows, the
    // terminal too, on standard error, in its language.
    enum TRefusalEcho { reNoteOnly, reTerminalInRussian, reTerminalInEnglish };
    // Reads Text as a pattern and places its top-left at cell (Col, Row) of the grid, 0-based.
    void TakeIn(const TDropped& What, int Col, int Row, TRefusalEcho Echo);
    void PasteAt(const std::string& Text, int Col, int Row, TRefusalEcho Echo);
    // Grows the field as far as the pattern needs, then writes its whole box, dead cells too;
    // a pattern that cannot fit from (Col, Row) is refused and changes nothing.
    void PlacePattern(const TPattern& Pattern, int Col, int Row, TRefusalEcho Echo);
    // Beeps and says why near the field, in Russian; a terminal told of it hears it in English
    // where its language is not Russian.
    void Refuse(const std::string& Why, const std::string& English, TRefusalEcho Echo);
    // The field in force as RLE, at least one cell across, named Name.
    std::string FieldInForceRle(std::string_view Name) const;
    // «в поле не больше 50 строк и 100 столбцов»
    std::string FieldLimitText(TLanguage Language = lnRussian) const;

    int DesignedColWidth = 0;  // the grid's cell size as the layout gave it
    int DesignedRowHeight = 0;
    int ZoomTurn = 0;  // a Ctrl+wheel turn short of a notch

    TLibraryForm* LibraryForm = nullptr;  // made when first opened, kept for the next time

    TFieldHistory History;
    std::optional<TFieldState> StrokeStart;  // while a stroke is held: the state at its begin
    TGenerationLog Generations;              // every generation computed, to go back through
    std::optional<TFieldState> RunStart;     // while the game runs: where this part of it began
    bool BackSeries = false;  // the last change was Backspace's, and the next one joins it

    TFieldState Now() const { return Capture(Cells, Generation); }
    // Writes what Ctrl+S or Ctrl+Shift+S made to Path, or says why not; empty Content is a
    // save that found no memory.
    void Save(const std::string& Path, const std::string& Content);
    // What an animation shows, first frame first.
    std::vector<TFieldState> AnimationFrames() const;
    // The frames as a GIF, each painted as the grid paints the field; empty when cancelled
    // (Cancelled is then set) or when it could not be made.
    std::string Animation(const std::vector<TFieldState>& Frames, bool& Cancelled);
    // The edit bracket, which every edit goes through: a paste or drop, a keyboard toggle, a
    // clear, an undo and a redo. Change is given the state before the edit, makes the edit,
    // tells the history of it and gives the state it leaves the field in (a clear's click comes
    // after, so it gives the blank state). One made while a stroke is held ends the stroke's
    // edit first and starts the rest of the stroke afresh from that state: what the stroke drew
    // before, the edit and what it draws after are taken back one by one.
    void Edit(const std::function<TFieldState(const TFieldState& Before)>& Change);
    // An edit of the cells that Change makes at once, recorded when it changed anything.
    void EditCells(const std::function<void()>& Change);
    enum THistoryDirection { hdBack, hdForward };
    void Travel(THistoryDirection Direction);  // an undo or a redo, through the bracket
    // A change from Before to After, when it changed anything; while the game runs, the run
    // since its part began is a change of its own before it, and a new part begins at After.
    void RecordIfChanged(const TFieldState& Before, const TFieldState& After);
    void EndRunPart();    // the run so far, while the game runs, as a change of its own
    void RecordStroke();  // the stroke held since StrokeStart, when it toggled anything
    void GoTo(const TFieldState& State);  // shows it and its counter at once
};

extern TMainForm* MainForm;
