// The grid's painting: the whole paint, and a refresh that paints only the cells whose look
// changed since the screen showed them.

#include "DrawGridWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <vector>

#include "CanvasPainting.h"
#include "DrawGrid.h"
#include "QtBridge.h"

namespace {

// Every other pixel along the inside of rect, inverted, so it shows on whatever the cell holds.
void DrawFocusFrame(QPainter& painter, const TRect& r) {
    QVarLengthArray<QRect, 128> dots;
    auto dot = [&](int x, int y) {
        if ((x - r.Left + y - r.Top) % 2 == 0) dots.append(QRect(x, y, 1, 1));
    };
    for (int x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        if (r.Bottom - 1 > r.Top) dot(x, r.Bottom - 1);
    }
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        if (r.Right - 1 > r.Left) dot(r.Right - 1, y);
    }
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRects(dots.constData(), static_cast<int>(dots.size()));
    painter.restore();
}

TRect Interior(const TGridView& view, int i, int j) {
    return TRect{i * view.ColStep, j * view.RowStep, i * view.ColStep + view.ColWidth,
                 j * view.RowStep + view.RowHeight};
}

// Sets the flag while it lives, and clears it even if a handler throws.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
};

// What the grid fills a cell with before the owner draws it: the highlight for the current cell
// while the grid is not framing the focus, the background for the others.
QRgb CellFill(const TGridFrame& frame, int i, int j) {
    const bool current =
        i == frame.View.Col - frame.View.LeftCol && j == frame.View.Row - frame.View.TopRow;
    return current && !frame.Focused ? frame.Highlight : frame.Back;
}

}  // namespace

// The background under every cell and beyond the last, and all lines: the grid's own part of a
// whole paint, on the screen and in a picture.
void PaintBackAndLines(QPainter& painter, const TGridFrame& frame) {
    const TGridView& view = frame.View;
    const QColor back = QColor::fromRgb(frame.Back), line = QColor::fromRgb(frame.Line);
    const int cols = frame.Cols(), rows = frame.Rows();
    const int right = cols * view.ColStep, bottom = rows * view.RowStep;
    const int vLine = view.ColStep - view.ColWidth, hLine = view.RowStep - view.RowHeight;
    painter.fillRect(QRect(0, 0, view.Width, view.Height), back);
    for (int i = 0; i < cols && vLine > 0; ++i)
        painter.fillRect(QRect(i * view.ColStep + view.ColWidth, 0, vLine, bottom), line);
    for (int j = 0; j < rows && hLine > 0; ++j)
        painter.fillRect(QRect(0, j * view.RowStep + view.RowHeight, right, hLine), line);
}

// Hands every visible cell in turn to the owner's OnDrawCell, the canvas holding the cell's
// fill, and then tells visit where the cell is, the look the canvas holds, and where the cell's
// recorded fills begin. With a painter the fills are painted, and after a fill outside its cell
// the grid paints each cell's fill itself first; without one they are only recorded. Stops
// when visit says so; true unless the owner drew outside a cell.
template <class TVisit>
bool TDrawGridWidget::DrawCells(const TGridFrame& frame, QPainter* painter, TVisit&& visit,
                                int joinGap) {
    TDrawGrid& g = *grid_;
    // A copy: the owner's handler runs between cells, and the loop keeps what it reads of the
    // view in registers rather than reading it again after every call.
    const TGridView view = frame.View;
    const int cols = frame.Cols(), rows = frame.Rows();
    const int currentI = view.Col - view.LeftCol, currentJ = view.Row - view.TopRow;
    // Only the current cell has a state and, unless the focus is framed, a fill of its own.
    TGridDrawState current{gdSelected};
    if (frame.Focused) current.insert(gdFocused);
    const TGridDrawState other;
    const QRgb currentFill = CellFill(frame, currentI, currentJ), otherFill = frame.Back;
    const bool raise = g.onDrawCell_ && g.CanRaise();
    TFlagScope drawing(drawingCells_);
    TCanvasPainting canvas(g.canvas_, painter, joinGap);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const TRect cell = Interior(view, i, j);
            const bool isCurrent = i == currentI && j == currentJ;
            const QRgb fill = isCurrent ? currentFill : otherFill;
            // The cell shows its fill, unless a cell before drew over it.
            if (painter && canvas.Spilled()) canvas.Fill(cell, fill);
            const std::size_t first = canvas.RecordedCount();
            canvas.Holds(cell, fill);
            if (raise)
                g.onDrawCell_(&g, view.LeftCol + i, view.TopRow + j, cell,
                              isCurrent ? current : other);
            QRgb rgb = 0;
            const TCellLook look =
                canvas.Plain(rgb) ? TCellLook::PlainOf(rgb) : TCellLook::MixedOne();
            if (!visit(i, j, look, canvas, first)) return !canvas.Spilled();
        }
    }
    return !canvas.Spilled();
}

