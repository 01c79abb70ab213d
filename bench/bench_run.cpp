// The game running as fast as the window lets it: the track bar at its left end (10 ms), a
// 50 x 100 field with a third of its cells alive, every generation with its full repaint and
// its status text, on the offscreen platform. Beside it, what one generation costs through a
// click of «Следующий шаг», and a reference repaint of the same cells in one plain pass, so
// that the cost of a generation reads against the least a repaint can cost on this machine.
// QUELLAR_BENCH_CELL=N first zooms the field to N px a cell (one of the zoom's steps) with the
// window's own Ctrl+Minus and Ctrl+Plus, so that a run at 3 px, every cell in view, reads
// against one at the layout's 10.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "../tests/support/MainFormProbe.h"
#include "BenchWindow.h"
#include "PlainGrid.h"
#include "Unit1.h"

namespace {

constexpr double kRunSeconds = 5.0;
constexpr double kReferenceSeconds = 2.0;

// CPU time of the whole process, the event loop and Qt's painting included.
double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

QWidget* Viewport(const TMainForm& form) {
    return static_cast<QAbstractScrollArea*>(TMainFormProbe::NativeWidget(*form.LifeGrid))
        ->viewport();
}

// Paints what the grid shows in one plain pass, the least a full repaint can cost: the
// background, every line, then the live cells. Same size, same cells, same colours as the
// grid's viewport.
class TReferenceView : public QWidget {
public:
    explicit TReferenceView(const TCellField& cells) : cells_(cells) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PaintPlainGrid(painter, size(), kCols, kRows,
                       [this](int col, int row) { return cells_[row + 1][col + 1] == 1; },
                       {TMainFormProbe::ToQColor(clWindow), TMainFormProbe::ToQColor(clSilver),
                        TMainFormProbe::ToQColor(clBlack)});
    }

private:
    const TCellField& cells_;
};

// Presses Ctrl+Minus or Ctrl+Plus in the field until its cells are size px wide; false if the
// zoom stops short of it.
bool ZoomTo(TMainForm& form, int size) {
    QWidget* grid = TMainFormProbe::NativeWidget(*form.LifeGrid);
    for (int width = form.LifeGrid->DefaultColWidth(); width != size;) {
        QTest::keyClick(grid, width > size ? Qt::Key_Minus : Qt::Key_Plus, Qt::ControlModifier);
        const int now = form.LifeGrid->DefaultColWidth();
        if (now == width || (now < size) != (width < size)) return false;
        width = now;
    }
    return form.LifeGrid->DefaultRowHeight() == size;
}

// The main window at 50 x 100, and the reference view of its grid's size beside it.
struct TBench {
    TBench() {
        ShowFullField(*form);
        if (const char* cell = std::getenv("QUELLAR_BENCH_CELL")) {
            if (!ZoomTo(*form, std::atoi(cell))) {
                std::fprintf(stderr, "the zoom does not reach %s px a cell\n", cell);
                std::exit(1);
            }
            QApplication::processEvents();
        }
        reference = std::make_unique<TReferenceView>(TMainFormProbe::Cells(*form));
        reference->resize(Viewport(*form)->size());
        reference->show();
        static_cast<void>(QTest::qWaitForWindowExposed(reference.get()));
    }

    // The same soup again, shown.
    void Seed() {
        SeedThird(*form);
        form->LifeGrid->Refresh();
    }

    TOwned<TMainForm> form = MakeOwned<TMainForm>(nullptr);
    std::unique_ptr<TReferenceView> reference;
};

TBench* bench = nullptr;

void BM_ReferenceRepaint(benchmark::State& state) {
    bench->Seed();
    for (auto _ : state)
        bench->reference->repaint();
}

// The grid's part of a generation alone.
void BM_GridRefresh(benchmark::State& state) {
    bench->Seed();
    for (auto _ : state)
        bench->form->LifeGrid->Refresh();
}

// One click of «Следующий шаг»: the step, the grid's repaint, the status text and its paint.
void BM_GenerationByClick(benchmark::State& state) {
    bench->Seed();
    for (auto _ : state) {
        Click(bench->form->NextBtn);
        QApplication::processEvents();
    }
}

// Lets the event loop run for the given time.
void RunLoopFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU seconds of one reference repaint, repainted every 10 ms as the run repaints the grid: a
// thread that sleeps between repaints finds its caches colder than one repainting in a tight
// loop, and both sides of the comparison should pay that alike.
double ReferenceRepaintSeconds() {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    int repaints = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        bench->reference->repaint();
        ++repaints;
    });
    const double before = CpuSeconds();
    timer.start(10);
    RunLoopFor(kReferenceSeconds);
    timer.stop();
    return (CpuSeconds() - before) / repaints;
}

int LiveCells() {
    const TCellField& cells = TMainFormProbe::Cells(*bench->form);
    int live = 0;
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kCols; ++col)
            live += cells[row][col];
    return live;
}

void BM_RunAtFullSpeed(benchmark::State& state) {
    TMainForm& form = *bench->form;
    bench->Seed();
    QTest::keyClick(TMainFormProbe::NativeWidget(*form.TrackBar1), Qt::Key_Home);
    if (form.LifeTimer->Interval() != 10) state.SkipWithError("the track bar did not reach 10 ms");
    // The soup thins out as it runs, and painting fewer live cells costs less: the reference is
    // timed on the field the run starts from and on the one it leaves, and the run read against
    // both.
    const double referenceAtStart = ReferenceRepaintSeconds();
    for (auto _ : state) {
        const int before = TMainFormProbe::Generation(form);
        const double cpuBefore = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        Click(form.StartBtn);
        RunLoopFor(kRunSeconds);
        Click(form.StartBtn);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = CpuSeconds() - cpuBefore;
        const int generations = TMainFormProbe::Generation(form) - before;
        state.SetIterationTime(wall);
        state.counters["generations_per_s"] = generations / wall;
        state.counters["cpu_ms_per_generation"] = 1000 * cpu / generations;
        state.counters["cpu_share"] = cpu / wall;
        const double referenceAtEnd = ReferenceRepaintSeconds();
        state.counters["live_at_end_percent"] = 100.0 * LiveCells() / (kRows * kCols);
        state.counters["reference_at_start_ms"] = 1000 * referenceAtStart;
        state.counters["reference_at_end_ms"] = 1000 * referenceAtEnd;
        state.counters["vs_reference_at_start"] = cpu / generations / referenceAtStart;
        state.counters["vs_reference_at_end"] = cpu / generations / referenceAtEnd;
        state.counters["cell_px"] = form.LifeGrid->DefaultColWidth();
        state.counters["visible_cells"] =
            form.LifeGrid->VisibleColCount() * form.LifeGrid->VisibleRowCount();
    }
}

}  // namespace

BENCHMARK(BM_ReferenceRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerationByClick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunAtFullSpeed)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    TBenchProgram program(argc, argv);
    if (program.ArgumentsUnknown()) return 1;
    TBench shared;
    bench = &shared;
    program.Run();
    bench = nullptr;
    return 0;
}
