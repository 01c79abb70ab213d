// Saving an animation of the largest field (50 x 100 cells at the window's 10-pixel cells): how
// long the frames take to paint and encode, and how large the GIF is, for
//  - a third of the cells alive at random, and its next 100 generations;
//  - a glider gun, and its next 100 generations;
//  - the soup again after 10,000 steps of «Следующий шаг», which the log keeps whole: the
//    10,001 frames since the edit.
// The goal for 100 frames is 1 MB at most. Run it on the offscreen platform (the default).
#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "../tests/support/MainFormProbe.h"
#include "BenchWindow.h"
#include "Pattern.h"

namespace {

using Clock = std::chrono::steady_clock;

// Goal: at most that many bytes; 0 for none.
void Measure(TMainForm& form, const char* name, std::size_t goal = 0) {
    const auto start = Clock::now();
    const std::string gif = TMainFormProbe::Animation(form);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("%-28s %9zu bytes  %8.0f ms%s\n", name, gif.size(), ms,
                goal == 0            ? ""
                : gif.size() <= goal ? "  (goal of 1 MB met)"
                                     : "  (over 1 MB)");
}

// The library's glider gun, two cells in from the top left.
void PlaceGun(TMainForm& form) {
    std::ifstream file(QUELLAR_LIBRARY_DIR "/gosper-glider-gun.rle");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    const TPatternRead read = ReadPattern(text);
    TCellField& cells = TMainFormProbe::Cells(form);
    ClearField(cells);
    if (!read.Pattern) return;
    for (int r = 0; r < read.Pattern->Height; ++r)
        for (int c = 0; c < read.Pattern->Width; ++c)
            cells[r + 2][c + 2] = read.Pattern->Live(r, c) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto form = MakeOwned<TMainForm>(nullptr);
    ShowFullField(*form);
    SeedThird(*form);
    Measure(*form, "soup, 101 frames", 1000000);
    PlaceGun(*form);
    Measure(*form, "glider gun, 101 frames", 1000000);
    SeedThird(*form);
    for (int step = 0; step < 10000; ++step)
        Click(form->NextBtn);
    Measure(*form, "soup, 10001 frames");
    return 0;
}
