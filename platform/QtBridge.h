#pragma once

// Inside the component layer only: the Qt side of the components, for the layer itself
// and its tests.

#include <QColor>
#include <QFont>
#include <QRect>

#include "Types.h"

class QWidget;
class TControl;

QWidget* NativeWidget(const TControl& control);
QColor ToQColor(TColor colour);

inline QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}
inline TRect FromQRect(const QRect& r) {
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// A font by family and character height in pixels, with a metric-compatible stand-in when
// the family is not installed.
QFont MakeFont(const QString& family, int pixelHeight);
