/*
 * Paints bevels as nested one-pixel rings, stepping inwards from the rectangle's rim with one pair
 * of colours.
 */
#include "Bevel.h"

#include <QPainter>

#include "QtBridge.h"

void DrawEdge(QPainter& painter, TRect rect, TColor topLeft, TColor bottomRight) {
    const QColor tl = ToQColor(topLeft), br = ToQColor(bottomRight);
    // Right and Bottom lie one past the last pixel.
    const int l = rect.Left, t = rect.Top, r = rect.Right - 1, b = rect.Bottom - 1;
    painter.fillRect(QRect(l, t, rect.Width(), 1), tl);
    painter.fillRect(QRect(l, t, 1, rect.Height()), tl);
    // Painted last, so the top right and bottom left corners take this colour.
    painter.fillRect(QRect(l, b, rect.Width(), 1), br);
    painter.fillRect(QRect(r, t, 1, rect.Height()), br);
}

void DrawBevel(QPainter& painter, TRect rect, TBevelCut cut, int width) {
    if (cut == bvNone) return;
    const TColor topLeft = cut == bvRaised ? clBtnHighlight : clBtnShadow;
    const TColor bottomRight = cut == bvRaised ? clBtnShadow : clBtnHighlight;
    for (int i = 0; i < width; ++i) {
        // Width 2 in 0,0,10,6 gives rings 0,0,10,6 and 1,1,9,5.
        const TRect ring{rect.Left + i, rect.Top + i, rect.Right - i, rect.Bottom - i};
        if (ring.Width() < 1 || ring.Height() < 1) return;
        DrawEdge(painter, ring, topLeft, bottomRight);
    }
}
