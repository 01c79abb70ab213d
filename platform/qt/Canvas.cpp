/*
 * Draws or records solid rectangle fills between Begin and End. With a painter, successive fills
 * of one colour gather in a batch that Flush draws when the colour changes or the painting ends;
 * without one, they go to a list that lasts until the next Begin. Fill also tracks whether the
 * held area still shows one colour and whether a fill went outside it.
 */
#include "Canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <iterator>
#include <vector>

#include "CanvasPainting.h"
#include "QtBridge.h"

// Fills of one colour waiting to be drawn in one call; while recording, every fill in turn.
// Both kept from one painting to the next: no allocation per paint.
struct TCanvasBatch {
    std::vector<QRect> Rects;
    QRgb Rgb = 0;
    std::vector<TRecordedFill> Recorded;
};

namespace {

// Edges that merely touch do not count: a Right of 10 against a Left of 10 gives false.
bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

TCanvas::TCanvas() : batch_(std::make_unique<TCanvasBatch>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::Fill(const TRect& rect, std::uint32_t rgb) {
    if (!handed_ || !Within(rect, area_)) spilled_ = true;
    // A partial fill clears plain_ even when its colour matches.
    if (handed_ && Overlap(rect, area_)) {
        // A fill over the whole area leaves it one colour again.
        plain_ = Within(area_, rect);
        plainRgb_ = plain_ ? rgb : plainRgb_;
    }
    if (!painter_) {
        batch_->Recorded.push_back({ToQRect(rect), rgb});
        ++recorded_;
        return;
    }
    // Drawing the old colour first keeps overlapping fills in call order.
    if (!batch_->Rects.empty() && rgb != batch_->Rgb) Flush();
    batch_->Rgb = rgb;
    batch_->Rects.push_back(ToQRect(rect));
}

void TCanvas::Begin(QPainter* painter, int joinGap) {
    open_ = true;
    painter_ = painter;
    joinGap_ = joinGap;
    batch_->Recorded.clear();
    recorded_ = 0;
    resolvedCount_ = 0;  // the palette may have changed since
    handed_ = plain_ = spilled_ = false;
}

void TCanvas::End() {
    // Must come before painter_ is cleared, since Flush does nothing without a painter.
    Flush();
    open_ = false;
    painter_ = nullptr;
    handed_ = plain_ = false;
}

void TCanvas::Flush() {
    if (batch_->Rects.empty() || !painter_) return;
    painter_->save();
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(QColor::fromRgb(batch_->Rgb));
    if (joinGap_ < 0) {
        painter_->drawRects(batch_->Rects.data(), static_cast<int>(batch_->Rects.size()));
    } else {
        const std::vector<QRect>& rects = batch_->Rects;
        for (std::size_t k = 0; k < rects.size();) {
            QPainterPath run;
            std::size_t end = k;
            // QRect's right() is the last pixel inside, so rects over 0..9 and 11..20 are 11 - 9 -
            // 1 = 1 apart and share a path if joinGap_ is at least 1. The gap itself stays
            // unpainted. Overlapping rects start a new path, as the default odd-even fill would
            // leave their overlap empty.
            do {
                run.addRect(rects[end]);
                ++end;
            } while (end < rects.size() && rects[end].top() == rects[end - 1].top() &&
                     rects[end].bottom() == rects[end - 1].bottom() &&
                     rects[end].left() > rects[end - 1].right() &&
                     rects[end].left() - rects[end - 1].right() - 1 <= joinGap_);
            painter_->drawPath(run);
            k = end;
        }
    }
    painter_->restore();
    batch_->Rects.clear();
}

const std::vector<TRecordedFill>& TCanvas::Recorded() const {
    return batch_->Recorded;
}

std::uint32_t TCanvas::ResolveAgain(TColor colour) {
    // Shifts the entries back one place, dropping the last, so the newest stands first.
    std::copy_backward(std::begin(resolved_), std::end(resolved_) - 1, std::end(resolved_));
    resolved_[0] = TResolved{colour, ToQColor(colour).rgb()};
    resolvedCount_ = std::min(resolvedCount_ + 1, static_cast<int>(std::size(resolved_)));
    return resolved_[0].Rgb;
}
