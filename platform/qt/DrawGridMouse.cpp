// The grid's mouse: Qt's press, move, release and wheel events handed to the grid's mouse
// rules, the watch for releases that went elsewhere, and the routing of the window's mouse
// events while a right or middle press is held.

#include "DrawGridWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <optional>

#include "DrawGrid.h"

namespace {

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
}  // namespace

void TDrawGridWidget::Press(QMouseEvent* e, bool doubleClick) {
    const auto button = ButtonOf(e->button());
    if (!button) return;
    const QPoint p = DevicePosition(e->position());
    mouse_.Press(*button, ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y(), doubleClick);
    WatchReleases();
}

void TDrawGridWidget::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = DevicePosition(e->position());
    mouse_.Move(ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
    WatchReleases();
}

void TDrawGridWidget::mouseReleaseEvent(QMouseEvent* e) {
    const auto button = ButtonOf(e->button());
    if (!button) return;
    const QPoint p = DevicePosition(e->position());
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

#ifdef QUELLAR_ROUTE_BUTTONS
// The widget Qt hands the mouse events to while a button is held: the one that took the first
// press of those held. Qt sets it at that press and clears it when the last button is up; moves
// with a button held and releases go to it, and are dropped while it is none. QtWidgets exports
// it but declares it in no public header, so it is declared here. The build defines
// QUELLAR_ROUTE_BUTTONS only where a test program that writes it links against this Qt (see
// platform/CMakeLists.txt).
extern QWidget* qt_button_down;
#endif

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
//
// Without qt_button_down (a Qt that does not export it, or QUELLAR_ROUTE_BUTTONS=OFF) nothing is
// routed and Qt's own behaviour stays: while a right or middle press made on the grid is held,
// every mouse event of the window goes to the grid, so the other controls take no clicks until
// it is up. Everything else the grid does with the mouse is the same.
bool TDrawGridWidget::Routing() const {
#ifdef QUELLAR_ROUTE_BUTTONS
    if (leftTarget_) return true;
    return !mouse_.Holds(mbLeft) && (mouse_.Holds(mbRight) || mouse_.Holds(mbMiddle));
#else
    return false;
#endif
}

void TDrawGridWidget::Route(const QMouseEvent* e) {
#ifndef QUELLAR_ROUTE_BUTTONS
    (void)e;
#else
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
#endif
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

// The owner hears of a vertical turn first, at the pointer's device pixel; one it handles may
// have changed the view under the pointer, so the next move is reported wherever it is.
void TDrawGridWidget::wheelEvent(QWheelEvent* e) {
    if (const int turn = e->angleDelta().y(); turn != 0 && grid_->onMouseWheel_) {
        const QPoint p = DevicePosition(e->position());
        bool handled = false;
        grid_->Raise(grid_->onMouseWheel_, grid_, ShiftOf(e->modifiers(), e->buttons()), turn,
                     p.x(), p.y(), handled);
        if (handled) {
            mouse_.ViewMoved();
            return;
        }
    }
    mouse_.Wheel(e->angleDelta().x(), e->angleDelta().y());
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
