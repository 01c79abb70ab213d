#include <QGuiApplication>
#include <QScreen>
#include <iterator>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "ManualClock.h"

namespace {

TRect At(int left, int top, int width, int height) {
    return TRect{left, top, left + width, top + height};
}

// Where a control lies in the window's client area.
TRect InWindow(const TControl* control) {
    QWidget* widget = TMainFormProbe::NativeWidget(*control);
    return TMainFormProbe::FromQRect(
        QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()));
}

// How a control's rectangle changes when the window grows by 200 x 100.
struct TGrowth {
    int Left, Top, Width, Height;
};
const TGrowth kStays{0, 0, 0, 0};
const TGrowth kTaller{0, 100, 0, 0};

TEST_F(MainWindow, EachControlIsOfItsKindInItsPlaceAndFollowsTheWindowsSize) {
    struct TPlace {
        TControl* Control;
        const char* Kind;
        const TControl* Parent;
        TRect Shown;  // in the window, at its first size
        TGrowth Growth;
    };
    const TGrowth whole{0, 0, 200, 100}, longer{0, 0, 0, 100};
    const TPlace places[] = {
        // The field and the settings beside it take all but the strip at the bottom.
        {form->Panel1, "TPanel", form.get(), At(0, 0, 643, 497), whole},
        {form->Panel2, "TPanel", form->Panel1, At(0, 0, 185, 497), longer},
        {form->Splitter1, "TSplitter", form->Panel1, At(185, 0, 3, 497), longer},
        {form->Panel3, "TPanel", form->Panel1, At(188, 0, 455, 497), whole},
        {form->LifeGrid, "TDrawGrid", form->Panel3, At(190, 2, 451, 493), whole},
        // The settings stay at the top left.
        {form->GroupBox1, "TGroupBox", form->Panel2, At(1, 1, 183, 112), kStays},
        {form->Label1, "TLabel", form->GroupBox1, At(17, 25, 84, 13), kStays},
        {form->WSizeEdit, "TSpinEdit", form->GroupBox1, At(107, 22, 52, 22), kStays},
        {form->Label2, "TLabel", form->GroupBox1, At(17, 53, 74, 13), kStays},
        {form->HSizeEdit, "TSpinEdit", form->GroupBox1, At(107, 50, 52, 22), kStays},
        {form->Label3, "TLabel", form->GroupBox1, At(17, 82, 30, 13), kStays},
        {form->CellColorBox, "TColorBox", form->GroupBox1, At(63, 78, 96, 22), kStays},
        {form->GroupBox2, "TGroupBox", form->Panel2, At(1, 113, 183, 96), kStays},
        {form->Label4, "TLabel", form->GroupBox2, At(4, 138, 37, 13), kStays},
        {form->Label5, "TLabel", form->GroupBox2, At(130, 138, 49, 13), kStays},
        {form->TrackBar1, "TTrackBar", form->GroupBox2, At(8, 157, 171, 45), kStays},
        // The buttons keep to their corners, the status bar to the bottom.
        {form->ClearBtn, "TBitBtn", form.get(), At(8, 503, 75, 25), kTaller},
        {form->NextBtn, "TBitBtn", form.get(), At(464, 503, 96, 25), {200, 100, 0, 0}},
        {form->StartBtn, "TBitBtn", form.get(), At(566, 503, 75, 25), {200, 100, 0, 0}},
        {form->StatusBar, "TStatusBar", form.get(), At(0, 534, 643, 19), {0, 100, 200, 0}},
    };
    // Each published member is its component, made by the form, and there are no others but
    // the timer and the three file dialogs, which show nothing in the window.
    EXPECT_EQ(form->ComponentCount(), static_cast<int>(std::size(places)) + 4);
    EXPECT_EQ(form->LifeTimer->Owner(), form.get());
    EXPECT_EQ(form->OpenDialog1->Owner(), form.get());
    EXPECT_EQ(form->SaveDialog1->Owner(), form.get());
    EXPECT_EQ(form->SaveAnimationDialog->Owner(), form.get());
    auto check = [&](bool grown) {
        for (const TPlace& p : places) {
            ASSERT_NE(p.Control, nullptr);
            SCOPED_TRACE(p.Control->Name() + (grown ? ", grown" : ""));
            EXPECT_EQ(Find(p.Control->Name()), p.Control);
            EXPECT_EQ(p.Control->Owner(), form.get());
            EXPECT_STREQ(p.Control->ClassName(), p.Kind);
            EXPECT_EQ(p.Control->Parent(), p.Parent);
            EXPECT_TRUE(Native(p.Control)->isVisible());
            const TGrowth g = grown ? p.Growth : kStays;
            TRect expected = p.Shown;
            expected.Left += g.Left;
            expected.Top += g.Top;
            expected.Right += g.Left + g.Width;
            expected.Bottom += g.Top + g.Height;
            const TRect shown = InWindow(p.Control);
            if (std::string(p.Kind) == "TLabel") {
                // Labels take the size of their text: the stand-in font may differ by a pixel
                // or two from the one the layout was drawn with.
                EXPECT_EQ(shown.Left, expected.Left);
                EXPECT_EQ(shown.Top, expected.Top);
                EXPECT_NEAR(shown.Width(), expected.Width(), 3);
                EXPECT_EQ(shown.Height(), expected.Height());
            } else {
                EXPECT_EQ(shown, expected);
            }
        }
    };
    check(false);
    Window()->resize(843, 653);
    QApplication::processEvents();
    check(true);
    Window()->resize(643, 553);
    QApplication::processEvents();
    check(false);
}

