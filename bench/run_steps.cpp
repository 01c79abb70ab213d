// The program's start-up, then clicks on "Следующий шаг", then the window closed the way a
// window manager closes it. scripts/memcheck.sh runs it under valgrind where nothing outside the
// program can drive its window (the offscreen platform).
//
// usage: run_steps [GENERATIONS]   (100 by default)
// exit:  0 when the status line counted every generation and the program ended cleanly
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/support/MainFormProbe.h"
#include "Unit1.h"

namespace {

void Click(QWidget* widget) {
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

}  // namespace

int main(int argc, char** argv) {
    const int generations = argc > 1 ? std::atoi(argv[1]) : 100;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Application->SetTitle("Quellar");
    Application->CreateForm(MainForm);

    std::string statusLine;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < generations; ++i) {
            Click(TMainFormProbe::NativeWidget(*MainForm->NextBtn));
            QApplication::processEvents();  // each generation is painted before the next
        }
        statusLine = MainForm->StatusBar->SimpleText();
        TMainFormProbe::NativeWidget(*MainForm)->close();
    });
    const int status = Application->Run();

    const std::string expected = "Популяция: " + std::to_string(generations);
    std::printf("status line after %d clicks: \"%s\"; exit status %d\n", generations,
                statusLine.c_str(), status);
    return status == 0 && statusLine == expected ? 0 : 1;
}
