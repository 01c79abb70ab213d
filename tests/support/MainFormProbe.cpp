/*
 * Implements the probe's calls by handing them on to the layer's own functions and counters. Where
 * the names match, the leading :: matters: inside the member, the bare name would find the member
 * itself and call it without end.
 */
#include "MainFormProbe.h"

#include "Accessible.h"
#include "Bell.h"
#include "DrawGridWidget.h"
#include "Notice.h"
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

QLabel* TMainFormProbe::Notice() {
    return TNotice::Visible();
}

int TMainFormProbe::BellRings() {
    return TBell::Rings();
}

long long TMainFormProbe::GridCellsPainted(const TMainForm& form) {
    // The cast is unchecked, so it holds only while the grid's native widget is a TDrawGridWidget.
    return static_cast<const TDrawGridWidget*>(::NativeWidget(*form.LifeGrid))->PaintCounts().Cells;
}

void TMainFormProbe::WatchCellEvents(void (*watch)(QAccessibleEvent* event)) {
    ::WatchCellEvents(watch);
}
