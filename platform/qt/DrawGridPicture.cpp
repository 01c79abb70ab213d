// The grid as a picture: the whole paint's own routine, on a QImage for a PNG or an
// animation's frame, and on a QSvgGenerator for an SVG, so that a picture looks as the window
// does.

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstring>
#include <new>

#include "DrawGridWidget.h"

QImage TDrawGridWidget::Image() {
    const TGridView view = grid_->View();
    QImage image(view.ColCount * view.ColStep, view.RowCount * view.RowStep, QImage::Format_RGB32);
    if (image.isNull()) return {};  // too large for the memory there is
    QPainter painter(&image);
    PaintPicture(painter, false);
    return image;
}

QByteArray TDrawGridWidget::Picture(TPictureKind kind) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    if (kind == pkPng) {
        const QImage image = Image();
        if (image.isNull() || !image.save(&buffer, "PNG")) return {};
    } else {
        const TGridView view = grid_->View();
        const QSize size(view.ColCount * view.ColStep, view.RowCount * view.RowStep);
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

// An RGB32 image's rows are whole 32-bit words, each pixel 0xFFRRGGBB.
TGridPixels TDrawGrid::Pixels() {
    try {
        const QImage image = Area()->Image();
        if (image.isNull()) return {};
        TGridPixels pixels{image.width(), image.height(), {}};
        pixels.Pixels.resize(static_cast<std::size_t>(image.width()) * image.height());
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(pixels.Pixels.data() + static_cast<std::size_t>(y) * image.width(),
                        image.constScanLine(y), static_cast<std::size_t>(image.width()) * 4);
        for (std::uint32_t& pixel : pixels.Pixels)
            pixel &= 0xFFFFFFu;
        return pixels;
    } catch (const std::bad_alloc&) {
        return {};
    }
}
