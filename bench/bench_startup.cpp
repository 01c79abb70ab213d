// Start-up to the first painted field: builds the main window as the program does, quits
// once the grid has painted, and prints how long that took. Run it under /usr/bin/time -v
// for the peak memory.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "../tests/support/MainFormProbe.h"
#include "Unit1.h"

namespace {

using Clock = std::chrono::steady_clock;

class TFirstPaint : public QObject {
public:
    explicit TFirstPaint(Clock::time_point start) : start_(start) {}
    double Milliseconds() const { return milliseconds_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && milliseconds_ < 0) {
            const bool handled = QObject::eventFilter(watched, event);
            milliseconds_ =
                std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
            QTimer::singleShot(0, [] { QApplication::quit(); });
            return handled;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Clock::time_point start_;
    double milliseconds_ = -1;
};

}  // namespace

int main() {
    const Clock::time_point start = Clock::now();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Application->SetTitle("Quellar");
    Application->CreateForm(MainForm);
    auto* grid =
        static_cast<QAbstractScrollArea*>(TMainFormProbe::NativeWidget(*MainForm->LifeGrid));
    TFirstPaint firstPaint(start);
    grid->viewport()->installEventFilter(&firstPaint);
    const int status = Application->Run();
    std::printf("start-up to the first painted field: %.1f ms\n", firstPaint.Milliseconds());
    return status;
}
