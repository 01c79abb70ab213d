/*
 * Keeps the grid's counts, cell sizes, options, current cell and scroll position, and turns them
 * into a TGridView in device pixels on request. Callers such as the key handler and the zoom
 * methods move or scroll that view by its own rules and hand it back through ApplyView. Property
 * setters and ApplyView end in Changed, which brings the state into range, fits the scroll bars,
 * schedules a repaint and reports a moved current cell. Layout properties and events arrive by
 * name through SetProperty and SetEvent, and names not handled here go on to TControl.
 */
#include "DrawGrid.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <algorithm>
#include <optional>
#include <utility>

#include "Accessible.h"
#include "DrawGridWidget.h"
#include "QtBridge.h"

TDrawGrid::TDrawGrid(TComponent* Owner) : TControl(Owner) {
    auto* widget = new TDrawGridWidget(this);
    widget->setGeometry(0, 0, 320, 120);
    AttachNative(*this, widget);
    SetColor(clWindow);
}

// The cast relies on the constructor, which attaches a TDrawGridWidget as the native widget.
TDrawGridWidget* TDrawGrid::Area() const {
    return static_cast<TDrawGridWidget*>(NativeWidget(*this));
}

double TDrawGrid::Scale() const {
    return Area()->viewport()->devicePixelRatioF();
}

TGridView TDrawGrid::View() const {
    const QWidget* viewport = Area()->viewport();
    // Cells and lines are whole device pixels, each as wide as the others, so the field stays
    // sharp at any scale; a line is never thinner than one pixel.
    const double scale = Scale();
    auto device = [scale](int pixels) { return DeviceLength(pixels, scale); };
    TGridView view;
    view.ColCount = colCount_;
    view.RowCount = rowCount_;
    view.ColWidth = device(defaultColWidth_);
    view.RowHeight = device(defaultRowHeight_);
    // Without goVertLine the step equals the width; PaintBackAndLines takes a line's thickness as
    // their difference, so it then draws none. The same holds for rows.
    view.ColStep = view.ColWidth + (options_.count(goVertLine) ? device(1) : 0);
    view.RowStep = view.RowHeight + (options_.count(goHorzLine) ? device(1) : 0);
    // Truncated to whole device pixels: a viewport 101 wide at scale 1.25 gives 126, not 126.25.
    view.Width = static_cast<int>(viewport->width() * scale);
    view.Height = static_cast<int>(viewport->height() * scale);
    view.LeftCol = leftCol_;
    view.TopRow = topRow_;
    view.Col = col_;
    view.Row = row_;
    return view;
}

// Only the current cell and the scroll position are taken back; counts and sizes altered in the
// view are not stored. Values out of range are corrected in Changed.
void TDrawGrid::ApplyView(const TGridView& view) {
    col_ = view.Col;
    row_ = view.Row;
    leftCol_ = view.LeftCol;
    topRow_ = view.TopRow;
    Changed();
}

void TDrawGrid::SetColCount(int value) {
    // At least one column, so that the range 0 to colCount_ - 1 which Changed clamps to is never
    // inverted; std::clamp is undefined for such a range. A count of 0 therefore becomes 1.
    colCount_ = std::max(1, value);
    Changed();
}

void TDrawGrid::SetRowCount(int value) {
    rowCount_ = std::max(1, value);
    Changed();
}

void TDrawGrid::SetDefaultColWidth(int value) {
    defaultColWidth_ = std::max(1, value);
    Changed();
}

void TDrawGrid::SetDefaultRowHeight(int value) {
    defaultRowHeight_ = std::max(1, value);
    Changed();
}

// A bar that comes or goes with the new sizes changes what the view shows whole, and so where
// it scrolls to. The area shows or hides a bar for a new range only from the event loop, so it
// is given that call at once: the view is then measured in the client area the user will see.
TGridView TDrawGrid::Resized(int ColWidth, int RowHeight) {
    defaultColWidth_ = std::max(1, ColWidth);
    defaultRowHeight_ = std::max(1, RowHeight);
    UpdateScrollBars();
    QCoreApplication::sendPostedEvents(Area(), QEvent::MetaCall);
    return View();
}

