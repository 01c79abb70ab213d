// A generation's CPU time in a real X server: the program's window running at full speed (the
// track bar at its left end, 10 ms) beside the plainest Qt program that does the same job, one
// after the other under one Xvfb that this benchmark starts. The plain program is a window of
// the same size with a widget of the grid's size showing the same 10-pixel cells and 1-pixel
// silver lines; a precise 10 ms timer steps a plain torus with a straightforward neighbour
// count and repaints the whole widget, which fills white, draws the lines in one pass and fills
// the live cells. Each side is a process of its own, and its CPU time (all its threads, from
// the warm-up's end to the run's end) is divided by the generations it made. Two fields: an
// R-pentomino in the middle of 50 x 100, and a random third of it alive.
//
//   bench_x11 [--seconds S] [--rounds N] [--warm-up S]
//
// Beside them: the floor, the plain program stepping the same torus but painting and handing
// over a single cell each time (what the timer, the event loop and one flush cost alone), and
// the X server's own CPU time per generation, for the flushes' share.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/support/MainFormProbe.h"
#include "BenchWindow.h"
#include "PlainGrid.h"
#include "Unit1.h"

extern char** environ;

namespace {

double warmUpSeconds = 0.5;

// The field both sides start from, row by row, kRows x kCols.
std::vector<std::uint8_t> StartField(const std::string& name) {
    std::vector<std::uint8_t> cells(kRows * kCols, 0);
    if (name == "third") {
        std::mt19937 random(1234u);
        for (auto& cell : cells)
            cell = random() % 3 == 0 ? 1 : 0;
    } else if (name == "block") {  // a still life: nothing on the grid changes
        for (const int at : {0, 1, kCols, kCols + 1})
            cells[kRows / 2 * kCols + kCols / 2 + at] = 1;
    } else {  // the R-pentomino: .OO / OO. / .O.
        const int top = kRows / 2 - 1, left = kCols / 2 - 1;
        for (const auto& [row, col] : {std::pair{0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 1}})
            cells[(top + row) * kCols + left + col] = 1;
    }
    return cells;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RunLoopFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// What a side prints for the parent: generations, CPU and wall seconds of the measured run.
template <typename Generations>
void MeasureRun(double seconds, Generations generations) {
    RunLoopFor(warmUpSeconds);
    const int before = generations();
    const double cpu = ProcessCpuSeconds(), wall = WallSeconds();
    RunLoopFor(seconds);
    std::printf("generations %d cpu %.6f wall %.6f\n", generations() - before,
                ProcessCpuSeconds() - cpu, WallSeconds() - wall);
}

int RunWindow(const std::string& field, double seconds) {
    TOwned<TMainForm> form = MakeOwned<TMainForm>(nullptr);
    ShowFullField(*form);
    const std::vector<std::uint8_t> start = StartField(field);
    TCellField& cells = TMainFormProbe::Cells(*form);
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            cells[row + 1][col + 1] = start[row * kCols + col];
    form->LifeGrid->Refresh();
    QTest::keyClick(TMainFormProbe::NativeWidget(*form->TrackBar1), Qt::Key_Home);
    if (form->LifeTimer->Interval() != 10) {
        std::fprintf(stderr, "bench_x11: the track bar did not reach 10 ms\n");
        return 1;
    }
    const QWidget* window = TMainFormProbe::NativeWidget(*form);
    const QWidget* grid = TMainFormProbe::NativeWidget(*form->LifeGrid);
    const QWidget* viewport = grid->findChild<QWidget*>("qt_scrollarea_viewport");
    std::printf("window %d %d grid %d %d\n", window->width(), window->height(),
                viewport ? viewport->width() : 0, viewport ? viewport->height() : 0);
    Click(form->StartBtn);
    MeasureRun(seconds, [&] { return TMainFormProbe::Generation(*form); });
    Click(form->StartBtn);
    return 0;
}

// The plainest program: a torus stepped in place and a widget repainted whole.
class TPlainGrid : public QWidget {
public:
    TPlainGrid(QWidget* parent, std::vector<std::uint8_t> cells, bool oneCell)
        : QWidget(parent), cells_(std::move(cells)), next_(cells_.size()), oneCell_(oneCell) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void Step() {
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kCols; ++col) {
                int live = 0;
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        if (dr != 0 || dc != 0)
                            live += cells_[((row + dr + kRows) % kRows) * kCols +
                                           (col + dc + kCols) % kCols];
                const bool alive = cells_[row * kCols + col] != 0;
                next_[row * kCols + col] = live == 3 || (alive && live == 2) ? 1 : 0;
            }
        }
        cells_.swap(next_);
        ++generations_;
    }
    int Generations() const { return generations_; }
    // The floor: the same steps, but only the top-left cell painted and handed over each time.
    void Show() {
        if (oneCell_)
            repaint(QRect(0, 0, 10, 10));
        else
            repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (oneCell_) {
            painter.fillRect(QRect(0, 0, 10, 10), cells_[0] != 0 ? Qt::black : Qt::white);
            return;
        }
        PaintPlainGrid(painter, size(), kCols, kRows,
                       [this](int col, int row) { return cells_[row * kCols + col] != 0; });
    }

private:
    std::vector<std::uint8_t> cells_, next_;
    bool oneCell_;
    int generations_ = 0;
};

