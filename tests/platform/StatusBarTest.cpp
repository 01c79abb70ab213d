#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QSizeGrip>
#include <QWidget>
#include <string>
#include <vector>

#include "Colors.h"
#include "QtBridge.h"
#include "ShownHost.h"
#include "StatusBar.h"

namespace {

// What the desktop's status bar shows in simple-panel mode, said without the bar's code: its
// text in the status-bar font (Segoe UI at 9 points), 4 pixels in from the left whatever the
// text's direction, centred in the height below the bar's 2-pixel top edge, in the button text
// colour on the button face. A plain Qt label set up so is the picture the bar must show.
class TDesktopLine : public QLabel {
public:
    explicit TDesktopLine(QWidget* parent) : QLabel(parent) {
        QFont font("Segoe UI");
        font.setPointSize(9);
        setFont(font);
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        setContentsMargins(4, 2, 2, 0);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, ToQColor(clBtnFace));
        colours.setColor(QPalette::WindowText, ToQColor(clBtnText));
        setPalette(colours);
        setAutoFillBackground(true);
    }
};

// The bar on the screen, and the desktop's line beside it: a label of the same size and place
// in a window of its own.
class StatusBarScreen : public ::testing::Test {
protected:
    void SetUp() override {
        host = MakeHost(437, 61);
        bar = new TStatusBar(host.get());
        bar->SetParent(host.get());
        bar->SetSimplePanel(true);
        bar->SetSizeGrip(false);
        other = MakeHost(437, 61);
        line = new TDesktopLine(NativeWidget(*other));
        ASSERT_NO_FATAL_FAILURE(ShowHost(*host));
        line->setGeometry(Bar()->geometry());
        ASSERT_NO_FATAL_FAILURE(ShowHost(*other));
    }
    QWidget* Bar() const { return NativeWidget(*bar); }
    // Has each window paint what it has to, as its next update request would.
    void PaintPending() {
        for (QWidget* window : {NativeWidget(*host), NativeWidget(*other)}) {
            QEvent request(QEvent::UpdateRequest);
            QApplication::sendEvent(window, &request);
        }
    }
    // Sets the text on both and checks that the bar shows what the desktop's line does.
    void Show(const std::string& text) {
        bar->SetSimpleText(text);
        line->setText(QString::fromStdString(text));
        PaintPending();
        const QImage shown = OnScreen(Bar()), expected = OnScreen(line);
        if (shown != expected) {
            shown.save("status-bar-shown.png");
            expected.save("status-bar-expected.png");
        }
        ASSERT_TRUE(shown == expected)
            << "after «" << text << "» (pictures saved in the test's folder)";
    }

    TOwned<TPanel> host, other;
    TStatusBar* bar = nullptr;
    TDesktopLine* line = nullptr;
};

// A counter at full speed, then texts that replace it outright: no step leaves a pixel of the
// text before, and each shows as the desktop shows it.
TEST_F(StatusBarScreen, ShowsEveryTextAsTheDesktopsStatusLine) {
    ASSERT_NO_FATAL_FAILURE(Show("Популяция: 0"));
    for (int n = 1; n <= 120; ++n)
        ASSERT_NO_FATAL_FAILURE(Show("Популяция: " + std::to_string(n)));
    for (const char* text :
         {"Популяция: 0", "Популяция: 2147483647", "Популяция: 1", "Generation (x, y) = 12%; AV To",
          "عدد السكان: 5", "Популяция: 11", "", "Популяция: 4"})
        ASSERT_NO_FATAL_FAILURE(Show(text));
}

// Facts of the pixels alone: the text's ink starts at the desktop's 4-pixel margin (give or
// take the first letter's side bearing), clear of the bar's top edge and of its bottom row.
TEST_F(StatusBarScreen, TheTextsInkStartsAtTheLeftMarginAndStaysInsideTheBar) {
    ASSERT_NO_FATAL_FAILURE(Show("Популяция: 0"));
    const QImage shown = OnScreen(Bar());
    const QRgb face = ToQColor(clBtnFace).rgb();
    QRect ink;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != face) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    const qreal ratio = Bar()->devicePixelRatioF();
    EXPECT_GE(ink.left(), 4 * ratio);
    EXPECT_LE(ink.left(), 6 * ratio);
    EXPECT_GE(ink.top(), 2 * ratio);
    EXPECT_LT(ink.bottom(), shown.height() - ratio);
    // A 9-point line with a capital and a descender is about twelve pixels tall.
    EXPECT_GE(ink.height(), 10 * ratio);
    EXPECT_LE(ink.height(), 14 * ratio);
}

// The grip keeps its square: a text too long for the bar stops short of it, and painting the
// text again never paints over it.
TEST_F(StatusBarScreen, ALongTextStopsShortOfTheGrip) {
    bar->SetSizeGrip(true);
    bar->SetSimpleText("");
    PaintPending();
    const QSize grip = Bar()->findChild<QSizeGrip*>()->size() * Bar()->devicePixelRatioF();
    auto gripSquare = [&] {
        const QImage shown = OnScreen(Bar());
        return shown.copy(
            QRect(QPoint(shown.width() - grip.width(), 0), QSize(grip.width(), shown.height())));
    };
    const QImage bare = gripSquare();
    std::string text = "Популяция:";
    for (int k = 0; k < 8; ++k)
        text += " 1234567890";
    bar->SetSimpleText(text);
    PaintPending();
    EXPECT_TRUE(gripSquare() == bare);
}

// A timer that sets the same text again, a hundred times a second, costs no painting.
TEST_F(StatusBarScreen, TheSameTextAgainPaintsNothing) {
    class TPaints : public QObject {
    public:
        int Count = 0;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++Count;
            return false;
        }
    } paints;
    ASSERT_NO_FATAL_FAILURE(Show("Популяция: 42"));
    Bar()->installEventFilter(&paints);
    bar->SetSimpleText("Популяция: 42");
    PaintPending();
    EXPECT_EQ(paints.Count, 0);
    bar->SetSimpleText("Популяция: 43");
    PaintPending();
    EXPECT_EQ(paints.Count, 1);
}

}  // namespace