void TDrawGrid::ZoomAt(int ColWidth, int RowHeight, int X, int Y) {
    // Taken before Resized, which overwrites the cell sizes and may also clamp the scroll
    // position; KeepCellUnder needs the old geometry to find what lay at X, Y. Both are device
    // pixels, as the view is.
    const TGridView before = View();
    TGridView view = Resized(ColWidth, RowHeight);
    view.KeepCellUnder(before, X, Y);
    ApplyView(view);
}

void TDrawGrid::ZoomAroundCurrent(int ColWidth, int RowHeight) {
    const TGridView before = View();
    TGridView view = Resized(ColWidth, RowHeight);
    view.KeepCurrentCell(before);
    ApplyView(view);
}

void TDrawGrid::SetOptions(const TGridOptions& value) {
    options_ = value;
    Changed();
}

void TDrawGrid::SetCol(int value) {
    // Stored unchecked and clamped in Changed: with 10 columns, 12 ends as 9.
    col_ = value;
    Changed();
}

void TDrawGrid::SetRow(int value) {
    row_ = value;
    Changed();
}

void TDrawGrid::SetLeftCol(int value) {
    // UpdateScrollBars, called from Changed, limits this to 0 to MaxLeftCol.
    leftCol_ = value;
    Changed();
}

void TDrawGrid::SetTopRow(int value) {
    topRow_ = value;
    Changed();
}

int TDrawGrid::VisibleColCount() const {
    return View().FullCols();
}

int TDrawGrid::VisibleRowCount() const {
    return View().FullRows();
}

void TDrawGrid::Changed() {
    // The current cell is clamped first because UpdateScrollBars builds a view from it, and told
    // last, when the scroll position is settled too.
    col_ = std::clamp(col_, 0, colCount_ - 1);
    row_ = std::clamp(row_, 0, rowCount_ - 1);
    UpdateScrollBars();
    Area()->viewport()->update();
    TellCurrentCell();
}

// However the current cell moved, assistive technology hears of it while the grid is focused.
void TDrawGrid::TellCurrentCell() {
    if (col_ == toldCol_ && row_ == toldRow_) return;
    // Remembered even without focus, so a move made while the grid is unfocused is not announced
    // later from here.
    toldCol_ = col_;
    toldRow_ = row_;
    if (Area()->hasFocus()) TellCellFocused(Area(), col_, row_);
}

void TDrawGrid::UpdateScrollBars() {
    // Showing or hiding a bar resizes the viewport, which lands here again; the outer call
    // then goes round once more with the new size.
    if (updatingBars_) {
        barsDirty_ = true;
        return;
    }
    updatingBars_ = true;
    TDrawGridWidget* area = Area();
    auto place = [](QScrollBar* bar, int last, int page, int& first) {
        // Clamps through the reference, so leftCol_ or topRow_ itself changes: with a last
        // position of 30, a stored 40 becomes 30. The range is set before the value because a
        // QScrollBar confines its value to its current range.
        first = std::clamp(first, 0, last);
        bar->setRange(0, last);
        bar->setPageStep(page);
        bar->setSingleStep(1);
        bar->setValue(first);
    };
    // Each pass measures afresh, since a bar shown by the last one leaves less room. The limit
    // ends the loop even if the bars keep changing the viewport's size.
    for (int pass = 0; pass < 4; ++pass) {
        // Cleared before measuring, so that a resize during either place call is noticed and asks
        // for another pass.
        barsDirty_ = false;
        const TGridView view = View();
        place(area->horizontalScrollBar(), view.MaxLeftCol(), view.PageCols(), leftCol_);
        place(area->verticalScrollBar(), view.MaxTopRow(), view.PageRows(), topRow_);
        if (!barsDirty_) break;
    }
    updatingBars_ = false;
}

void TDrawGrid::ApplyColor(TColor) {
    // The colour argument is not needed: painting reads Color() when it builds its frame.
    if (NativeWidget(*this)) Area()->viewport()->update();
}

void TDrawGrid::Refresh() {
    // Unlike the update in Changed, this can run OnDrawCell at once and repaint just the cells
    // whose look differs from the screen's.
    Area()->Refresh();
}

void TDrawGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
    const TGridCell cell = View().CellAt(X, Y);
    ACol = cell.Col;
    ARow = cell.Row;
}

TRect TDrawGrid::CellRect(int ACol, int ARow) const {
    // A cell for which the widget has no shown rectangle gives an all-zero one.
    return Area()->ShownCell(ACol, ARow).value_or(TRect{});
}

