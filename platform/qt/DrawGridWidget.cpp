#include "DrawGridWidget.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVarLengthArray>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

#include "Accessible.h"
#include "Bevel.h"
#include "CanvasPainting.h"
#include "DrawGrid.h"
#include "QtBridge.h"

namespace {

constexpr int kBorder = 2;

// Every other pixel along the inside of rect, inverted, so it shows on whatever the cell holds.
void DrawFocusFrame(QPainter& painter, const TRect& r) {
    QVarLengthArray<QRect, 128> dots;
    auto dot = [&](int x, int y) {
        if ((x - r.Left + y - r.Top) % 2 == 0) dots.append(QRect(x, y, 1, 1));
    };
    for (int x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        if (r.Bottom - 1 > r.Top) dot(x, r.Bottom - 1);
    }
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        if (r.Right - 1 > r.Left) dot(r.Right - 1, y);
    }
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRects(dots.constData(), static_cast<int>(dots.size()));
    painter.restore();
}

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

std::optional<TGridKey> KeyOf(const QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
        case Qt::Key_Left:
            return TGridKey::Left;
        case Qt::Key_Right:
            return TGridKey::Right;
        case Qt::Key_Up:
            return TGridKey::Up;
        case Qt::Key_Down:
            return TGridKey::Down;
        case Qt::Key_PageUp:
            return TGridKey::PageUp;
        case Qt::Key_PageDown:
            return TGridKey::PageDown;
        case Qt::Key_Home:
            return ctrl ? TGridKey::CtrlHome : TGridKey::Home;
        case Qt::Key_End:
            return ctrl ? TGridKey::CtrlEnd : TGridKey::End;
        default:
            return std::nullopt;
    }
}

}  // namespace

TDrawGridWidget::TDrawGridWidget(TDrawGrid* grid) : grid_(grid), mouse_(*this) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorder);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    // Every pixel of the viewport is painted, so Qt need not clear it first: no flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    // The drag events come to the viewport, which passes them on here.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // The platform's paste and copy keys (Ctrl+V, Shift+Insert; Ctrl+C, Ctrl+Insert), through
    // the shortcut map, which also knows the Latin keys of a Cyrillic layout: Ctrl and the key
    // marked both V and М paste. Only while the grid has the focus.
    auto* paste = new QAction(this);
    paste->setShortcuts(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetShortcut);
    connect(paste, &QAction::triggered, this, [this] { Paste(); });
    addAction(paste);
    auto* copy = new QAction(this);
    copy->setShortcuts(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { Copy(); });
    addAction(copy);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        grid_->leftCol_ = value;
        viewport()->update();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        grid_->topRow_ = value;
        viewport()->update();
    });
}

bool TDrawGridWidget::event(QEvent* e) {
    // Qt asks the focused widget first whether it takes a key for itself; the paste keys come
    // this way too, with their time.
    if (e->type() == QEvent::ShortcutOverride) keyTime_ = static_cast<QKeyEvent*>(e)->timestamp();
    const bool handled = QAbstractScrollArea::event(e);
    // The window's focused control can change while the window is inactive, and no focus
    // event tells the grid then: it looks again when the window comes back.
    if (e->type() == QEvent::WindowActivate) viewport()->update();
    if (e->type() == QEvent::Paint) {
        QPainter painter(this);
        DrawEdge(painter, FromQRect(rect()), clBtnShadow, clBtnHighlight);
        DrawEdge(painter, FromQRect(rect().adjusted(1, 1, -1, -1)), cl3DDkShadow, cl3DLight);
    }
    return handled;
}

void TDrawGridWidget::resizeEvent(QResizeEvent*) {
    grid_->UpdateScrollBars();
}

void TDrawGridWidget::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
}

void TDrawGridWidget::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

// Not hasFocus(), which is false while another window is active: the frame stays then.
bool TDrawGridWidget::FramesFocus() const {
    return window()->focusWidget() == this;
}

