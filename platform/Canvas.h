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

    // Used by the painting control: the painter the drawing calls go to, or none.
    void BeginPaint(QPainter* painter) { painter_ = painter; }
    void EndPaint() { painter_ = nullptr; }

private:
    TBrush brush_;
    TPen pen_;
    QPainter* painter_ = nullptr;
};
