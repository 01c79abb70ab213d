#pragma once

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPoint>
#include <QWidget>

// Input to a grid of 10-pixel cells with 1-pixel lines between them, as the window's grid and
// the grid tests' fixture have: the cells repeat every 11 pixels.

// The middle of a cell, in the pixels of the grid's viewport.
inline QPoint CellCentre(int col, int row) {
    return QPoint(11 * col + 5, 11 * row + 5);
}

// What a widget told a drag from another program that was let go over it.
struct TDragAnswers {
    bool Taken = false;                            // it accepted the drag entering and moving
    Qt::DropAction Proposed = Qt::IgnoreAction;    // what the move proposed
    Qt::DropAction MoveAction = Qt::IgnoreAction;  // what it chose while the drag moved
    bool Dropped = false;                          // it accepted the drop
    Qt::DropAction DropAction = Qt::IgnoreAction;  // what it chose for the drop
};

// A drag from another program that offers a copy or a move: it enters the widget at a point,
// moves there and, when the widget takes it, is let go. These are the events a user's drag
// sends; modifiers are the keys held through it.
inline TDragAnswers DragAndDrop(QWidget* widget, const QMimeData* data, QPoint at,
                                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    TDragAnswers answers;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &enter);
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &move);
    answers.Taken = enter.isAccepted() && move.isAccepted();
    answers.Proposed = move.proposedAction();
    answers.MoveAction = move.dropAction();
    if (!answers.Taken) return answers;
    QDropEvent drop(QPointF(at), actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &drop);
    answers.Dropped = drop.isAccepted();
    answers.DropAction = drop.dropAction();
    return answers;
}
