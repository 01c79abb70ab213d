#pragma once

// What the benchmarks that drive the whole window share: the program's start on the offscreen
// platform, the window at its largest field, the same soup in it every time, and clicks as a
// user makes them.

#include <QApplication>
#include <QSize>

#include "Unit1.h"

inline constexpr int kRows = 50;
inline constexpr int kCols = 100;

// A benchmark program's start and end: the offscreen platform unless QT_QPA_PLATFORM names
// another, the application, and the benchmark library's reading of the command line.
class TBenchProgram {
public:
    TBenchProgram(int& argc, char** argv);
    // True, once the library has named them, when the command line holds arguments it does
    // not know.
    bool ArgumentsUnknown();
    // Runs the benchmarks the command line asks for.
    void Run();

private:
    static int& ChoosePlatform(int& argc);  // before the application starts
    QApplication app_;
    int& argc_;
    char** argv_;
};

// Loads the window, sets its field to kRows x kCols, shows it (at size, where one is given)
// and waits until it is on screen.
void ShowFullField(TMainForm& form, QSize size = {});
// A third of the cells in use alive, the same third every time; nothing is repainted.
void SeedThird(TMainForm& form);
void Click(TControl* control);
