/*
 * Starts a benchmark program and drives its window through the real controls, while the soup is
 * written straight into the form's cells.
 */
#include "BenchWindow.h"

#include <benchmark/benchmark.h>

#include <QTest>
#include <cstdlib>
#include <random>

#include "../tests/support/MainFormProbe.h"

// app_ is initialised before the body runs, so Qt has taken its own arguments out of argc when the
// benchmark library reads the rest.
TBenchProgram::TBenchProgram(int& argc, char** argv)
    : app_(ChoosePlatform(argc), argv), argc_(argc), argv_(argv) {
    benchmark::Initialize(&argc_, argv_);
}

int& TBenchProgram::ChoosePlatform(int& argc) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return argc;
}

bool TBenchProgram::ArgumentsUnknown() {
    return benchmark::ReportUnrecognizedArguments(argc_, argv_);
}

void TBenchProgram::Run() {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

void ShowFullField(TMainForm& form, QSize size) {
    form.Load();
    form.WSizeEdit->SetValue(kRows);
    form.HSizeEdit->SetValue(kCols);
    form.LifeGrid->SetRowCount(kRows);
    form.LifeGrid->SetColCount(kCols);
    form.Show();
    QWidget* window = TMainFormProbe::NativeWidget(form);
    // A default QSize is invalid, which keeps the form's own size.
    if (size.isValid()) window->resize(size);
    static_cast<void>(QTest::qWaitForWindowExposed(window));
}

void SeedThird(TMainForm& form) {
    // The generator is made anew with a fixed seed on each call, and cells count from 1.
    std::mt19937 random(1234u);
    TCellField& cells = TMainFormProbe::Cells(form);
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kCols; ++col)
            cells[row][col] = random() % 3 == 0 ? 1 : 0;
}

void Click(TControl* control) {
    QWidget* widget = TMainFormProbe::NativeWidget(*control);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}