TGridFrame TDrawGridWidget::Frame() const {
    TGridFrame frame;
    frame.View = grid_->View();
    frame.Back = ToQColor(grid_->Color()).rgb();
    frame.Line = ToQColor((frame.Back & 0xFFFFFF) == clSilver ? clGray : clSilver).rgb();
    frame.Highlight = ToQColor(clHighlight).rgb();
    frame.Focused = FramesFocus();
    frame.Scale = grid_->Scale();
    return frame;
}

void TDrawGridWidget::Refresh() {
    QWidget* area = viewport();
    // A handler that refreshes while its cells are drawn gets the next paint, as Qt would give a
    // repaint from inside a paint.
    if (drawingCells_) {
        area->update();
        return;
    }
    const TGridFrame frame = Frame();
    // After a paint that changed many cells the next one likely does too, as a field's
    // generations do: it is painted whole without recording first.
    if (!area->isVisible() || !area->updatesEnabled() || !screen_.Shows(frame) || manyChanged_ ||
        !RecordChanges(frame)) {
        area->repaint();
        return;
    }
    if (changes_.empty()) return;
    TFlagScope painting(paintingChanges_);
    changedRegion_ = ChangedRegion(frame);
    area->repaint(changedRegion_);
}

// How many changed cells a refresh paints one by one. Scattered over the grid, about one cell
// in five costs the window system and the clip as much as the whole grid (bench_repaint); the
// share is lower, so that a recording stopped when it is passed adds little to the whole paint.
std::size_t TDrawGridWidget::MostChanges(const TGridFrame& frame) {
    return static_cast<std::size_t>(frame.Cols()) * static_cast<std::size_t>(frame.Rows()) /
           kWholeShare;
}

// Runs the owner's OnDrawCell for every visible cell with the canvas recording, and keeps the
// cells whose look differs from the screen's. False when the fills cannot be followed, or as
// soon as there are more than MostChanges: the rest of the recording would only add to the
// whole paint.
bool TDrawGridWidget::RecordChanges(const TGridFrame& frame) {
    changes_.clear();
    fills_.clear();
    const std::size_t most = MostChanges(frame);
    bool tooMany = false;
    const bool followed = DrawCells(
        frame, nullptr,
        [&](int i, int j, TCellLook look, const TCanvasPainting& recording, std::size_t first) {
            if (recording.Spilled()) return false;
            if (!screen_.At(i, j).Differs(look)) return true;
            if (changes_.size() == most) {
                tooMany = true;
                return false;
            }
            TChange change{i, j, look, fills_.size(), fills_.size()};
            if (look.Kind == TCellLook::Mixed) {
                const auto& recorded = recording.Recorded();
                fills_.insert(fills_.end(), recorded.begin() + static_cast<long>(first),
                              recorded.end());
                change.EndFill = fills_.size();
            }
            changes_.push_back(change);
            return true;
        });
    if (!followed || tooMany) return false;
    // A handler that changed the grid itself: the whole of it is painted again.
    return Frame() == frame;
}

// The changed cells, a run of them in a row as one rect: the lines between them are painted
// again as they are, and the window system gets fewer pieces.
QRegion TDrawGridWidget::ChangedRegion(const TGridFrame& frame) const {
    std::vector<QRect> rects;
    QRegion region;
    auto addRow = [&] {
        if (rects.empty()) return;
        if (frame.Scale == 1.0 && region.isEmpty()) {
            region.setRects(rects.data(), static_cast<int>(rects.size()));
        } else {
            QRegion row;
            row.setRects(rects.data(), static_cast<int>(rects.size()));
            region += row;
        }
        rects.clear();
    };
    std::size_t k = 0;
    while (k < changes_.size()) {
        std::size_t end = k + 1;
        while (end < changes_.size() && changes_[end].J == changes_[k].J &&
               changes_[end].I == changes_[end - 1].I + 1)
            ++end;
        const TRect first = Interior(frame.View, changes_[k].I, changes_[k].J);
        const TRect last = Interior(frame.View, changes_[end - 1].I, changes_[end - 1].J);
        if (!rects.empty() && rects.back().top() != LayoutRect(first, frame.Scale).top()) addRow();
        rects.push_back(
            LayoutRect(TRect{first.Left, first.Top, last.Right, last.Bottom}, frame.Scale));
        k = end;
    }
    addRow();
    return region;
}

void TDrawGridWidget::paintEvent(QPaintEvent* e) {
    const TGridFrame frame = Frame();
    QPainter painter(viewport());
    // The view is in device pixels; so is all painting here, the owner's included.
    if (frame.Scale != 1.0) painter.scale(1.0 / frame.Scale, 1.0 / frame.Scale);
    if (paintingChanges_ && screen_.Shows(frame) && (e->region() - changedRegion_).isEmpty())
        PaintChanged(painter, frame);
    else
        PaintWhole(painter, frame, e->region());
}

