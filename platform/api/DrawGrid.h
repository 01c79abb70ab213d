#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "Control.h"

enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goThumbTracking
};
using TGridOptions = std::set<TGridOption>;

// What a picture of the grid is written as: a PNG's bytes, or an SVG's text.
enum TPictureKind { pkPng, pkSvg };

// A picture of the grid as its pixels: Width x Height of them, row after row, each 0xRRGGBB.
struct TGridPixels {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;
};

class TDrawGridWidget;
struct TGridView;

// A grid of equally sized cells whose content the owner paints in OnDrawCell. It scrolls by
// whole cells; positions are in the pixels inside its border. Those are device pixels, which
// at a scale above 1 are more than the layout's: every cell and line is then a whole number
// of them, so the field is drawn sharp, and the mouse is mapped by the same geometry.
//
// Mouse: a press of any button focuses the grid before it is reported. A left press anywhere
// in the client area, the second press of a double click too, captures the pointer until its
// release: moves are reported wherever they happen. A left press on a cell, unless it is the
// second of a double click, also makes the cell current (scrolled in whole); while it is held
// the current cell follows the pointer, steps towards it every 60 ms when it lies past the
// cells shown whole, and the release reports a move at its position first. Right and middle
// buttons do not capture: their moves are reported only over the grid, their releases
// wherever they happen, and while one is held the other controls take their clicks. Keys and
// the wheel move the current cell and the view; OnMouseWheel hears of every vertical turn of
// the wheel over the grid first, and one it handles moves nothing.
//
// Strokes: OnStrokeBegin comes just before every OnMouseDown, OnStrokeEnd just after every
// OnMouseUp, so the owner can treat what happens between them as one edit.
// Keys: Space raises OnToggleCell for the current cell; Shift with an arrow moves the current
// cell as the arrow alone does and then raises it for the new one, unless the cell did not
// move. Backspace alone raises OnBackspace. The grid itself changes no cell.
//
// Assistive technology sees a table of RowCount x ColCount cells whose texts come from
// OnCellText; the current cell is its focused cell. Moving the current cell while the grid
// has the focus tells it of the new focused cell, and after OnToggleCell returns it hears that
// the cell's text changed.
//
// The current cell has a dotted focus frame while the grid is its window's focused control,
// also while another window is active; otherwise it is filled with the highlight colour.
class TDrawGrid : public TControl {
public:
    static constexpr const char* KindName = "TDrawGrid";
    explicit TDrawGrid(TComponent* Owner);
    const char* ClassName() const override { return KindName; }