// The main window on a clock the test moves, so that the timer's handler is reached at once.
class MainWindowHandlers : public MainWindow {
protected:
    static void Click(const TControl* control) {
        QWidget* widget = Native(control);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    QWidget* Viewport() const { return GridViewport(); }
    // A cell's middle as the window shows it now, without painting it again.
    QRgb OnScreen(int col, int row) const {
        return Screen().pixel(CellOrigin(col, row) + QPoint(5, 5)) & 0xFFFFFF;
    }
    static QRgb Colour(TColor colour) { return Rgb(colour) & 0xFFFFFF; }
    std::string Line() const { return form->StatusBar->SimpleText(); }

    TManualClock clock;  // in place before SetUp builds the window and its timer
};

// Every handler the window binds, reached by what a user does: a binding lost or misnamed
// shows here as a control that does nothing.
TEST_F(MainWindowHandlers, EveryHandlerIsReachedByARealEvent) {
    EXPECT_EQ(Line(), "Популяция: 0") << "FormCreate";

    QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(TMainFormProbe::Painting(*form)) << "LifeGridMouseDown";
    QTest::mouseMove(Viewport(), QPoint(16, 5));
    EXPECT_EQ(TMainFormProbe::Cells(*form)[1][2], 1) << "LifeGridMouseMove";
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(16, 5));
    EXPECT_FALSE(TMainFormProbe::Painting(*form)) << "LifeGridMouseUp";
    EXPECT_EQ(OnScreen(1, 0), Colour(clBlack)) << "LifeGridDrawCell";

    QTest::keyClick(Native(form->CellColorBox), Qt::Key_Down);
    EXPECT_EQ(OnScreen(1, 0), Colour(clMaroon)) << "CellColorBoxChange";

    QTest::keyClick(Native(form->WSizeEdit), Qt::Key_Up);
    EXPECT_EQ(form->LifeGrid->RowCount(), 11) << "WSizeEditChange";
    QTest::keyClick(Native(form->HSizeEdit), Qt::Key_Up);
    EXPECT_EQ(form->LifeGrid->ColCount(), 11) << "HSizeEditChange";

    Click(form->NextBtn);
    EXPECT_EQ(Line(), "Популяция: 1") << "NextBtnClick";

    QTest::keyClick(Native(form->TrackBar1), Qt::Key_Left);
    EXPECT_EQ(form->LifeTimer->Interval(), 499) << "TrackBar1Change";
    Click(form->StartBtn);
    EXPECT_EQ(form->StartBtn->Caption(), "Стоп") << "StartBtnClick";
    clock.Advance(499);
    EXPECT_EQ(Line(), "Популяция: 2") << "LifeTimerTimer";

