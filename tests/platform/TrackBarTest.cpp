#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "QtBridge.h"
#include "ShownHost.h"
#include "TrackBar.h"

namespace {

// The window's speed bar: 10 to 500, a tick every 50, in a shown window, with every OnChange
// recorded by the position it reported.
class TrackBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = MakeHost(200, 60);
        bar = new TTrackBar(host.get());
        bar->SetParent(host.get());
        bar->SetBounds(7, 7, 171, 45);
        bar->SetMin(10);
        bar->SetMax(500);
        bar->SetFrequency(50);
        bar->SetLineSize(1);
        bar->SetPageSize(2);
        bar->SetPosition(250);
        bar->SetOnChange([this](TObject* sender) {
            EXPECT_EQ(sender, bar);
            reported.push_back(bar->Position());
        });
        ASSERT_NO_FATAL_FAILURE(ShowActiveHost(*host));
        bar->SetFocus();
    }

    QWidget* Slider() const { return NativeWidget(*bar); }
    QImage Grab() const { return Slider()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TOwned<TPanel> host;
    TTrackBar* bar = nullptr;
    std::vector<int> reported;
};

struct KeyCase {
    std::string Name;
    Qt::Key Key;
    int From;
    int To;
};

void PrintTo(const KeyCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class TrackBarKey : public TrackBarTest, public ::testing::WithParamInterface<KeyCase> {};

// Qt's directions for a horizontal slider: Right and Up toward Max, Page Up by a page toward
// Max; at an end the key still counts as a move.
TEST_P(TrackBarKey, MovesByItsStepAndReportsTheMoveOnce) {
    const KeyCase& Case = GetParam();
    bar->SetPosition(Case.From);
    ASSERT_TRUE(reported.empty()) << "a position set in code is never reported";
    QTest::keyClick(Slider(), Case.Key);
    EXPECT_EQ(bar->Position(), Case.To);
    EXPECT_EQ(reported, std::vector<int>{Case.To});
}

INSTANTIATE_TEST_SUITE_P(
    TrackBar, TrackBarKey,
    ::testing::Values(KeyCase{"RightAddsOne", Qt::Key_Right, 250, 251},
                      KeyCase{"LeftTakesOne", Qt::Key_Left, 250, 249},
                      KeyCase{"UpAddsOne", Qt::Key_Up, 250, 251},
                      KeyCase{"DownTakesOne", Qt::Key_Down, 250, 249},
                      KeyCase{"PageUpAddsTwo", Qt::Key_PageUp, 250, 252},
                      KeyCase{"PageDownTakesTwo", Qt::Key_PageDown, 250, 248},
                      KeyCase{"HomeGoesToMin", Qt::Key_Home, 250, 10},
                      KeyCase{"EndGoesToMax", Qt::Key_End, 250, 500},
                      KeyCase{"LeftAtMinStaysAndIsReported", Qt::Key_Left, 10, 10},
                      KeyCase{"HomeAtMinStaysAndIsReported", Qt::Key_Home, 10, 10},
                      KeyCase{"RightAtMaxStaysAndIsReported", Qt::Key_Right, 500, 500},
                      KeyCase{"PageUpNextToMaxStopsAtMax", Qt::Key_PageUp, 499, 500}),
    [](const ::testing::TestParamInfo<KeyCase>& Info) { return Info.param.Name; });

TEST_F(TrackBarTest, ValuesSetInCodeAreNeverReported) {
    bar->SetPosition(300);
    bar->SetMax(200);  // pulls the position down with it
    bar->SetMin(150);
    bar->SetPosition(10);  // held at Min
    EXPECT_EQ(bar->Position(), 150);
    EXPECT_TRUE(reported.empty());
}

// Where the handle stands in a grab: the columns of the first row from the top that shows
// anything, which only the handle reaches, and the rows it covers at its centre.
struct Span {
    int Left = -1;
    int Right = -1;
    int Top = -1;
    int Bottom = -1;
    int Centre() const { return (Left + Right) / 2; }
    int Middle() const { return (Top + Bottom) / 2; }
};

bool Blank(const QImage& image, int x, int y) {
    return image.pixel(x, y) == image.pixel(0, 0);
}

Span HandleIn(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        Span span;
        for (int x = 0; x < image.width(); ++x) {
            if (Blank(image, x, y)) continue;
            if (span.Left < 0) span.Left = x;
            span.Right = x;
        }
        if (span.Left < 0) continue;
        span.Top = y;
        for (int below = y; below < image.height() && !Blank(image, span.Centre(), below); ++below)
            span.Bottom = below;
        return span;
    }
    return {};
}

