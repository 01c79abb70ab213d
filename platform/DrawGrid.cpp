/*
 * Draws a scrolling grid of equally sized cells and turns Qt's mouse, focus and scroll events into
 * the grid's own state and events. The widget handles Qt's side and calls the grid, which holds
 * the counts, sizes, current cell and first shown cell. Setters store a value and go through
 * Changed, which clamps the current cell, refits the scroll bars and asks for a repaint. The bars
 * write their values back into leftCol_ and topRow_, and painting and hit testing both start from
 * these two. All coordinates are viewport pixels, inside the border.
 */
#include "DrawGrid.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <optional>
#include <utility>

#include "QtBridge.h"

namespace {

// Room for the two one-pixel edges that event() draws, one inside the other.
constexpr int kBorder = 2;

// One pixel of edge inside rect: the top and left in one colour, bottom and right in another.
void DrawEdge(QPainter& painter, const QRect& rect, TColor topLeft, TColor bottomRight) {
    // The bottom and right strips are filled last, so the two corners they share with the top and
    // left strips take the second colour.
    const QColor tl = ToQColor(topLeft), br = ToQColor(bottomRight);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), tl);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), tl);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), br);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), br);
}

// Every other pixel along the inside of rect, inverted, so it shows on whatever the cell holds.
void DrawFocusFrame(QPainter& painter, const TRect& r) {
    // XOR with white inverts a pixel, and doing it twice would restore it, so the loops below
    // visit each pixel of the frame once. The save and restore keep the XOR mode from leaking into
    // the next cell's painting.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    auto dot = [&](int x, int y) {
        // Counting from the cell's own corner gives each cell the same dot pattern wherever it is
        // scrolled to.
        if ((x - r.Left + y - r.Top) % 2 == 0) painter.fillRect(x, y, 1, 1, Qt::white);
    };
    for (int x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        // Right and Bottom lie one past the last pixel. In a cell one pixel high the top and
        // bottom rows are the same, and this test keeps them from cancelling out.
        if (r.Bottom - 1 > r.Top) dot(x, r.Bottom - 1);
    }
    // The corners were done by the loop above, so the sides start one pixel below the top and stop
    // one short of the bottom row.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        if (r.Right - 1 > r.Left) dot(r.Right - 1, y);
    }
    painter.restore();
}

// Qt's buttons() holds the buttons down after the event, so a press includes its own button in the
// set and a release does not.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier) shift.insert(ssShift);
    if (modifiers & Qt::AltModifier) shift.insert(ssAlt);
    if (modifiers & Qt::ControlModifier) shift.insert(ssCtrl);
    if (buttons & Qt::LeftButton) shift.insert(ssLeft);
    if (buttons & Qt::RightButton) shift.insert(ssRight);
    if (buttons & Qt::MiddleButton) shift.insert(ssMiddle);
    return shift;
}

// Buttons other than left, right and middle give nullopt, and the callers then drop the event.
std::optional<TMouseButton> ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return mbLeft;
        case Qt::RightButton:
            return mbRight;
        case Qt::MiddleButton:
            return mbMiddle;
        default:
            return std::nullopt;
    }
}

}  // namespace

class TDrawGridWidget : public QAbstractScrollArea {
public:
    explicit TDrawGridWidget(TDrawGrid* grid) : grid_(grid) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(kBorder);
        setFocusPolicy(Qt::StrongFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Without tracking, Qt reports moves only while a button is held, and OnMouseMove would
        // miss the rest.
        viewport()->setMouseTracking(true);
        // Every pixel of the viewport is painted, so Qt need not clear it first.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        // Scrolling by hand arrives here. UpdateScrollBars also sets the bar, and then the value
        // written back is the one it has just stored.
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            grid_->leftCol_ = value;
            viewport()->update();
        });
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            grid_->topRow_ = value;
            viewport()->update();
        });
    }