    Click(form->ClearBtn);
    EXPECT_EQ(Line(), "Популяция: 0") << "ClearBtnClick";
    EXPECT_EQ(OnScreen(1, 0), Colour(clWindow));
}

TEST_F(MainWindow, WindowHasItsCaptionClientSizeAndColours) {
    EXPECT_EQ(form->Name(), "MainForm");
    EXPECT_EQ(form->Caption(), "Игра \"Жизнь\"");
    EXPECT_EQ(Window()->windowTitle().toStdString(), "Игра \"Жизнь\"");
    EXPECT_EQ(Window()->size(), QSize(643, 553));
    EXPECT_EQ(form->Color(), clBtnFace);
    EXPECT_EQ(form->Position(), poScreenCenter);
    // Centred on the screen, where the window system lets a program place its window.
    if (QGuiApplication::platformName() == "wayland") return;
    const QRect screen = Window()->screen()->availableGeometry();
    const QRect window = Window()->frameGeometry();
    EXPECT_LE(std::abs(window.left() - screen.left() - (screen.width() - window.width()) / 2), 1)
        << window.left() << " in " << screen.width();
    EXPECT_LE(std::abs(window.top() - screen.top() - (screen.height() - window.height()) / 2), 1)
        << window.top() << " in " << screen.height();
}

// The settings no test of the window's behaviour shows: the size edits' ranges, the field's
// cells and lines, the speed bar's range and the timer are seen at work in the other tests.
TEST_F(MainWindow, ControlsCarryTheirSettings) {
    EXPECT_EQ(form->Panel1->BevelOuter(), bvNone);
    EXPECT_EQ(form->Panel2->BevelOuter(), bvRaised);
    EXPECT_EQ(form->Panel2->BevelInner(), bvNone);
    EXPECT_EQ(form->Panel3->BevelOuter(), bvRaised);
    EXPECT_EQ(form->Panel3->BevelInner(), bvLowered);
    EXPECT_EQ(form->Splitter1->MinSize(), 30);
    EXPECT_TRUE(form->Splitter1->AutoSnap());

    EXPECT_EQ(form->GroupBox1->Caption(), "Размеры игрового поля");
    EXPECT_EQ(form->GroupBox2->Caption(), "Скорость популяции");
    EXPECT_EQ(form->Label1->Caption(), "По горизонтали:");
    EXPECT_EQ(form->Label2->Caption(), "По вертикали:");
    EXPECT_EQ(form->Label3->Caption(), "Цвет:");
    EXPECT_EQ(form->Label4->Caption(), "быстро");
    EXPECT_EQ(form->Label5->Caption(), "медленно");
    EXPECT_EQ(form->ClearBtn->Caption(), "Очистить");
    EXPECT_EQ(form->NextBtn->Caption(), "Следующий шаг");

    EXPECT_EQ(form->CellColorBox->ItemHeight(), 16);
    EXPECT_EQ(form->TrackBar1->Frequency(), 50);
    EXPECT_EQ(form->TrackBar1->PageSize(), 2);
    EXPECT_TRUE(form->StatusBar->SimplePanel());
    EXPECT_TRUE(form->StatusBar->SizeGrip());
}

TEST_F(MainWindow, TabVisitsTheControlsInTheirOrderAndWrapsRound) {
    const std::vector<TControl*> expected = {
        form->WSizeEdit, form->HSizeEdit, form->CellColorBox, form->TrackBar1,
        form->LifeGrid,  form->StartBtn,  form->ClearBtn,     form->NextBtn,
    };
    EXPECT_EQ(form->TabOrderList(), expected);
    ASSERT_EQ(form->ActiveControl(), form->WSizeEdit);
    for (size_t i = 1; i <= expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(form->ActiveControl(), expected[i % expected.size()]) << "after Tab " << i;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(form->ActiveControl(), form->NextBtn);
}

}  // namespace