    // Counts and sizes below 1 are taken as 1.
    int ColCount() const { return colCount_; }
    void SetColCount(int value);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int value);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int value);
    // Both sizes at once, scrolled so that the cell at X, Y stays under that point as far as
    // the grid scrolls, each axis apart; on an axis where the point is off the cells, the
    // first one shown stays.
    void ZoomAt(int ColWidth, int RowHeight, int X, int Y);
    // The same about the middle of the current cell where it is shown; the cell is then
    // scrolled in whole.
    void ZoomAroundCurrent(int ColWidth, int RowHeight);
    // The grid has no fixed cells and always fills a cell before OnDrawCell paints it; a
    // layout that asks otherwise is refused.
    int FixedCols() const { return 0; }
    int FixedRows() const { return 0; }
    bool DefaultDrawing() const { return true; }
    // Only the line options are carried out; a layout naming another is refused.
    TGridOptions Options() const { return options_; }
    void SetOptions(const TGridOptions& value);

    // The current cell, kept inside the grid.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCol(int value);
    void SetRow(int value);
    // The first column and row shown.
    int LeftCol() const { return leftCol_; }
    int TopRow() const { return topRow_; }
    void SetLeftCol(int value);
    void SetTopRow(int value);
    // Columns and rows shown whole.
    int VisibleColCount() const;
    int VisibleRowCount() const;

    TCanvas* Canvas() { return &canvas_; }
    // Brings the screen up to date with what OnDrawCell paints now, before it returns: every
    // visible cell is drawn, but only the cells whose look changed since they were painted are
    // painted again, unless a whole paint is due or cheaper (the view, the colours or the
    // focus changed, a cell drew outside itself, or many cells changed). Called while OnDrawCell
    // runs, it leaves the grid to the next paint; while the grid is hidden it paints nothing.
    void Refresh();
    // The cell under a point, or -1, -1 for both when the point is outside the cells; points
    // past the area shown give the cells that would lie there.
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;
    // The inside of a visible cell, lines excluded; an empty rect for a cell not shown.
    TRect CellRect(int ACol, int ARow) const;

    // A picture of all the cells (RowCount x ColCount, from the first), painted as the grid
    // paints itself, OnDrawCell and all, but with no current cell: at the cell size and the
    // screen's scale in force, one image pixel a device pixel. In an SVG each run of one
    // colour along a row is one shape. Empty when the picture cannot be made.
    std::string Picture(TPictureKind Kind);
    // The same picture as its pixels, as a PNG of it has them; none when it cannot be made.
    TGridPixels Pixels();
    // Whether a copy (Ctrl+C) puts the picture, as image/png, on the clipboard beside the
    // owner's text; off by default.
    bool CopyPicture() const { return copyPicture_; }
    void SetCopyPicture(bool value) { copyPicture_ = value; }

    bool TabStop() const override { return true; }

    TDrawCellEvent OnDrawCell() const { return onDrawCell_; }
    void SetOnDrawCell(TDrawCellEvent handler) { onDrawCell_ = std::move(handler); }
    TMouseEvent OnMouseDown() const { return onMouseDown_; }
    void SetOnMouseDown(TMouseEvent handler) { onMouseDown_ = std::move(handler); }
    TMouseMoveEvent OnMouseMove() const { return onMouseMove_; }
    void SetOnMouseMove(TMouseMoveEvent handler) { onMouseMove_ = std::move(handler); }
    TMouseEvent OnMouseUp() const { return onMouseUp_; }
    void SetOnMouseUp(TMouseEvent handler) { onMouseUp_ = std::move(handler); }
    TMouseWheelEvent OnMouseWheel() const { return onMouseWheel_; }
    void SetOnMouseWheel(TMouseWheelEvent handler) { onMouseWheel_ = std::move(handler); }
    TPasteTextEvent OnPasteText() const { return onPasteText_; }
    void SetOnPasteText(TPasteTextEvent handler) { onPasteText_ = std::move(handler); }
    TCopyTextEvent OnCopyText() const { return onCopyText_; }
    void SetOnCopyText(TCopyTextEvent handler) { onCopyText_ = std::move(handler); }
    TDropTextEvent OnDropText() const { return onDropText_; }
    void SetOnDropText(TDropTextEvent handler) { onDropText_ = std::move(handler); }
    TNotifyEvent OnStrokeBegin() const { return onStrokeBegin_; }
    void SetOnStrokeBegin(TNotifyEvent handler) { onStrokeBegin_ = std::move(handler); }
    TNotifyEvent OnStrokeEnd() const { return onStrokeEnd_; }
    void SetOnStrokeEnd(TNotifyEvent handler) { onStrokeEnd_ = std::move(handler); }
    TGridCellEvent OnToggleCell() const { return onToggleCell_; }
    void SetOnToggleCell(TGridCellEvent handler) { onToggleCell_ = std::move(handler); }
    TCellTextEvent OnCellText() const { return onCellText_; }
    void SetOnCellText(TCellTextEvent handler) { onCellText_ = std::move(handler); }
    TNotifyEvent OnBackspace() const { return onBackspace_; }
    void SetOnBackspace(TNotifyEvent handler) { onBackspace_ = std::move(handler); }
    // The text OnCellText gives for a cell (0-based); empty without a handler.
    std::string CellText(int ACol, int ARow);

protected:
    ~TDrawGrid() override = default;  // ended with Free()
    void ApplyColor(TColor value) override;
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    bool SetEvent(std::string_view name, const THandler& handler) override;
    // Below the current cell when it is shown.
    TRect NoticeArea() const override;

private:
    friend class TDrawGridWidget;
    TDrawGridWidget* Area() const;
    double Scale() const;  // device pixels per layout pixel
    // What the grid shows now, and taking on another view's current cell and scroll position.
    TGridView View() const;
    void ApplyView(const TGridView& view);
    // Takes on both sizes and the scroll bars they call for, and gives the view they leave;
    // where it scrolls to is the caller's to say.
    TGridView Resized(int ColWidth, int RowHeight);
    void Changed();  // clamps the positions, sets the scroll bars and repaints
    void UpdateScrollBars();
    void TellCurrentCell();

    int colCount_ = 5;
    int rowCount_ = 5;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};
    int col_ = 0;
    int row_ = 0;
    int leftCol_ = 0;
    int topRow_ = 0;
    int toldCol_ = 0;  // the current cell assistive technology last heard of
    int toldRow_ = 0;
    bool updatingBars_ = false;
    bool barsDirty_ = false;
    bool copyPicture_ = false;
    TCanvas canvas_;
    TDrawCellEvent onDrawCell_;
    TMouseEvent onMouseDown_;
    TMouseMoveEvent onMouseMove_;
    TMouseEvent onMouseUp_;
    TMouseWheelEvent onMouseWheel_;
    TPasteTextEvent onPasteText_;
    TCopyTextEvent onCopyText_;
    TDropTextEvent onDropText_;
    TNotifyEvent onStrokeBegin_;
    TNotifyEvent onStrokeEnd_;
    TGridCellEvent onToggleCell_;
    TCellTextEvent onCellText_;
    TNotifyEvent onBackspace_;
};
