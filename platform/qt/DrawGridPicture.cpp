// The grid as a picture: the whole paint's own routine, on a QImage for a PNG and on a
// QSvgGenerator for an SVG, so that a picture looks as the window does.

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <new>

#include "DrawGridWidget.h"

QByteArray TDrawGridWidget::Picture(TPictureKind kind) {
    const TGridView view = grid_->View();
    const QSize size(view.ColCount * view.ColStep, view.RowCount * view.RowStep);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    if (kind == pkPng) {
        QImage image(size, QImage::Format_RGB32);
        if (image.isNull()) return {};  // too large for the memory there is
        {
            QPainter painter(&image);
            PaintPicture(painter, false);
        }
        if (!image.save(&buffer, "PNG")) return {};
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(qRound(96 * grid_->Scale()));
        QPainter painter;
        if (!painter.begin(&svg)) return {};
        PaintPicture(painter, true);
        if (!painter.end()) return {};
    }
    return bytes;
}

std::string TDrawGrid::Picture(TPictureKind Kind) {
    try {
        const QByteArray bytes = Area()->Picture(Kind);
        return bytes.toStdString();
    } catch (const std::bad_alloc&) {
        return {};
    }
}