protected:
    bool event(QEvent* e) override {
        // The base class draws its own frame during a paint event, so the edges must be drawn
        // after it to cover that frame. The viewport's painting comes separately, through
        // paintEvent.
        const bool handled = QAbstractScrollArea::event(e);
        if (e->type() == QEvent::Paint) {
            QPainter painter(this);
            DrawEdge(painter, rect(), clBtnShadow, clBtnHighlight);
            DrawEdge(painter, rect().adjusted(1, 1, -1, -1), cl3DDkShadow, cl3DLight);
        }
        return handled;
    }

    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override { grid_->UpdateScrollBars(); }
    // The grid paints from LeftCol and TopRow; there are no pixels to move.
    void scrollContentsBy(int, int) override {}

    // The current cell looks different with and without focus, so gaining or losing it has to
    // repaint the cells.
    void focusInEvent(QFocusEvent* e) override {
        QAbstractScrollArea::focusInEvent(e);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QAbstractScrollArea::focusOutEvent(e);
        viewport()->update();
    }

    void mousePressEvent(QMouseEvent* e) override { Press(e, false); }
    // Qt sends the second press of a double click as this event in place of a press, so it is
    // passed on as a MouseDown with ssDouble added.
    void mouseDoubleClickEvent(QMouseEvent* e) override { Press(e, true); }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        grid_->MouseMove(ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const auto button = ButtonOf(e->button());
        if (!button) return;
        const QPoint p = e->position().toPoint();
        grid_->MouseUp(*button, ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
    }

private:
    void Press(QMouseEvent* e, bool twice) {
        const auto button = ButtonOf(e->button());
        if (!button) return;
        TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
        if (twice) shift.insert(ssDouble);
        const QPoint p = e->position().toPoint();
        grid_->MouseDown(*button, shift, p.x(), p.y());
    }

    TDrawGrid* grid_;
};

// Paints the grid lines, then each cell with its handler, then the space left over. Together these
// cover the whole viewport, which WA_OpaquePaintEvent requires.
void TDrawGridWidget::paintEvent(QPaintEvent*) {
    TDrawGrid& g = *grid_;
    QPainter painter(viewport());
    const QColor back = ToQColor(g.Color());
    // Silver lines would vanish on a silver background, so gray is used there.
    const bool silver = (back.rgb() & 0xFFFFFF) == clSilver;
    const QColor line = ToQColor(silver ? clGray : clSilver);
    const QColor highlight = ToQColor(clHighlight);
    const int vw = viewport()->width(), vh = viewport()->height();
    const int colStep = g.ColStep(), rowStep = g.RowStep();
    // The width of the lines, 1 or 0, depending on the options.
    const int vLine = colStep - g.defaultColWidth_, hLine = rowStep - g.defaultRowHeight_;
    // Partly shown cells at the right and bottom count as well.
    const int cols = std::clamp((vw + colStep - 1) / colStep, 0, g.colCount_ - g.leftCol_);
    const int rows = std::clamp((vh + rowStep - 1) / rowStep, 0, g.rowCount_ - g.topRow_);
    const int right = cols * colStep, bottom = rows * rowStep;

    for (int i = 0; i < cols && vLine > 0; ++i)
        painter.fillRect(QRect(i * colStep + g.defaultColWidth_, 0, vLine, bottom), line);
    for (int j = 0; j < rows && hLine > 0; ++j)
        painter.fillRect(QRect(0, j * rowStep + g.defaultRowHeight_, right, hLine), line);

    const bool focused = hasFocus();
    {
        // The handlers paint through g.canvas_, which Canvas() hands out, so they run inside this
        // scope. The strips at the end are filled after it has closed.
        TCanvasPainting painting(g.canvas_, painter);
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < cols; ++i) {
                const int col = g.leftCol_ + i, row = g.topRow_ + j;
                const TRect cell{i * colStep, j * rowStep, i * colStep + g.defaultColWidth_,
                                 j * rowStep + g.defaultRowHeight_};
                const bool current = col == g.col_ && row == g.row_;
                // Without focus the current cell is filled with the highlight colour; with focus
                // it keeps the normal background and gets the dotted frame instead.
                painter.fillRect(ToQRect(cell), current && !focused ? highlight : back);
                TGridDrawState state;
                if (current) state.insert(gdSelected);
                if (current && focused) state.insert(gdFocused);
                g.Raise(g.onDrawCell_, &g, col, row, cell, state);
                // Drawn after the handler, which would otherwise paint over the frame.
                if (current && focused) DrawFocusFrame(painter, cell);
            }
        }
    }
    // The right strip takes the full height and the bottom one stops at right, so they do not
    // overlap. Five columns with a step of 65 in a viewport of 400 leave a strip of 75.
    painter.fillRect(QRect(right, 0, vw - right, vh), back);
    painter.fillRect(QRect(0, bottom, right, vh - bottom), back);
}

