#pragma once

// Inside the component layer only: the Qt side of the components, for the layer itself
// and its tests.

#include <QColor>
#include <QRect>

#include "Types.h"

class QObject;
class QWidget;
class TControl;

// The control's Qt widget, and the hand-over of that widget in each kind's constructor.
QWidget* NativeWidget(const TControl& control);
void AttachNative(TControl& control, QWidget* widget);
// The control a widget of the layer belongs to, or none for any other object.
TControl* ControlOf(const QObject* object);
inline constexpr const char* kControlProperty = "quellarControl";
QColor ToQColor(TColor colour);

inline QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}
inline TRect FromQRect(const QRect& r) {
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
