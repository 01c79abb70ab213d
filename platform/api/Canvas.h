#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Types.h"

class QPainter;
struct TCanvasBatch;
struct TRecordedFill;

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
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush* Brush() { return &brush_; }
    TPen* Pen() { return &pen_; }
    // Fills the rectangle (right and bottom edges excluded) with the brush.
    void FillRect(const TRect& rect) {
        if (!open_ || brush_.Style() == bsClear || rect.Width() <= 0 || rect.Height() <= 0) return;
        const std::uint32_t rgb = Resolve(brush_.Color());
        if (plain_ && rgb == plainRgb_ && Within(rect, area_)) return;  // nothing would change
        Fill(rect, rgb);
    }

private:
    friend class TCanvasPainting;  // the painting control lends its painter

    // A grid repaints thousands of cells, most with the colour already under them: fills of
    // one colour are drawn together, and a fill of what an area already holds is skipped.
    // Without a painter the fills are only recorded, for the control to paint later.
    // With a join gap of 0 or more, a run of fills of one colour along a row, parted by no more
    // than that many pixels, is painted as one shape: a picture of shapes then has one a run.
    void Begin(QPainter* painter, int joinGap = -1);
    void End();
    // The owner is handed this area, which shows this colour all over now.
    void Holds(const TRect& rect, std::uint32_t rgb) {
        handed_ = plain_ = true;
        area_ = rect;
        plainRgb_ = rgb;
    }
    const std::vector<TRecordedFill>& Recorded() const;
    std::size_t RecordedCount() const { return recorded_; }
    // Whether the area handed over shows one colour all over now, and which.
    bool Plain(std::uint32_t& rgb) const {
        rgb = plainRgb_;
        return handed_ && plain_;
    }
    void Fill(const TRect& rect, std::uint32_t rgb);
    // Whether a fill since Begin went outside the area handed over at the time.
    bool Spilled() const { return spilled_; }
    static bool Within(const TRect& inner, const TRect& outer) {
        return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
               inner.Bottom <= outer.Bottom;
    }
    void Flush();
    std::uint32_t Resolve(TColor colour) {
        for (int k = 0; k < resolvedCount_; ++k)
            if (resolved_[k].Colour == colour) return resolved_[k].Rgb;
        return ResolveAgain(colour);
    }
    std::uint32_t ResolveAgain(TColor colour);

    TBrush brush_;
    TPen pen_;
    bool open_ = false;  // between Begin and End
    QPainter* painter_ = nullptr;
    int joinGap_ = -1;
    std::unique_ptr<TCanvasBatch> batch_;
    // Colours resolved during this painting, most recent first: a grid's cells take two or three.
    struct TResolved {
        TColor Colour = clBlack;
        std::uint32_t Rgb = 0;
    };
    TResolved resolved_[4];
    int resolvedCount_ = 0;  // the first ones known
    bool handed_ = false;    // an area is handed over
    TRect area_;
    bool plain_ = false;  // ... and still shows plainRgb_ all over
    std::uint32_t plainRgb_ = 0;
    bool spilled_ = false;
    std::size_t recorded_ = 0;  // fills recorded since Begin
};