// Where the grid does everything: device pixels of the viewport.
QPoint TDrawGridWidget::DevicePosition(const QMouseEvent* e) const {
    const double scale = grid_->Scale();
    return QPoint(static_cast<int>(std::floor(e->position().x() * scale)),
                  static_cast<int>(std::floor(e->position().y() * scale)));
}

void TDrawGridWidget::Press(QMouseEvent* e, bool doubleClick) {
    const auto button = ButtonOf(e->button());
    if (!button) return;
    const QPoint p = DevicePosition(e);
    mouse_.Press(*button, ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y(), doubleClick);
    WatchReleases();
}

void TDrawGridWidget::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = DevicePosition(e);
    mouse_.Move(ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
    WatchReleases();
}

void TDrawGridWidget::mouseReleaseEvent(QMouseEvent* e) {
    const auto button = ButtonOf(e->button());
    if (!button) return;
    const QPoint p = DevicePosition(e);
    mouse_.Release(*button, ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
    WatchReleases();
}

namespace {

// The widget an object is, or the top-level widget a window shows.
const QWidget* WidgetOf(const QObject* object) {
    if (object->isWidgetType()) return static_cast<const QWidget*>(object);
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == object) return widget;
    return nullptr;
}

}  // namespace

// The widget Qt hands the mouse events to while a button is held: the one that took the first
// press of those held. Qt sets it at that press and clears it when the last button is up; moves
// with a button held and releases go to it, and are dropped while it is none. QtWidgets exports
// it but declares it in no public header, so it is declared here.
extern QWidget* qt_button_down;

// While a press made here waits for its release, every release in the program is looked at:
// Qt hands one to the widget that holds its grab or to a popup, which need not be this one,
// and drops the one after a press that closed a popup. Once Qt is done with it, a release
// that did not reach the grid ends the press all the same. The same watch routes the window's
// mouse events while a right or middle press made here is held (see Route).
void TDrawGridWidget::WatchReleases() {
    if (mouse_.HoldsAny() || leftTarget_)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// A right or middle press does not capture the pointer, but the one that starts a press on the
// grid makes Qt hand the grid every mouse event until it is up. Then the window's events are
// given to the widget under the pointer instead, as if no button were held, so that other
// controls take their clicks; a left press keeps its widget until its release, as Qt's grab
// would, and the grid's own release still comes to the grid. Not while the grid holds a left
// press of its own that Qt grabbed for it, nor while a popup or an explicit grab has the mouse.
bool TDrawGridWidget::Routing() const {
    if (leftTarget_) return true;
    return !mouse_.Holds(mbLeft) && (mouse_.Holds(mbRight) || mouse_.Holds(mbMiddle));
}

void TDrawGridWidget::Route(const QMouseEvent* e) {
    const QEvent::Type type = e->type();
    const bool leftUp = type == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton;
    // A left release that went elsewhere (to a popup) was missed.
    if (!leftUp && !(e->buttons() & Qt::LeftButton)) leftTarget_ = nullptr;
    if (!Routing() || QApplication::activePopupWidget() || QWidget::mouseGrabber()) return;
    QWidget* top = window();
    QWidget* under = top->childAt(e->position().toPoint());
    QWidget* to = under ? under : top;
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
        e->button() == Qt::LeftButton) {
        leftTarget_ = to;
    } else if (type == QEvent::MouseButtonRelease) {
        const auto button = ButtonOf(e->button());
        if (leftUp && leftTarget_)
            to = leftTarget_;
        else if (button && mouse_.Holds(*button))
            to = viewport();
        else if (leftTarget_)
            to = leftTarget_;
        if (leftUp) leftTarget_ = nullptr;
    } else if (leftTarget_) {
        to = leftTarget_;
    }
    qt_button_down = to;
}

