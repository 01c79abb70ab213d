#pragma once

// Inside the component layer only: the draw grid's Qt widget.

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "CanvasPainting.h"
#include "Clock.h"
#include "DrawGrid.h"
#include "GridMouse.h"
#include "GridScreen.h"

class QMimeData;

// A rect of the viewport's device pixels in layout pixels (scale: device pixels per layout
// pixel), the one place it is worked out. Every layout pixel the rect touches, what painting it
// must cover; or each edge at the nearest layout pixel, where it is said to be.
QRect LayoutRect(const TRect& r, double scale);
QRect NearestLayoutRect(const TRect& r, double scale);
// The background and lines of a whole paint.
void PaintBackAndLines(QPainter& painter, const TGridFrame& frame);

// The Qt side of the grid: paints it, and hands Qt's mouse, key and wheel events to the
// grid's mouse rules, carrying out what they decide. It also takes the clipboard's keys and
// drops of text or of one local file, and hands their text to the grid's events.
//
// One file a concern: DrawGridWidget.cpp (frame, scroll bars, focus), DrawGridPaint.cpp (whole
// paints and refreshes), DrawGridMouse.cpp (mouse and wheel, the release watch and routing),
// DrawGridKeys.cpp, DrawGridAutoScroll.cpp and DrawGridTransfer.cpp (clipboard and drops).
class TDrawGridWidget : public QAbstractScrollArea, private TGridMouse::THost {
public:
    explicit TDrawGridWidget(TDrawGrid* grid);

    // Brings the screen up to date with what the owner paints now, before it returns: every
    // visible cell's OnDrawCell runs, but only the cells whose look changed are painted and
    // handed to the window system. What cannot be told that way (another frame, a fill outside
    // its cell, a paint Qt widened) is painted whole, and so is a grid where more than
    // MostChanges changed, and the next one after it. From inside OnDrawCell it asks for a
    // paint later; hidden, or with updates off, it paints nothing.
    void Refresh();
    // Paints so far: whole ones, and cells painted in all (a whole paint counts every cell).
    struct TPaintCounts {
        int Whole = 0;
        long long Cells = 0;
    };
    const TPaintCounts& PaintCounts() const { return counts_; }
    // All the cells in force as a whole paint draws them, from the first, with no current cell:
    // at the cell size and scale in force, in device pixels (ColCount x ColStep wide). With
    // shapes, each run of one colour along a row is one shape (DrawGridPicture.cpp).
    void PaintPicture(QPainter& painter, bool shapes);
    // That picture as a PNG's bytes or an SVG's text; empty when it cannot be made.
    QByteArray Picture(TPictureKind kind);
    // That picture as an image of one colour a pixel; a null image when it cannot be made.
    QImage Image();

    // Where the grid does everything: device pixels of the viewport. The device pixel a
    // position of the viewport falls in, so a point left of or above it is never taken for its
    // first column or row. The mouse, a drop and assistive technology all map a point so.
    QPoint DevicePosition(const QPointF& position) const;
    // A cell (0-based) any of which is in view, in device pixels (its inside, lines excluded;
    // the rest past the viewport's edge if it shows in part), or nothing: a cell scrolled out
    // of view or past the counts in force is not shown. The grid's CellRect, its notices and
    // assistive technology all ask here.
    std::optional<TRect> ShownCell(int col, int row) const;
    // The same in layout pixels of the viewport, each edge at the nearest one: where the cell
    // is said to be.
    std::optional<QRect> ShownCellInLayout(int col, int row) const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    // The grid paints from LeftCol and TopRow; there are no pixels to move.
    void scrollContentsBy(int, int) override {}
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    void mousePressEvent(QMouseEvent* e) override { Press(e, false); }
    // Qt delivers the second press of a double click as this event alone.
    void mouseDoubleClickEvent(QMouseEvent* e) override { Press(e, true); }
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A cell whose look changed since the screen showed it, as a refresh recorded it.
    struct TChange {
        int I = 0, J = 0;  // from the first cell shown
        TCellLook Look;
        std::size_t FirstFill = 0, EndFill = 0;  // in fills_, for a mixed look
    };
    // A refresh paints the grid whole once more than one visible cell in this many changed.
    static constexpr std::size_t kWholeShare = 8;
    static std::size_t MostChanges(const TGridFrame& frame);
    TGridFrame Frame() const;
    template <class TVisit>
    bool DrawCells(const TGridFrame& frame, QPainter* painter, TVisit&& visit, int joinGap = -1);
    bool RecordChanges(const TGridFrame& frame);
    QRegion ChangedRegion(const TGridFrame& frame) const;
    void PaintWhole(QPainter& painter, const TGridFrame& frame, const QRegion& region);
    void PaintChanged(QPainter& painter, const TGridFrame& frame);

    // What a drag brings that the grid takes (DrawGridTransfer.cpp).
    struct TDragContent {
        bool Taken = false;
        std::optional<QString> File;  // else the text
    };
    static TDragContent ContentOf(const QMimeData* data);
    void Paste();
    void Copy();
    template <class TAction>
    void RaiseGuarded(TAction&& action);
    void AcceptDrag(QDragMoveEvent* e);
    void Press(QMouseEvent* e, bool doubleClick);
    // The grid is its window's focused control, whether or not the window is active.
    bool FramesFocus() const;

    TGridView View() const override;
    void ApplyView(const TGridView& view) override;
    void TakeFocus() override { setFocus(Qt::MouseFocusReason); }
    void WatchReleases();
    bool Routing() const;
    void Route(const QMouseEvent* e);
    void RunAutoScroll(bool on) override;
    void AutoScrollDue();
    TAlarm& AutoScrollAlarm();
    void ReportDown(TMouseButton button, const TShiftState& shift, int x, int y) override;
    void ReportMove(const TShiftState& shift, int x, int y) override;
    void ReportUp(TMouseButton button, const TShiftState& shift, int x, int y) override;

    TDrawGrid* grid_;
    TGridMouse mouse_;
    // The window system's time of the last key the grid was offered, and the last paste's wait
    // for the clipboard: from the time of its key to that time and the wait.
    quint64 keyTime_ = 0;
    struct {
        quint64 Key = 0, End = 0;
    } pasteWait_;
    TDragContent drag_;                   // of the drag over the grid, asked once as it entered
    std::unique_ptr<TAlarm> autoScroll_;  // on the clock in force when it was made
    bool autoScrolling_ = false;
    TMilliseconds nextScroll_ = 0;
    // While routing: the widget a left press went to, which keeps the mouse until its release.
    QPointer<QWidget> leftTarget_;
    TGridScreen screen_;
    // While a refresh paints what changed: those cells, the fills of the mixed ones, and the
    // region asked for.
    bool paintingChanges_ = false;
    bool drawingCells_ = false;  // the owner's OnDrawCell is running
    bool manyChanged_ = false;   // the last whole paint found more than MostChanges changed
    std::vector<TChange> changes_;
    std::vector<TRecordedFill> fills_;
    QRegion changedRegion_;
    TPaintCounts counts_;
};
