// The grid's keys: moving the current cell, toggling cells from the keyboard, and Backspace.

#include "DrawGridWidget.h"

#include <QKeyEvent>
#include <optional>

#include "Accessible.h"
#include "DrawGrid.h"

namespace {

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
// Space toggles the current cell; Shift with an arrow moves as the arrow does and toggles the
// cell it lands on, so a line can be drawn from the keyboard. The grid only reports the toggle.
void TDrawGridWidget::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers modifiers = e->modifiers() & ~Qt::KeypadModifier;
    auto toggle = [this](int col, int row) {
        grid_->Raise(grid_->onToggleCell_, grid_, col, row);
        TellCellChanged(this, col, row);
    };
    if (e->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
        grid_->Raise(grid_->onBackspace_, grid_);
        return;
    }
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