bool TDrawGridWidget::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (mouse && watched == window()->windowHandle()) {
        Route(static_cast<QMouseEvent*>(e));
        if (!mouse_.HoldsAny() && !leftTarget_) qApp->removeEventFilter(this);
    }
    if (type != QEvent::MouseButtonRelease || watched == viewport()) return false;
    const auto* release = static_cast<QMouseEvent*>(e);
    const auto button = ButtonOf(release->button());
    if (!button || !mouse_.Holds(*button)) return false;
    QPoint p = viewport()->mapFromGlobal(release->globalPosition().toPoint());
    if (const QWidget* widget = WidgetOf(watched))
        p = viewport()->mapFromGlobal(widget->mapToGlobal(release->position().toPoint()));
    const TShiftState shift = ShiftOf(release->modifiers(), release->buttons());
    QMetaObject::invokeMethod(
        this,
        [this, button = *button, shift, p] {
            if (!mouse_.Holds(button)) return;
            mouse_.Release(button, shift, p.x(), p.y());
            WatchReleases();
        },
        Qt::QueuedConnection);
    return false;
}

void TDrawGridWidget::wheelEvent(QWheelEvent* e) {
    mouse_.Wheel(e->angleDelta().x(), e->angleDelta().y());
}

// Space toggles the current cell; Shift with an arrow moves as the arrow does and toggles the
// cell it lands on, so a line can be drawn from the keyboard. The grid only reports the toggle.
void TDrawGridWidget::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers modifiers = e->modifiers() & ~Qt::KeypadModifier;
    auto toggle = [this](int col, int row) {
        grid_->Raise(grid_->onToggleCell_, grid_, col, row);
        TellCellChanged(this, col, row);
    };
    if (e->key() == Qt::Key_Space && !(modifiers & ~Qt::ShiftModifier)) {
        // A held Space would flip the cell back and forth.
        if (!e->isAutoRepeat()) toggle(grid_->Col(), grid_->Row());
        return;
    }
    const auto key = KeyOf(e);
    if (!key) {
        e->ignore();
        return;
    }
    TGridView view = grid_->View();
    const TGridCell from{view.Col, view.Row};
    view.Navigate(*key);
    grid_->ApplyView(view);
    const bool arrow = *key == TGridKey::Left || *key == TGridKey::Right || *key == TGridKey::Up ||
                       *key == TGridKey::Down;
    const TGridCell to{grid_->Col(), grid_->Row()};
    if (arrow && modifiers == Qt::ShiftModifier && to != from) toggle(to.Col, to.Row);
}

TGridView TDrawGridWidget::View() const {
    return grid_->View();
}

void TDrawGridWidget::ApplyView(const TGridView& view) {
    grid_->ApplyView(view);
}

// On the layer's clock, as the timers are, so that tests can step it exactly.
void TDrawGridWidget::RunAutoScroll(bool on) {
    autoScrolling_ = on;
    if (!on) {
        AutoScrollAlarm().Cancel();
        return;
    }
    nextScroll_ = TClock::Current().Now() + TGridMouse::AutoScrollMs;
    AutoScrollAlarm().Set(nextScroll_);
}

void TDrawGridWidget::AutoScrollDue() {
    mouse_.AutoScroll();
    if (!autoScrolling_) return;  // the step ended it
    // Steps the GUI thread was too busy for are dropped, not made up in a burst.
    nextScroll_ = std::max(nextScroll_ + TGridMouse::AutoScrollMs, TClock::Current().Now() + 1);
    AutoScrollAlarm().Set(nextScroll_);
}

// Made again when the clock it was made on has ended, as a test's manual clock may.
TAlarm& TDrawGridWidget::AutoScrollAlarm() {
    if (!autoScroll_ || autoScroll_->Dropped())
        autoScroll_ = TClock::Current().MakeAlarm([this] { AutoScrollDue(); });
    return *autoScroll_;
}

// Each press and its release bracket a stroke, so the owner can take what they did as one edit.
void TDrawGridWidget::ReportDown(TMouseButton button, const TShiftState& shift, int x, int y) {
    grid_->Raise(grid_->onStrokeBegin_, grid_);
    grid_->Raise(grid_->onMouseDown_, grid_, button, shift, x, y);
}

void TDrawGridWidget::ReportMove(const TShiftState& shift, int x, int y) {
    grid_->Raise(grid_->onMouseMove_, grid_, shift, x, y);
}

