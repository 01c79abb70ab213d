#include "MainFormProbe.h"

#include "Accessible.h"
#include "Bell.h"
#include "QtBridge.h"

QWidget* TMainFormProbe::NativeWidget(const TControl& control) {
    return ::NativeWidget(control);
}

QColor TMainFormProbe::ToQColor(TColor colour) {
    return ::ToQColor(colour);
}

QRect TMainFormProbe::ToQRect(const TRect& rect) {
    return ::ToQRect(rect);
}

TRect TMainFormProbe::FromQRect(const QRect& rect) {
    return ::FromQRect(rect);
}

int TMainFormProbe::BellRings() {
    return TBell::Rings();
}

void TMainFormProbe::WatchCellEvents(void (*watch)(QAccessibleEvent* event)) {
    ::WatchCellEvents(watch);
}
