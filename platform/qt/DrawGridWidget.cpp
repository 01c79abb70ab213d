// The grid's widget itself: its frame, scroll bars, focus and view. What it does with the
// mouse, keys, painting, automatic scrolling and text exchange lives in the DrawGrid*.cpp files
// named for each.

#include "DrawGridWidget.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "Bevel.h"
#include "DrawGrid.h"
#include "QtBridge.h"

namespace {

constexpr int kBorder = 2;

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

TGridView TDrawGridWidget::View() const {
    return grid_->View();
}

void TDrawGridWidget::ApplyView(const TGridView& view) {
    grid_->ApplyView(view);
}

QPoint TDrawGridWidget::DevicePosition(const QPointF& position) const {
    const double scale = grid_->Scale();
    return QPoint(static_cast<int>(std::floor(position.x() * scale)),
                  static_cast<int>(std::floor(position.y() * scale)));
}

std::optional<TRect> TDrawGridWidget::ShownCell(int col, int row) const {
    const TGridView view = View();
    if (!view.Shows(col, row)) return std::nullopt;
    const int left = (col - view.LeftCol) * view.ColStep, top = (row - view.TopRow) * view.RowStep;
    return TRect{left, top, left + view.ColWidth, top + view.RowHeight};
}

std::optional<QRect> TDrawGridWidget::ShownCellInLayout(int col, int row) const {
    const std::optional<TRect> cell = ShownCell(col, row);
    if (!cell) return std::nullopt;
    return NearestLayoutRect(*cell, grid_->Scale());
}

QRect LayoutRect(const TRect& r, double scale) {
    if (scale == 1.0) return ToQRect(r);
    const int left = static_cast<int>(std::floor(r.Left / scale));
    const int top = static_cast<int>(std::floor(r.Top / scale));
    return QRect(QPoint(left, top), QPoint(static_cast<int>(std::ceil(r.Right / scale)) - 1,
                                           static_cast<int>(std::ceil(r.Bottom / scale)) - 1));
}

QRect NearestLayoutRect(const TRect& r, double scale) {
    auto layout = [scale](int pixels) { return static_cast<int>(std::lround(pixels / scale)); };
    return ToQRect(TRect{layout(r.Left), layout(r.Top), layout(r.Right), layout(r.Bottom)});
}
