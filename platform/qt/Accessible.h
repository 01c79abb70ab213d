#pragma once

// Inside the component layer only: tells Qt's accessibility what the layer's own widgets are
// (a spin edit's value and range, a group, a status line, the drawn field). Done once.
void InstallAccessibility();
// Drops an interface Qt made for the widget before it was handed to its control.
class QWidget;
void ForgetAccessible(QWidget* widget);
// The grid's cell (0-based) became the focused one, or its text changed: told to assistive
// technology, which asks the grid's table for the cell.
void TellCellFocused(QWidget* grid, int col, int row);
void TellCellChanged(QWidget* grid, int col, int row);
// Offscreen, as in the tests, Qt passes no event on (nothing listens there); a watch set here
// sees each of the grid's cell events as it is sent, listened to or not. Null for none.
class QAccessibleEvent;
using TAccessibleWatch = void (*)(QAccessibleEvent* event);
void WatchCellEvents(TAccessibleWatch watch);
