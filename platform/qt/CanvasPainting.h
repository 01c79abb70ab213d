#pragma once

// Inside the component layer only: a control lends its painter to its canvas. Kept out of
// QtBridge.h, which the canvas itself is built on.

#include <QColor>

#include "Canvas.h"

class QPainter;

// Hands a painter to a canvas for the owner's drawing calls, and takes it back even if one
// of them throws.
class TCanvasPainting {
public:
    TCanvasPainting(TCanvas& canvas, QPainter& painter) : canvas_(canvas) {
        canvas_.Begin(&painter);
    }
    ~TCanvasPainting() { canvas_.End(); }
    TCanvasPainting(const TCanvasPainting&) = delete;
    TCanvasPainting& operator=(const TCanvasPainting&) = delete;

    // What the control has just painted under the owner's next drawing calls.
    void Holds(const TRect& rect, QRgb rgb) { canvas_.Holds(rect, rgb); }
    // Fills in turn with the owner's drawing calls; true once the owner drew outside what was
    // held, so that the control must fill each area itself before handing it over.
    void Fill(const TRect& rect, QRgb rgb) { canvas_.Fill(rect, rgb); }
    bool Spilled() const { return canvas_.Spilled(); }

private:
    TCanvas& canvas_;
};
