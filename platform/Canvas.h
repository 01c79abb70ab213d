#pragma once

#include "Types.h"

class QPainter;

class TBrush {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle value) { style_ = value; }

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

class TPen {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }

private:
    TColor color_ = clBlack;
};

// The surface a control paints on. It draws only while its control is painting; at other
// times the drawing calls do nothing.
class TCanvas {
public:
    TBrush* Brush() { return &brush_; }
    TPen* Pen() { return &pen_; }
    // Fills the rectangle (right and bottom edges excluded) with the brush.
    void FillRect(const TRect& rect);

private:
    friend class TCanvasPainting;  // the painting control lends its painter

    TBrush brush_;
    TPen pen_;
    QPainter* painter_ = nullptr;
};