// One pass for the grid's own part: the background under every cell and beyond the last,
// all lines, the highlight; then the owner paints each cell's interior. The screen then knows
// the look of every cell this paint showed whole.
void TDrawGridWidget::PaintWhole(QPainter& painter, const TGridFrame& frame,
                                 const QRegion& region) {
    const TGridView& view = frame.View;
    const int cols = frame.Cols(), rows = frame.Rows();
    PaintBackAndLines(painter, frame);

    const bool focused = frame.Focused;
    const int currentI = view.Col - view.LeftCol, currentJ = view.Row - view.TopRow;
    const bool currentShown = currentI >= 0 && currentI < cols && currentJ >= 0 && currentJ < rows;
    if (currentShown && !focused)
        painter.fillRect(ToQRect(Interior(view, currentI, currentJ)),
                         QColor::fromRgb(CellFill(frame, currentI, currentJ)));

    // Qt clips a paint to what needs it; a cell the clip cuts is not known to be on the screen,
    // and one outside it keeps what it showed.
    const bool whole = (QRegion(viewport()->rect()) - region).isEmpty();
    // A whole paint of the frame the screen shows also counts the cells that changed.
    const bool counting = whole && screen_.Shows(frame);
    std::size_t changed = 0;
    screen_.Begin(frame);
    const bool spilled = !DrawCells(
        frame, &painter, [&](int i, int j, TCellLook look, const TCanvasPainting&, std::size_t) {
            if (!whole) {
                const QRect shown = LayoutRect(Interior(view, i, j), frame.Scale);
                if (!region.intersects(shown)) return true;
                if (!(QRegion(shown) - region).isEmpty()) look = TCellLook{};
            }
            if (counting) changed += screen_.At(i, j).Differs(look);
            screen_.Set(i, j, look);
            return true;
        });
    manyChanged_ = counting && changed > MostChanges(frame);
    // What spilled over other cells is not theirs to compare.
    if (spilled) screen_.Forget();
    if (currentShown && focused) DrawFocusFrame(painter, Interior(view, currentI, currentJ));
    ++counts_.Whole;
    counts_.Cells += static_cast<long long>(cols) * rows;
}

// The cells a refresh found changed, each as the whole paint would leave it: its fill, then the
// owner's fills over it; plain ones of one colour in one call.
void TDrawGridWidget::PaintChanged(QPainter& painter, const TGridFrame& frame) {
    const TGridView& view = frame.View;
    const int currentI = view.Col - view.LeftCol, currentJ = view.Row - view.TopRow;
    struct TBatch {
        QRgb Rgb;
        std::vector<QRect> Rects;
    };
    QVarLengthArray<TBatch, 4> batches;
    bool frameCurrent = false;
    painter.setPen(Qt::NoPen);
    for (const TChange& change : changes_) {
        const bool isCurrent = change.I == currentI && change.J == currentJ;
        frameCurrent = frameCurrent || (isCurrent && frame.Focused);
        const QRect cell = ToQRect(Interior(view, change.I, change.J));
        screen_.Set(change.I, change.J, change.Look);
        if (change.Look.Kind == TCellLook::Plain) {
            auto batch = std::find_if(batches.begin(), batches.end(),
                                      [&](const TBatch& b) { return b.Rgb == change.Look.Rgb; });
            if (batch == batches.end()) {
                batches.append(TBatch{change.Look.Rgb, {}});
                batch = batches.end() - 1;
            }
            batch->Rects.push_back(cell);
            continue;
        }
        painter.fillRect(cell, QColor::fromRgb(CellFill(frame, change.I, change.J)));
        for (std::size_t f = change.FirstFill; f < change.EndFill; ++f)
            painter.fillRect(fills_[f].Rect, QColor::fromRgb(fills_[f].Rgb));
    }
    for (const TBatch& batch : batches) {
        painter.setBrush(QColor::fromRgb(batch.Rgb));
        painter.drawRects(batch.Rects.data(), static_cast<int>(batch.Rects.size()));
    }
    if (frameCurrent) DrawFocusFrame(painter, Interior(view, currentI, currentJ));
    counts_.Cells += static_cast<long long>(changes_.size());
}

// The whole field as a whole paint draws it, from the first cell, with no current cell and no
// focus; for a picture, which is painted by the same routine as the screen.
void TDrawGridWidget::PaintPicture(QPainter& painter, bool shapes) {
    TGridFrame frame = Frame();
    TGridView& view = frame.View;
    view.LeftCol = view.TopRow = 0;
    view.Col = view.Row = -1;
    view.Width = view.ColCount * view.ColStep;
    view.Height = view.RowCount * view.RowStep;
    frame.Focused = false;
    PaintBackAndLines(painter, frame);
    DrawCells(
        frame, &painter,
        [](int, int, TCellLook, const TCanvasPainting&, std::size_t) { return true; },
        shapes ? std::max(view.ColStep - view.ColWidth, 0) : -1);
}
