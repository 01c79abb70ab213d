#pragma once

// Inside the component layer only: tells Qt's accessibility what the layer's own widgets are
// (a spin edit's value and range, a group, a status line, the drawn field). Done once.
void InstallAccessibility();
// Drops an interface Qt made for the widget before it was handed to its control.
class QWidget;
void ForgetAccessible(QWidget* widget);