TRect TDrawGrid::NoticeArea() const {
    const std::optional<QRect> cell = Area()->ShownCellInLayout(col_, row_);
    if (!cell) return TControl::NoticeArea();
    // The cell's rectangle is relative to the viewport; adding the viewport's position makes it
    // relative to the whole widget.
    return FromQRect(cell->translated(Area()->viewport()->pos()));
}

namespace {

constexpr std::pair<const char*, TGridOption> kOptionNames[] = {
    {"goFixedVertLine", goFixedVertLine},
    {"goFixedHorzLine", goFixedHorzLine},
    {"goVertLine", goVertLine},
    {"goHorzLine", goHorzLine},
    {"goRangeSelect", goRangeSelect},
    {"goDrawFocusSelected", goDrawFocusSelected},
    {"goRowSizing", goRowSizing},
    {"goColSizing", goColSizing},
    {"goRowMoving", goRowMoving},
    {"goColMoving", goColMoving},
    {"goEditing", goEditing},
    {"goTabs", goTabs},
    {"goThumbTracking", goThumbTracking},
};
// Options a layout may switch on. The other names in the table are recognised but refused with an
// error, while SetOptions called directly makes no such check.
const TGridOptions kCarriedOut{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};

}  // namespace

bool TDrawGrid::SetProperty(std::string_view name, const TLayoutValue& value) {
    constexpr int kMaxCells = 100000, kMaxSize = 10000;
    if (name == "ColCount")
        SetColCount(value.AsInt(0, kMaxCells));
    else if (name == "RowCount")
        SetRowCount(value.AsInt(0, kMaxCells));
    else if (name == "DefaultColWidth")
        SetDefaultColWidth(value.AsInt(0, kMaxSize));
    else if (name == "DefaultRowHeight")
        SetDefaultRowHeight(value.AsInt(0, kMaxSize));
    else if (name == "FixedCols" || name == "FixedRows") {
        if (value.AsInt(0, kMaxCells) != 0) throw ELayoutError("the grid has no fixed cells");
    } else if (name == "Options") {
        // The whole set is checked before SetOptions, so a refused option leaves the current ones
        // untouched.
        const TGridOptions options = value.AsEnumSet(kOptionNames, "grid option");
        for (const auto& [optionName, option] : kOptionNames)
            if (options.count(option) && !kCarriedOut.count(option))
                throw ELayoutError(std::string("the grid does not carry out ") + optionName);
        SetOptions(options);
    } else if (name == "CopyPicture") {
        SetCopyPicture(value.AsBool());
    } else if (name == "DefaultDrawing") {
        if (!value.AsBool()) throw ELayoutError("the grid always draws its cells' background");
    } else
        return TControl::SetProperty(name, value);
    return true;
}

bool TDrawGrid::SetEvent(std::string_view name, const THandler& handler) {
    // The chain stops at the first name that binds; TControl is asked last.
    return BindEvent(name, "OnDrawCell", onDrawCell_, handler) ||
           BindEvent(name, "OnMouseDown", onMouseDown_, handler) ||
           BindEvent(name, "OnMouseMove", onMouseMove_, handler) ||
           BindEvent(name, "OnMouseUp", onMouseUp_, handler) ||
           BindEvent(name, "OnMouseWheel", onMouseWheel_, handler) ||
           BindEvent(name, "OnPasteText", onPasteText_, handler) ||
           BindEvent(name, "OnCopyText", onCopyText_, handler) ||
           BindEvent(name, "OnDropText", onDropText_, handler) ||
           BindEvent(name, "OnStrokeBegin", onStrokeBegin_, handler) ||
           BindEvent(name, "OnStrokeEnd", onStrokeEnd_, handler) ||
           BindEvent(name, "OnToggleCell", onToggleCell_, handler) ||
           BindEvent(name, "OnCellText", onCellText_, handler) ||
           BindEvent(name, "OnBackspace", onBackspace_, handler) ||
           TControl::SetEvent(name, handler);
}

std::string TDrawGrid::CellText(int ACol, int ARow) {
    std::string text;
    // The handler fills text in place; if it leaves it alone, the result is empty.
    Raise(onCellText_, this, ACol, ARow, text);
    return text;
}
