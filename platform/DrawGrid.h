#pragma once

#include <set>
#include <utility>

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

class TDrawGridWidget;

// A grid of equally sized cells whose content the owner paints in OnDrawCell. It scrolls by
// whole cells; positions are in the pixels inside its border.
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
    // Repaints every visible cell before it returns.
    void Refresh();
    // The cell under a point, or -1, -1 for both when the point is outside the cells.
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;
    // The inside of a visible cell, lines excluded; an empty rect for a cell not shown.
    TRect CellRect(int ACol, int ARow) const;

    bool TabStop() const override { return true; }

    TDrawCellEvent OnDrawCell() const { return onDrawCell_; }
    void SetOnDrawCell(TDrawCellEvent handler) { onDrawCell_ = std::move(handler); }
    TMouseEvent OnMouseDown() const { return onMouseDown_; }
    void SetOnMouseDown(TMouseEvent handler) { onMouseDown_ = std::move(handler); }
    TMouseMoveEvent OnMouseMove() const { return onMouseMove_; }
    void SetOnMouseMove(TMouseMoveEvent handler) { onMouseMove_ = std::move(handler); }
    TMouseEvent OnMouseUp() const { return onMouseUp_; }
    void SetOnMouseUp(TMouseEvent handler) { onMouseUp_ = std::move(handler); }

protected:
    ~TDrawGrid() override = default;  // ended with Free()
    void ApplyColor(TColor value) override;
    bool SetProperty(std::string_view name, const TLayoutValue& value) override;
    bool SetEvent(std::string_view name, const THandler& handler) override;

private:
    friend class TDrawGridWidget;
    TDrawGridWidget* Area() const;
    int ColStep() const;  // interior plus grid line
    int RowStep() const;
    void Changed();  // clamps the positions, sets the scroll bars and repaints
    void UpdateScrollBars();

    // Called by the widget with viewport coordinates.
    void MouseDown(TMouseButton button, const TShiftState& shift, int x, int y);
    void MouseMove(const TShiftState& shift, int x, int y);
    void MouseUp(TMouseButton button, const TShiftState& shift, int x, int y);

    int colCount_ = 5;
    int rowCount_ = 5;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};
    int col_ = 0;
    int row_ = 0;
    int leftCol_ = 0;
    int topRow_ = 0;
    bool updatingBars_ = false;
    bool barsDirty_ = false;
    TCanvas canvas_;
    TDrawCellEvent onDrawCell_;
    TMouseEvent onMouseDown_;
    TMouseMoveEvent onMouseMove_;
    TMouseEvent onMouseUp_;
};
