#pragma once

// Inside the component layer only: a control lends its painter to its canvas, or lets the
// canvas record the owner's fills for the control to paint later. Kept out of QtBridge.h, which
// the canvas itself is built on.

#include <QColor>
#include <QRect>
#include <vector>

#include "Canvas.h"

class QPainter;

// One fill the owner made while the canvas recorded, in device pixels.
struct TRecordedFill {
    QRect Rect;
    QRgb Rgb = 0;
};

// Hands a painter to a canvas for the owner's drawing calls, or none, so that the canvas
// records them, and takes it back even if one of them throws.
class TCanvasPainting {
public:
    TCanvasPainting(TCanvas& canvas, QPainter* painter, int joinGap = -1) : canvas_(canvas) {
        canvas_.Begin(painter, joinGap);
    }
    ~TCanvasPainting() { canvas_.End(); }
    TCanvasPainting(const TCanvasPainting&) = delete;
    TCanvasPainting& operator=(const TCanvasPainting&) = delete;

    // What the control has just painted (or would have) under the owner's next drawing calls.
    void Holds(const TRect& rect, QRgb rgb) { canvas_.Holds(rect, rgb); }
    // Fills in turn with the owner's drawing calls; true once the owner drew outside what was
    // held, so that the control must fill each area itself before handing it over.
    void Fill(const TRect& rect, QRgb rgb) { canvas_.Fill(rect, rgb); }
    bool Spilled() const { return canvas_.Spilled(); }
    // Whether the area held shows one colour all over after the owner's calls, and which.
    bool Plain(QRgb& rgb) const { return canvas_.Plain(rgb); }
    // While recording: the owner's fills so far, in order.
    const std::vector<TRecordedFill>& Recorded() const { return canvas_.Recorded(); }
    std::size_t RecordedCount() const { return canvas_.RecordedCount(); }

private:
    TCanvas& canvas_;
};