TEST_F(TrackBarTest, AClickOnTheGroovePagesTowardThePointer) {
    const Span handle = HandleIn(Grab());
    ASSERT_GE(handle.Left, 0);
    const int y = handle.Middle();
    QTest::mouseClick(Slider(), Qt::LeftButton, {}, QPoint(handle.Left - 30, y));
    EXPECT_EQ(bar->Position(), 248);
    QTest::mouseClick(Slider(), Qt::LeftButton, {}, QPoint(handle.Right + 30, y));
    EXPECT_EQ(bar->Position(), 250);
    EXPECT_EQ(reported, (std::vector<int>{248, 250}));
}

TEST_F(TrackBarTest, DraggingTheHandleMovesItAndReportsWhereItIs) {
    const Span handle = HandleIn(Grab());
    ASSERT_GE(handle.Left, 0);
    QPoint at(handle.Centre(), handle.Middle());
    QTest::mousePress(Slider(), Qt::LeftButton, {}, at);
    for (int step = 0; step < 20; ++step) {
        at.rx() += 6;
        QTest::mouseMove(Slider(), at);
    }
    QTest::mouseRelease(Slider(), Qt::LeftButton, {}, at);
    EXPECT_EQ(bar->Position(), 500);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 500);
    for (std::size_t i = 1; i < reported.size(); ++i)
        EXPECT_GT(reported[i], reported[i - 1]) << "each step of the drag moved it on";
}

// Columns holding a tick: in the tick row, dark pixels.
std::vector<int> TickColumns(const QImage& image, int y) {
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 100) columns.push_back(x);
    return columns;
}

TEST_F(TrackBarTest, DrawsATickEveryFrequencyFromMinAndOneAtMaxCloseUnderTheGroove) {
    bar->SetPosition(10);
    const QImage atMin = Grab();
    bar->SetPosition(500);
    const QImage atMax = Grab();
    const Span handleAtMin = HandleIn(atMin);
    const Span handleAtMax = HandleIn(atMax);
    ASSERT_GE(handleAtMin.Left, 0);

    // The ticks begin at the first row with dark pixels below the handle.
    const int handleBottom = handleAtMin.Bottom;
    int tickTop = -1;
    for (int y = handleBottom + 1; y < atMin.height() && tickTop < 0; ++y)
        if (!TickColumns(atMin, y).empty()) tickTop = y;
    ASSERT_GE(tickTop, 0) << "no ticks under the handle";
    EXPECT_LE(tickTop - handleBottom, 3)
        << "ticks hang " << tickTop - handleBottom << " px below the handle";

    // 10, 60, ..., 460 and 500; the same in both grabs, since the handle is above them.
    const std::vector<int> ticks = TickColumns(atMin, tickTop + 1);
    EXPECT_EQ(TickColumns(atMax, tickTop + 1), ticks);
    ASSERT_EQ(ticks.size(), 11u);
    EXPECT_EQ(ticks.front(), handleAtMin.Centre());
    EXPECT_EQ(ticks.back(), handleAtMax.Centre());
    for (std::size_t i = 2; i < 10; ++i)
        EXPECT_NEAR(ticks[i] - ticks[i - 1], ticks[1] - ticks[0], 1) << "gap " << i;
    // The last gap is 40 of 50.
    EXPECT_NEAR(ticks[10] - ticks[9], (ticks[1] - ticks[0]) * 4 / 5.0, 1.5);
    // Nothing further down: the old ticks stood at the widget's foot.
    for (int y = tickTop + 6; y < atMin.height(); ++y)
        EXPECT_TRUE(TickColumns(atMin, y).empty()) << "dark pixels in row " << y;
}

}  // namespace
