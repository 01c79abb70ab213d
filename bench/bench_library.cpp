// Opening «Библиотека образцов»: from Ctrl+L in the window to the dialog's list painted with
// every pattern in it, read from the tree's folder, beside a bare dialog of the same size (an
// edit and an empty list) shown over the same window. The first open makes the dialog; the
// later ones read the folders and draw the pictures again. The goal is 100 ms at most.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "../tests/support/MainFormProbe.h"
#include "Unit1.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 21;
constexpr double kGoalMs = 100;

class TPainted : public QObject {
public:
    bool Seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool handled = QObject::eventFilter(watched, event);
        if (event->type() == QEvent::Paint) Seen = true;
        return handled;
    }
};

// Milliseconds from open() until the list's viewport has painted, for each round.
std::vector<double> Time(const std::function<QWidget*()>& open,
                         const std::function<void()>& close) {
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        TPainted painted;
        const Clock::time_point start = Clock::now();
        QWidget* dialog = open();
        auto* list = dialog ? dialog->findChild<QListWidget*>() : nullptr;
        if (!list) return {};
        list->viewport()->installEventFilter(&painted);
        if (!QTest::qWaitFor([&] { return painted.Seen; }, 5000)) return {};
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        list->viewport()->removeEventFilter(&painted);
        close();
        QApplication::processEvents();
    }
    return times;
}

double Median(std::vector<double> times) {
    std::sort(times.begin() + 1, times.end());
    return times[1 + (times.size() - 1) / 2];
}

}  // namespace

int main() {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Application->CreateForm(MainForm);
    MainForm->Show();
    QWidget* window = TMainFormProbe::NativeWidget(*MainForm);
    if (!QTest::qWaitForWindowActive(window)) return 1;

    // A filter may be installed only once the dialog is there: the first paint can come later.
    const std::vector<double> library = Time(
        [&] {
            QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
            return QApplication::activeModalWidget();
        },
        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });

    QDialog bare(window);
    bare.resize(440, 480);
    QLineEdit edit(&bare);
    edit.setGeometry(52, 8, 380, 21);
    QListWidget list(&bare);
    list.setGeometry(8, 37, 424, 435);
    const std::vector<double> plain = Time(
        [&] {
            bare.open();
            return &bare;
        },
        [&] { bare.close(); });

    if (library.empty() || plain.empty()) {
        std::fprintf(stderr, "bench_library: a dialog did not paint\n");
        return 1;
    }
    std::printf("library dialog: first open %.1f ms, later opens %.1f ms (median of %d)\n",
                library.front(), Median(library), kRounds - 1);
    std::printf("bare dialog:    first open %.1f ms, later opens %.1f ms (median of %d)\n",
                plain.front(), Median(plain), kRounds - 1);
    const double worst = std::max(library.front(), Median(library));
    std::printf("goal: at most %.0f ms with every pattern in it: %s\n", kGoalMs,
                worst <= kGoalMs ? "met" : "NOT met");
    return 0;
}
