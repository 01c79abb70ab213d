/*
 * Fills rectangles through a lent QPainter, converting shape and colour to Qt's types.
 */
#include "Canvas.h"

#include <QPainter>

#include "QtBridge.h"

void TCanvas::FillRect(const TRect& rect) {
    if (!painter_ || brush_.Style() == bsClear || rect.Width() <= 0 || rect.Height() <= 0) return;
    painter_->fillRect(ToQRect(rect), ToQColor(brush_.Color()));
}
