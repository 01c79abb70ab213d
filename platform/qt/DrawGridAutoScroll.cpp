// The grid's automatic scrolling while a press is dragged past its edge.

#include "DrawGridWidget.h"

#include <algorithm>

#include "DrawGrid.h"

// On the layer's clock, as the timers are, so that tests can step it exactly.
void TDrawGridWidget::RunAutoScroll(bool on) {
    autoScrolling_ = on;
    if (!on) {
        AutoScrollAlarm().Cancel();
        return;
    }
    nextScroll_ = TClock::Current().Now() + TGridMouse::AutoScrollMs;
    AutoScrollAlarm().Set(nextScroll_);
}

void TDrawGridWidget::AutoScrollDue() {
    mouse_.AutoScroll();
    if (!autoScrolling_) return;  // the step ended it
    // Steps the GUI thread was too busy for are dropped, not made up in a burst.
    nextScroll_ = std::max(nextScroll_ + TGridMouse::AutoScrollMs, TClock::Current().Now() + 1);
    AutoScrollAlarm().Set(nextScroll_);
}

// Made again when the clock it was made on has ended, as a test's manual clock may.
TAlarm& TDrawGridWidget::AutoScrollAlarm() {
    if (!autoScroll_ || autoScroll_->Dropped())
        autoScroll_ = TClock::Current().MakeAlarm([this] { AutoScrollDue(); });
    return *autoScroll_;
}
