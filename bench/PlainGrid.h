#pragma once

// The plainest whole repaint of a field of 10-pixel cells and 1-pixel lines, the yardstick the
// benchmarks time the window's grid against: the background, every line in one pass, then the
// live cells, each a fill of its own.

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <algorithm>

struct TPlainColours {
    QColor Back = Qt::white;
    QColor Line = QColor(0xC0, 0xC0, 0xC0);
    QColor Live = Qt::black;
};

// Live(col, row) for the cells of a cols x rows field that the size shows, partly shown included.
template <class TLive>
void PaintPlainGrid(QPainter& painter, QSize size, int cols, int rows, TLive live,
                    const TPlainColours& colours = {}) {
    constexpr int pitch = 11;
    painter.fillRect(QRect(QPoint(), size), colours.Back);
    const int shownCols = std::min(cols, (size.width() + pitch - 1) / pitch);
    const int shownRows = std::min(rows, (size.height() + pitch - 1) / pitch);
    for (int col = 0; col < shownCols; ++col)
        painter.fillRect(QRect(col * pitch + 10, 0, 1, shownRows * pitch), colours.Line);
    for (int row = 0; row < shownRows; ++row)
        painter.fillRect(QRect(0, row * pitch + 10, shownCols * pitch, 1), colours.Line);
    for (int row = 0; row < shownRows; ++row)
        for (int col = 0; col < shownCols; ++col)
            if (live(col, row))
                painter.fillRect(QRect(col * pitch, row * pitch, 10, 10), colours.Live);
}