TDrawGrid::TDrawGrid(TComponent* Owner) : TControl(Owner) {
    auto* widget = new TDrawGridWidget(this);
    widget->setGeometry(0, 0, 320, 120);
    // The widget must be attached before anything calls Area(), which looks it up through
    // NativeWidget.
    AttachNative(*this, widget);
    SetColor(clWindow);
}

// The cast holds because the constructor attaches a TDrawGridWidget.
TDrawGridWidget* TDrawGrid::Area() const {
    return static_cast<TDrawGridWidget*>(NativeWidget(*this));
}

// Distance from one column's left edge to the next: 65 for a width of 64 with goVertLine, 64
// without. Painting, hit testing and scrolling all use it, so they agree on where a cell lies.
int TDrawGrid::ColStep() const {
    return defaultColWidth_ + (options_.count(goVertLine) ? 1 : 0);
}
int TDrawGrid::RowStep() const {
    return defaultRowHeight_ + (options_.count(goHorzLine) ? 1 : 0);
}

void TDrawGrid::SetColCount(int value) {
    // At least one column keeps the range 0 to colCount_ - 1 valid for the clamp in Changed.
    colCount_ = std::max(1, value);
    Changed();
}

void TDrawGrid::SetRowCount(int value) {
    rowCount_ = std::max(1, value);
    Changed();
}

void TDrawGrid::SetDefaultColWidth(int value) {
    // A width of at least 1 keeps ColStep above zero, and the layout code divides by it.
    defaultColWidth_ = std::max(1, value);
    Changed();
}

void TDrawGrid::SetDefaultRowHeight(int value) {
    defaultRowHeight_ = std::max(1, value);
    Changed();
}

void TDrawGrid::SetOptions(const TGridOptions& value) {
    options_ = value;
    Changed();
}

// Moves the current cell without scrolling to it; a column outside the grid ends up at the nearest
// one.
void TDrawGrid::SetCol(int value) {
    col_ = value;
    Changed();
}

void TDrawGrid::SetRow(int value) {
    row_ = value;
    Changed();
}

// UpdateScrollBars limits the value so that the last page stays filled: with 10 columns of which 3
// fit, a LeftCol of 9 becomes 7.
void TDrawGrid::SetLeftCol(int value) {
    leftCol_ = value;
    Changed();
}

void TDrawGrid::SetTopRow(int value) {
    topRow_ = value;
    Changed();
}

int TDrawGrid::VisibleColCount() const {
    // The last column counts as whole even if its line is cut off: with width 64 and step 65, 129
    // pixels give 130 / 65 = 2 columns and 128 give 1.
    const int fit = (Area()->viewport()->width() + ColStep() - defaultColWidth_) / ColStep();
    return std::clamp(fit, 0, colCount_ - leftCol_);
}

int TDrawGrid::VisibleRowCount() const {
    const int fit = (Area()->viewport()->height() + RowStep() - defaultRowHeight_) / RowStep();
    return std::clamp(fit, 0, rowCount_ - topRow_);
}

void TDrawGrid::Changed() {
    // The counts may just have shrunk, so the current cell is pulled back inside before anything
    // is painted.
    col_ = std::clamp(col_, 0, colCount_ - 1);
    row_ = std::clamp(row_, 0, rowCount_ - 1);
    UpdateScrollBars();
    Area()->viewport()->update();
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
    // Counts whole cells as VisibleColCount does, but gives at least 1, so that even in a tiny
    // viewport the last cell can be scrolled to and a page step moves.
    auto fit = [](int extent, int size, int step) {
        return std::max(1, (extent + step - size) / step);
    };
    // Here first refers to leftCol_ or topRow_ itself, so the clamp corrects the grid's own
    // position as well as the bar. A range of 0 to 0 lets Qt hide the bar.
    auto place = [](QScrollBar* bar, int count, int fitting, int& first) {
        const int last = std::max(0, count - fitting);
        first = std::clamp(first, 0, last);
        bar->setRange(0, last);
        bar->setPageStep(fitting);
        bar->setSingleStep(1);
        bar->setValue(first);
    };
    // One bar appearing takes room from the other direction and may call for the second bar. The
    // loop ends once a pass causes no resize, and the limit of 4 stops it if the bars keep
    // switching.
    for (int pass = 0; pass < 4; ++pass) {
        barsDirty_ = false;
        const QWidget* viewport = area->viewport();
        place(area->horizontalScrollBar(), colCount_,
              fit(viewport->width(), defaultColWidth_, ColStep()), leftCol_);
        place(area->verticalScrollBar(), rowCount_,
              fit(viewport->height(), defaultRowHeight_, RowStep()), topRow_);
        if (!barsDirty_) break;
    }
    updatingBars_ = false;
}