int RunPlain(const std::string& field, double seconds, QSize window, QSize grid, bool oneCell) {
    QWidget top;
    top.resize(window);
    auto* plain = new TPlainGrid(&top, StartField(field), oneCell);
    plain->setGeometry(QRect(QPoint(8, 8), grid));
    top.show();
    static_cast<void>(QTest::qWaitForWindowExposed(&top));
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [plain] {
        plain->Step();
        plain->Show();
    });
    timer.start(10);
    MeasureRun(seconds, [plain] { return plain->Generations(); });
    return 0;
}

// The parent's side: the X server, the runs and the table.

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct TRun {
    int Generations = 0;
    double Cpu = 0, Wall = 0, ServerCpu = 0;
    int Window[2] = {0, 0}, Grid[2] = {0, 0};
    bool Ok = false;
    double PerGeneration() const { return Cpu / Generations; }
};

double ServerCpuSeconds(pid_t server) {
    std::ifstream stat("/proc/" + std::to_string(server) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) return 0;
    std::istringstream fields(text.substr(end + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i)
        fields >> skip;  // state .. cmajflt
    unsigned long long user = 0, system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

TRun RunSide(const char* self, const std::vector<std::string>& args, pid_t server) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv{const_cast<char*>(self)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const double serverBefore = ServerCpuSeconds(server);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {};
    TRun run;
    run.ServerCpu = ServerCpuSeconds(server) - serverBefore;
    std::istringstream lines(text);
    for (std::string word; lines >> word;) {
        if (word == "generations") {
            lines >> run.Generations >> word >> run.Cpu >> word >> run.Wall;
            run.Ok = run.Generations > 0;
        } else if (word == "window") {
            lines >> run.Window[0] >> run.Window[1] >> word >> run.Grid[0] >> run.Grid[1];
        }
    }
    return run;
}

// Xvfb on a display number it picks itself; 0 when it did not start.
pid_t StartServer(std::string& display) {
    int fd[2];
    if (pipe(fd) != 0) return 0;
    const std::string displayFd = std::to_string(fd[1]);
    const char* argv[] = {"Xvfb",     "-displayfd",   displayFd.c_str(), "-screen",
                          "0",        "1280x1024x24", "-nolisten",       "tcp",
                          "-noreset", nullptr};
    // Xvfb says on standard error which display numbers it found taken on its way to a free one.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t server = 0;
    const int spawned =
        posix_spawnp(&server, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fd[1]);
    std::string number;
    char c = 0;
    while (spawned == 0 && read(fd[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fd[0]);
    if (spawned != 0 || number.empty()) return 0;
    display = ":" + number;
    return server;
}

int RunParent(const char* self, double seconds, int rounds) {
    std::string display;
    const pid_t server = StartServer(display);
    if (server == 0) {
        std::fprintf(stderr, "bench_x11: Xvfb did not start\n");
        return 1;
    }
    setenv("DISPLAY", display.c_str(), 1);
    // Qt wants a private runtime folder of its own, and says so on every start without one.
    char runtime[] = "/tmp/bench_x11-XXXXXX";
    if (!std::getenv("XDG_RUNTIME_DIR") && mkdtemp(runtime)) setenv("XDG_RUNTIME_DIR", runtime, 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    std::printf("Xvfb %s; %g s a run after %g s of warm-up; CPU ms per generation\n",
                display.c_str(), seconds, warmUpSeconds);
    std::printf("%-11s %5s  %8s %8s  %8s %8s  %6s  %6s %7s  %7s %7s\n", "field", "round", "window",
                "gen/s", "plain", "gen/s", "ratio", "floor", "w/floor", "X win", "X plain");
    int failed = 0;
    for (const std::string field : {"rpentomino", "third"}) {
        // Each round's figures, for the medians after the last: the machine's own pace drifts
        // from one round to the next, and each round's ratios compare runs made close together.
        std::vector<double> windows, plains, floors, ratios, floorRatios;
        for (int round = 1; round <= rounds; ++round) {
            const std::string time = std::to_string(seconds),
                              warmUp = std::to_string(warmUpSeconds);
            const TRun window = RunSide(
                self,
                {"--side", "window", "--field", field, "--seconds", time, "--warm-up", warmUp},
                server);
            if (!window.Ok) {
                std::fprintf(stderr, "bench_x11: the window's run failed\n");
                ++failed;
                continue;
            }
            auto runPlain = [&](const char* side) {
                return RunSide(
                    self,
                    {"--side", side, "--field", field, "--seconds", time, "--warm-up", warmUp,
                     "--window",
                     std::to_string(window.Window[0]) + "x" + std::to_string(window.Window[1]),
                     "--grid",
                     std::to_string(window.Grid[0]) + "x" + std::to_string(window.Grid[1])},
                    server);
            };
            const TRun plain = runPlain("plain"), floor = runPlain("floor");
            if (!plain.Ok || !floor.Ok) {
                std::fprintf(stderr, "bench_x11: the plain program's run failed\n");
                ++failed;
                continue;
            }
            windows.push_back(1000 * window.PerGeneration());
            plains.push_back(1000 * plain.PerGeneration());
            floors.push_back(1000 * floor.PerGeneration());
            ratios.push_back(window.PerGeneration() / plain.PerGeneration());
            floorRatios.push_back(window.PerGeneration() / floor.PerGeneration());
            std::printf("%-11s %5d  %8.3f %8.1f  %8.3f %8.1f  %6.3f  %6.3f %7.3f  %7.3f %7.3f\n",
                        field.c_str(), round, windows.back(), window.Generations / window.Wall,
                        plains.back(), plain.Generations / plain.Wall, ratios.back(), floors.back(),
                        floorRatios.back(), 1000 * window.ServerCpu / window.Generations,
                        1000 * plain.ServerCpu / plain.Generations);
            std::fflush(stdout);
        }
        if (windows.size() > 1)
            std::printf("%-11s %5s  %8.3f %8s  %8.3f %8s  %6.3f  %6.3f %7.3f\n", field.c_str(),
                        "med", Median(windows), "", Median(plains), "", Median(ratios),
                        Median(floors), Median(floorRatios));
    }
    std::printf(
        "(floor: the plain program painting and handing over one cell a generation, the least a "
        "generation costs here; w/floor: the window's time over the floor's; med: the medians of "
        "the rounds, the ratios each round's; X win, X plain: the X server's CPU ms per "
        "generation over each side's whole process, start-up included)\n");
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    if (std::strcmp(std::getenv("XDG_RUNTIME_DIR"), runtime) == 0) rmdir(runtime);
    return failed == 0 ? 0 : 1;
}

QSize SizeOf(const std::string& text) {
    int width = 0, height = 0;
    std::sscanf(text.c_str(), "%dx%d", &width, &height);
    return QSize(width, height);
}

}  // namespace

int main(int argc, char** argv) {
    std::string side, field = "rpentomino";
    double seconds = 4.0;
    int rounds = 1;
    QSize window(643, 553), grid(433, 475);
    for (int i = 1; i < argc; i += 2) {
        std::string name = argv[i];
        const std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (value.empty()) name.clear();
        if (name == "--side")
            side = value;
        else if (name == "--field")
            field = value;
        else if (name == "--seconds")
            seconds = std::atof(value.c_str());
        else if (name == "--warm-up")
            warmUpSeconds = std::atof(value.c_str());
        else if (name == "--rounds")
            rounds = std::atoi(value.c_str());
        else if (name == "--window")
            window = SizeOf(value);
        else if (name == "--grid")
            grid = SizeOf(value);
        else {
            std::fprintf(stderr, "usage: bench_x11 [--seconds S] [--rounds N] [--warm-up S]\n");
            return 2;
        }
    }
    if (side.empty()) return RunParent("/proc/self/exe", seconds, std::max(1, rounds));
    QApplication app(argc, argv);
    if (side == "window") return RunWindow(field, seconds);
    return RunPlain(field, seconds, window, grid, side == "floor");
}