void TDrawGridWidget::ReportUp(TMouseButton button, const TShiftState& shift, int x, int y) {
    grid_->Raise(grid_->onMouseUp_, grid_, button, shift, x, y);
    grid_->Raise(grid_->onStrokeEnd_, grid_);
}

namespace {

TRect Interior(const TGridView& view, int i, int j) {
    return TRect{i * view.ColStep, j * view.RowStep, i * view.ColStep + view.ColWidth,
                 j * view.RowStep + view.RowHeight};
}

// The layout pixels a rect of device pixels touches.
QRect LayoutRect(const TRect& r, double scale) {
    if (scale == 1.0) return ToQRect(r);
    const int left = static_cast<int>(std::floor(r.Left / scale));
    const int top = static_cast<int>(std::floor(r.Top / scale));
    return QRect(QPoint(left, top), QPoint(static_cast<int>(std::ceil(r.Right / scale)) - 1,
                                           static_cast<int>(std::ceil(r.Bottom / scale)) - 1));
}

// Sets the flag while it lives, and clears it even if a handler throws.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
};

// What the grid fills a cell with before the owner draws it: the highlight for the current cell
// while the grid is not framing the focus, the background for the others.
QRgb CellFill(const TGridFrame& frame, int i, int j) {
    const bool current =
        i == frame.View.Col - frame.View.LeftCol && j == frame.View.Row - frame.View.TopRow;
    return current && !frame.Focused ? frame.Highlight : frame.Back;
}

}  // namespace

// Hands every visible cell in turn to the owner's OnDrawCell, the canvas holding the cell's
// fill, and then tells visit where the cell is, the look the canvas holds, and where the cell's
// recorded fills begin. With a painter the fills are painted, and after a fill outside its cell
// the grid paints each cell's fill itself first; without one they are only recorded. Stops
// when visit says so; true unless the owner drew outside a cell.
template <class TVisit>
bool TDrawGridWidget::DrawCells(const TGridFrame& frame, QPainter* painter, TVisit&& visit) {
    TDrawGrid& g = *grid_;
    const TGridView& view = frame.View;
    const int cols = frame.Cols(), rows = frame.Rows();
    const int currentI = view.Col - view.LeftCol, currentJ = view.Row - view.TopRow;
    TGridDrawState current{gdSelected};
    if (frame.Focused) current.insert(gdFocused);
    const TGridDrawState other;
    const bool raise = g.onDrawCell_ && g.CanRaise();
    TFlagScope drawing(drawingCells_);
    TCanvasPainting canvas(g.canvas_, painter);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const TRect cell = Interior(view, i, j);
            const QRgb fill = CellFill(frame, i, j);
            // The cell shows its fill, unless a cell before drew over it.
            if (painter && canvas.Spilled()) canvas.Fill(cell, fill);
            const std::size_t first = canvas.RecordedCount();
            canvas.Holds(cell, fill);
            if (raise)
                g.onDrawCell_(&g, view.LeftCol + i, view.TopRow + j, cell,
                              i == currentI && j == currentJ ? current : other);
            QRgb rgb = 0;
            const TCellLook look =
                canvas.Plain(rgb) ? TCellLook::PlainOf(rgb) : TCellLook::MixedOne();
            if (!visit(i, j, look, canvas, first)) return !canvas.Spilled();
        }
    }
    return !canvas.Spilled();
}

TGridFrame TDrawGridWidget::Frame() const {
    TGridFrame frame;
    frame.View = grid_->View();
    frame.Back = ToQColor(grid_->Color()).rgb();
    frame.Line = ToQColor((frame.Back & 0xFFFFFF) == clSilver ? clGray : clSilver).rgb();
    frame.Highlight = ToQColor(clHighlight).rgb();
    frame.Focused = FramesFocus();
    frame.Scale = grid_->Scale();
    return frame;
}