void TDrawGrid::ApplyColor(TColor) {
    if (NativeWidget(*this)) Area()->viewport()->update();
}

void TDrawGrid::Refresh() {
    // Unlike update(), repaint() paints at once, so the OnDrawCell handlers have run when this
    // returns.
    Area()->viewport()->repaint();
}

void TDrawGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
    ACol = ARow = -1;
    // Division rounds toward zero, so without this test a point at -5 would land in the first
    // shown cell.
    if (X < 0 || Y < 0) return;
    // A pixel on a grid line belongs to the cell left of it or above it: with a step of 65, x = 64
    // is still the first shown column.
    const int col = leftCol_ + X / ColStep(), row = topRow_ + Y / RowStep();
    if (col >= colCount_ || row >= rowCount_) return;
    ACol = col;
    ARow = row;
}

// A partly shown cell gives its full rect, which may reach past the viewport. With leftCol_ 1,
// width 64 and step 65, column 3 runs from 130 to 194.
TRect TDrawGrid::CellRect(int ACol, int ARow) const {
    const QWidget* viewport = Area()->viewport();
    const int left = (ACol - leftCol_) * ColStep(), top = (ARow - topRow_) * RowStep();
    if (ACol < leftCol_ || ACol >= colCount_ || ARow < topRow_ || ARow >= rowCount_ ||
        left >= viewport->width() || top >= viewport->height())
        return TRect{};
    return TRect{left, top, left + defaultColWidth_, top + defaultRowHeight_};
}

// Takes the focus for any button, but only the left one moves the current cell. The handler is
// raised last, so it already sees the new Col and Row. A click beyond the cells keeps the current
// cell and still raises the event.
void TDrawGrid::MouseDown(TMouseButton button, const TShiftState& shift, int x, int y) {
    Area()->setFocus(Qt::MouseFocusReason);
    if (button == mbLeft) {
        int col = -1, row = -1;
        MouseToCell(x, y, col, row);
        if (col >= 0) {
            col_ = col;
            row_ = row;
            Changed();
        }
    }
    Raise(onMouseDown_, this, button, shift, x, y);
}

void TDrawGrid::MouseMove(const TShiftState& shift, int x, int y) {
    Raise(onMouseMove_, this, shift, x, y);
}

void TDrawGrid::MouseUp(TMouseButton button, const TShiftState& shift, int x, int y) {
    Raise(onMouseUp_, this, button, shift, x, y);
}

namespace {

// Used both to parse the Options set and to name the refused option in the error.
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
// The two fixed-line options are accepted although nothing here reads them, since there are no
// fixed cells. ColStep and RowStep read the other two.
const TGridOptions kCarriedOut{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};

}  // namespace

// Returns true for a property handled here and leaves other names to TControl. Values out of range
// throw ELayoutError. A count or size of 0 is accepted and raised to 1 by its setter.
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
        const TGridOptions options = value.AsEnumSet(kOptionNames, "grid option");
        // All options are checked before SetOptions, so a refused layout value leaves the current
        // options as they were.
        for (const auto& [optionName, option] : kOptionNames)
            if (options.count(option) && !kCarriedOut.count(option))
                throw ELayoutError(std::string("the grid does not carry out ") + optionName);
        SetOptions(options);
    } else if (name == "DefaultDrawing") {
        if (!value.AsBool()) throw ELayoutError("the grid always draws its cells' background");
    } else
        return TControl::SetProperty(name, value);
    return true;
}

// The names are tried in turn and the chain stops at the first call that returns true.
bool TDrawGrid::SetEvent(std::string_view name, const THandler& handler) {
    return BindEvent(name, "OnDrawCell", onDrawCell_, handler) ||
           BindEvent(name, "OnMouseDown", onMouseDown_, handler) ||
           BindEvent(name, "OnMouseMove", onMouseMove_, handler) ||
           BindEvent(name, "OnMouseUp", onMouseUp_, handler) || TControl::SetEvent(name, handler);
}
