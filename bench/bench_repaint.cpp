// What a repaint of the field costs: the real window's grid (a 50 x 100 field in the default
// window) painted whole, as an expose or a scroll paints it, a Refresh of an unchanged field,
// which runs every cell's OnDrawCell and paints nothing, and a Refresh after every cell shown
// changed, as a random field's first generations or an inverted field bring it; each beside a
// minimal painter on a bare Qt widget of the same size that fills the background, draws all lines
// in one pass and fills the live cells. Both run in the same process on the same platform
// (offscreen unless QT_QPA_PLATFORM says otherwise), for an empty field, a random third live and
// all live. The live cells are clicked into the window's field as a user would; the changes
// between refreshes are made in the field itself, as a generation makes them.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../tests/support/MainFormProbe.h"
#include "Unit1.h"

namespace {

constexpr int kStep = 11;  // a 10 px cell and its line

enum class TFill { Dead, Third, Live };

// Which of the cells shown whole are live, row by row.
class TPicture {
public:
    TPicture(int cols, int rows) : cols_(cols), rows_(rows), live_(cols * rows, false) {}
    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    bool Live(int col, int row) const { return live_[row * cols_ + col]; }
    void Set(int col, int row, bool live) { live_[row * cols_ + col] = live; }

    static TPicture Of(TFill pattern, int cols, int rows) {
        TPicture picture(cols, rows);
        std::mt19937 random(1);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                picture.Set(
                    col, row,
                    pattern == TFill::Live || (pattern == TFill::Third && random() % 3 == 0));
        return picture;
    }

private:
    int cols_, rows_;
    std::vector<bool> live_;
};

// The reference: one pass of background and lines, then the live cells.
class TReferenceGrid : public QWidget {
public:
    explicit TReferenceGrid(const TPicture& picture) : picture_(picture) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void Show(const TPicture& picture) { picture_ = picture; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QColor line(0xC0, 0xC0, 0xC0);
        const int cols = (width() + kStep - 1) / kStep, rows = (height() + kStep - 1) / kStep;
        for (int i = 0; i < cols; ++i)
            painter.fillRect(QRect(i * kStep + 10, 0, 1, rows * kStep), line);
        for (int j = 0; j < rows; ++j)
            painter.fillRect(QRect(0, j * kStep + 10, cols * kStep, 1), line);
        for (int row = 0; row < picture_.Rows(); ++row)
            for (int col = 0; col < picture_.Cols(); ++col)
                if (picture_.Live(col, row))
                    painter.fillRect(QRect(col * kStep, row * kStep, 10, 10), Qt::black);
    }

private:
    TPicture picture_;
};

// The window, its field clicked into a pattern, and the reference beside it.
class TBench {
public:
    TBench() : form_(MakeOwned<TMainForm>(nullptr)) {
        form_->Load();
        form_->LifeGrid->SetColCount(100);
        form_->LifeGrid->SetRowCount(50);
        form_->Show();
        QApplication::processEvents();
        viewport_ =
            static_cast<QAbstractScrollArea*>(TMainFormProbe::NativeWidget(*form_->LifeGrid))
                ->viewport();
        shown_ = TPicture(viewport_->width() / kStep, viewport_->height() / kStep);
        reference_ = std::make_unique<TReferenceGrid>(shown_);
        reference_->resize(viewport_->size());
        reference_->show();
        QApplication::processEvents();
    }

    void Show(TFill pattern) {
        const TPicture wanted = TPicture::Of(pattern, shown_.Cols(), shown_.Rows());
        for (int row = 0; row < shown_.Rows(); ++row) {
            for (int col = 0; col < shown_.Cols(); ++col) {
                if (wanted.Live(col, row) == shown_.Live(col, row)) continue;
                Click(QPoint(col * kStep + 5, row * kStep + 5));
                shown_.Set(col, row, wanted.Live(col, row));
            }
        }
        reference_->Show(wanted);
        QApplication::processEvents();
    }

    // Every cell shown, partly shown ones too, live for dead and dead for live, in the window's
    // field and in the reference; nothing is painted.
    void Invert() {
        TCellField& cells = TMainFormProbe::Cells(*form_);
        const int cols = (viewport_->width() + kStep - 1) / kStep;
        const int rows = (viewport_->height() + kStep - 1) / kStep;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                cells[row + 1][col + 1] ^= 1;
        for (int row = 0; row < shown_.Rows(); ++row)
            for (int col = 0; col < shown_.Cols(); ++col)
                shown_.Set(col, row, !shown_.Live(col, row));
        reference_->Show(shown_);
    }

    void RefreshWindow() { form_->LifeGrid->Refresh(); }
    // What an expose, a scroll or a resize costs: every visible cell painted again.
    void RepaintWindow() { viewport_->repaint(); }
    void RepaintReference() { reference_->repaint(); }
    QSize Size() const { return viewport_->size(); }

private:
    void Click(QPoint at) {
        const QPointF global = viewport_->mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport_, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport_, &release);
    }

    TOwned<TMainForm> form_;
    QWidget* viewport_ = nullptr;
    TPicture shown_{0, 0};
    std::unique_ptr<TReferenceGrid> reference_;
};

TBench* bench = nullptr;

enum class TPaint { Whole, Refresh, RefreshAllChanged };

// Each iteration repaints the window's grid and then the reference, so that both meet the same
// load on a shared box; the counters give each one's time and their ratio.
void Repaint(benchmark::State& state, TFill pattern, TPaint paint) {
    using Clock = std::chrono::steady_clock;
    bench->Show(pattern);
    Clock::duration window{}, reference{};
    bool inverted = false;
    for (auto _ : state) {
        if (paint == TPaint::RefreshAllChanged) {
            bench->Invert();
            inverted = !inverted;
        }
        const Clock::time_point start = Clock::now();
        if (paint == TPaint::Whole)
            bench->RepaintWindow();
        else
            bench->RefreshWindow();
        const Clock::time_point middle = Clock::now();
        bench->RepaintReference();
        reference += Clock::now() - middle;
        window += middle - start;
    }
    if (inverted) {
        bench->Invert();
        bench->RefreshWindow();
    }
    const double n = static_cast<double>(state.iterations());
    auto us = [n](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / n;
    };
    state.counters[paint == TPaint::Whole ? "repaint_us" : "refresh_us"] = us(window);
    state.counters["reference_us"] = us(reference);
    state.counters["ratio"] = us(window) / us(reference);
    state.counters["pixels"] = bench->Size().width() * bench->Size().height();
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TBench shared;
    bench = &shared;
    struct TCase {
        const char* name;
        TFill pattern;
    };
    struct TPaintCase {
        const char* name;
        TPaint paint;
    };
    for (const TPaintCase p :
         {TPaintCase{"WholeRepaintBesideReference/", TPaint::Whole},
          TPaintCase{"RefreshBesideReference/", TPaint::Refresh},
          TPaintCase{"RefreshAllChangedBesideReference/", TPaint::RefreshAllChanged}}) {
        for (const TCase c : {TCase{"dead", TFill::Dead}, TCase{"third", TFill::Third},
                              TCase{"live", TFill::Live}}) {
            // An empty field inverted is the full one: the live case takes turns with it.
            if (p.paint == TPaint::RefreshAllChanged && c.pattern == TFill::Dead) continue;
            const std::string name = p.name;
            benchmark::RegisterBenchmark((name + c.name).c_str(), Repaint, c.pattern, p.paint)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench = nullptr;
    return 0;
}