void TDrawGridWidget::Refresh() {
    QWidget* area = viewport();
    // A handler that refreshes while its cells are drawn gets the next paint, as Qt would give a
    // repaint from inside a paint.
    if (drawingCells_) {
        area->update();
        return;
    }
    const TGridFrame frame = Frame();
    if (!area->isVisible() || !area->updatesEnabled() || !screen_.Shows(frame) ||
        !RecordChanges(frame)) {
        area->repaint();
        return;
    }
    if (changes_.empty()) return;
    TFlagScope painting(paintingChanges_);
    changedRegion_ = ChangedRegion(frame);
    area->repaint(changedRegion_);
}

// Runs the owner's OnDrawCell for every visible cell with the canvas recording, and keeps the
// cells whose look differs from the screen's. False when the fills cannot be followed.
bool TDrawGridWidget::RecordChanges(const TGridFrame& frame) {
    changes_.clear();
    fills_.clear();
    const bool followed = DrawCells(
        frame, nullptr,
        [this](int i, int j, TCellLook look, const TCanvasPainting& recording, std::size_t first) {
            if (recording.Spilled()) return false;
            if (!screen_.At(i, j).Differs(look)) return true;
            TChange change{i, j, look, fills_.size(), fills_.size()};
            if (look.Kind == TCellLook::Mixed) {
                const auto& recorded = recording.Recorded();
                fills_.insert(fills_.end(), recorded.begin() + static_cast<long>(first),
                              recorded.end());
                change.EndFill = fills_.size();
            }
            changes_.push_back(change);
            return true;
        });
    if (!followed) return false;
    // A handler that changed the grid itself: the whole of it is painted again.
    return Frame() == frame;
}

// The changed cells, a run of them in a row as one rect: the lines between them are painted
// again as they are, and the window system gets fewer pieces.
QRegion TDrawGridWidget::ChangedRegion(const TGridFrame& frame) const {
    std::vector<QRect> rects;
    QRegion region;
    auto addRow = [&] {
        if (rects.empty()) return;
        if (frame.Scale == 1.0 && region.isEmpty()) {
            region.setRects(rects.data(), static_cast<int>(rects.size()));
        } else {
            QRegion row;
            row.setRects(rects.data(), static_cast<int>(rects.size()));
            region += row;
        }
        rects.clear();
    };
    std::size_t k = 0;
    while (k < changes_.size()) {
        std::size_t end = k + 1;
        while (end < changes_.size() && changes_[end].J == changes_[k].J &&
               changes_[end].I == changes_[end - 1].I + 1)
            ++end;
        const TRect first = Interior(frame.View, changes_[k].I, changes_[k].J);
        const TRect last = Interior(frame.View, changes_[end - 1].I, changes_[end - 1].J);
        if (!rects.empty() && rects.back().top() != LayoutRect(first, frame.Scale).top()) addRow();
        rects.push_back(
            LayoutRect(TRect{first.Left, first.Top, last.Right, last.Bottom}, frame.Scale));
        k = end;
    }
    addRow();
    return region;
}

void TDrawGridWidget::paintEvent(QPaintEvent* e) {
    const TGridFrame frame = Frame();
    QPainter painter(viewport());
    // The view is in device pixels; so is all painting here, the owner's included.
    if (frame.Scale != 1.0) painter.scale(1.0 / frame.Scale, 1.0 / frame.Scale);
    if (paintingChanges_ && screen_.Shows(frame) && (e->region() - changedRegion_).isEmpty())
        PaintChanged(painter, frame);
    else
        PaintWhole(painter, frame, e->region());
}

// One pass for the grid's own part: the background under every cell and beyond the last,
// all lines, the highlight; then the owner paints each cell's interior. The screen then knows
// the look of every cell this paint showed whole.
void TDrawGridWidget::PaintWhole(QPainter& painter, const TGridFrame& frame,
                                 const QRegion& region) {
    const TGridView& view = frame.View;
    const QColor back = QColor::fromRgb(frame.Back), line = QColor::fromRgb(frame.Line);
    const int cols = frame.Cols(), rows = frame.Rows();
    const int right = cols * view.ColStep, bottom = rows * view.RowStep;
    const int vLine = view.ColStep - view.ColWidth, hLine = view.RowStep - view.RowHeight;

    painter.fillRect(QRect(0, 0, view.Width, view.Height), back);
    for (int i = 0; i < cols && vLine > 0; ++i)
        painter.fillRect(QRect(i * view.ColStep + view.ColWidth, 0, vLine, bottom), line);
    for (int j = 0; j < rows && hLine > 0; ++j)
        painter.fillRect(QRect(0, j * view.RowStep + view.RowHeight, right, hLine), line);

    const bool focused = frame.Focused;
    const int currentI = view.Col - view.LeftCol, currentJ = view.Row - view.TopRow;
    const bool currentShown = currentI >= 0 && currentI < cols && currentJ >= 0 && currentJ < rows;
    if (currentShown && !focused)
        painter.fillRect(ToQRect(Interior(view, currentI, currentJ)),
                         QColor::fromRgb(CellFill(frame, currentI, currentJ)));

    // Qt clips a paint to what needs it; a cell the clip cuts is not known to be on the screen,
    // and one outside it keeps what it showed.
    const bool whole = (QRegion(viewport()->rect()) - region).isEmpty();
    screen_.Begin(frame);
    const bool spilled = !DrawCells(
        frame, &painter, [&](int i, int j, TCellLook look, const TCanvasPainting&, std::size_t) {
            if (!whole) {
                const QRect shown = LayoutRect(Interior(view, i, j), frame.Scale);
                if (!region.intersects(shown)) return true;
                if (!(QRegion(shown) - region).isEmpty()) look = TCellLook{};
            }
            screen_.Set(i, j, look);
            return true;
        });
    // What spilled over other cells is not theirs to compare.
    if (spilled) screen_.Forget();
    if (currentShown && focused) DrawFocusFrame(painter, Interior(view, currentI, currentJ));
    ++counts_.Whole;
    counts_.Cells += static_cast<long long>(cols) * rows;
}

// The cells a refresh found changed, each as the whole paint would leave it: its fill, then the
// owner's fills over it; plain ones of one colour in one call.
void TDrawGridWidget::PaintChanged(QPainter& painter, const TGridFrame& frame) {
    const TGridView& view = frame.View;
    const int currentI = view.Col - view.LeftCol, currentJ = view.Row - view.TopRow;
    struct TBatch {
        QRgb Rgb;
        std::vector<QRect> Rects;
    };
    QVarLengthArray<TBatch, 4> batches;
    bool frameCurrent = false;
    painter.setPen(Qt::NoPen);
    for (const TChange& change : changes_) {
        const bool isCurrent = change.I == currentI && change.J == currentJ;
        frameCurrent = frameCurrent || (isCurrent && frame.Focused);
        const QRect cell = ToQRect(Interior(view, change.I, change.J));
        screen_.Set(change.I, change.J, change.Look);
        if (change.Look.Kind == TCellLook::Plain) {
            auto batch = std::find_if(batches.begin(), batches.end(),
                                      [&](const TBatch& b) { return b.Rgb == change.Look.Rgb; });
            if (batch == batches.end()) {
                batches.append(TBatch{change.Look.Rgb, {}});
                batch = batches.end() - 1;
            }
            batch->Rects.push_back(cell);
            continue;
        }
        painter.fillRect(cell, QColor::fromRgb(CellFill(frame, change.I, change.J)));
        for (std::size_t f = change.FirstFill; f < change.EndFill; ++f)
            painter.fillRect(fills_[f].Rect, QColor::fromRgb(fills_[f].Rgb));
    }
    for (const TBatch& batch : batches) {
        painter.setBrush(QColor::fromRgb(batch.Rgb));
        painter.drawRects(batch.Rects.data(), static_cast<int>(batch.Rects.size()));
    }
    if (frameCurrent) DrawFocusFrame(painter, Interior(view, currentI, currentJ));
    counts_.Cells += static_cast<long long>(changes_.size());
}
