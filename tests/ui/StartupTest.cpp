/*
 * Checks the state the main window starts in, then how its layout and captions hold up. Each test
 * looks at the window from one or both of two sides: the properties of the controls reached
 * through form, and what Qt really draws, taken as images by Grab or from the widget Native
 * returns. Tests that resize the window or change its text let the event loop run, or take their
 * reference picture first, since later steps read the changed state. Overlaps walks the control
 * tree for layout faults, and Joined turns its result into one string for the assertions.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>

#include "MainWindowFixture.h"

namespace {

// The timer's interval and the track bar's position are both expected at 500, so the slider has to
// agree with the speed in force from the start. The colour box is checked twice because the
// selected colour and the text of the selected item are separate reads.
TEST_F(MainWindow, StartsStoppedWithAnEmptyFieldAndTheCountAtZero) {
    EXPECT_EQ(form->StatusBar->SimpleText(), "Популяция: 0");
    EXPECT_EQ(form->StartBtn->Caption(), "Старт");
    EXPECT_TRUE(form->NextBtn->Enabled());
    EXPECT_FALSE(form->LifeTimer->Enabled());
    EXPECT_EQ(form->LifeTimer->Interval(), 500);
    EXPECT_EQ(form->TrackBar1->Position(), 500);
    EXPECT_EQ(form->CellColorBox->Selected(), clBlack);
    EXPECT_EQ(form->CellColorBox->ItemText(form->CellColorBox->ItemIndex()), "clBlack");
}

TEST_F(MainWindow, FocusStartsInTheRowEditWithItsTextSelected) {
    EXPECT_TRUE(Window()->isActiveWindow());
    EXPECT_EQ(form->ActiveControl(), form->WSizeEdit);
    // qobject_cast gives null when the widget is of another class; the ASSERT below ends the test
    // before the pointer is used.
    auto* edit = qobject_cast<QLineEdit*>(Native(form->WSizeEdit));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->selectedText(), "10");
    EXPECT_FALSE(form->LifeGrid->Focused());
}

TEST_F(MainWindow, ShowsTenByTenDeadCellsWithLinesAndNoFocusFrame) {
    const QImage image = Grab();
    const QRgb dead = Rgb(clWindow);
    const QRgb line = Rgb(clSilver);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            // The origin is the first interior pixel of the cell. Interior offsets run from 0 to
            // 9, so offset 10 is the line; it is sampled at 5 along the side, away from where
            // lines cross.
            const QPoint origin = CellOrigin(col, row);
            // Every pixel of every interior, the current cell's included: nothing framed.
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x)
                    ASSERT_EQ(image.pixel(origin + QPoint(x, y)), dead)
                        << "cell " << col << "," << row << " pixel " << x << "," << y;
            EXPECT_EQ(image.pixel(origin + QPoint(10, 5)), line) << "line right of " << col;
            EXPECT_EQ(image.pixel(origin + QPoint(5, 10)), line) << "line below " << row;
        }
    }
    // Cells are 10 pixels with 1-pixel lines: the grid repeats every 11 pixels.
    EXPECT_EQ(CellOrigin(1, 0) - CellOrigin(0, 0), QPoint(11, 0));
    EXPECT_EQ(CellOrigin(0, 1) - CellOrigin(0, 0), QPoint(0, 11));
    // Beyond the last cell the grid is plain.
    const QPoint beyond = CellOrigin(9, 9) + QPoint(11, 11);
    // Offset 11 is the first pixel after the last cell's line. The three probes run 40 pixels
    // right and down from the bottom right corner, and right from the top row.
    for (int d = 0; d < 40; ++d) {
        EXPECT_EQ(image.pixel(beyond + QPoint(d, 0)), dead) << d;
        EXPECT_EQ(image.pixel(beyond + QPoint(0, d)), dead) << d;
        EXPECT_EQ(image.pixel(CellOrigin(9, 0) + QPoint(11 + d, 5)), dead) << d;
    }
}

// What the window shows in its status bar is what the bar draws for the generation line, and
// the bar draws another line otherwise: the pixels are the line's text, not just any ink.
TEST_F(MainWindow, StatusBarShowsTheGenerationLine) {
    QWidget* bar = Native(form->StatusBar);
    // This must be taken before the first call of drawn, which replaces the bar's text and leaves
    // it replaced.
    const QImage shown = Grab().copy(bar->geometry());
    auto drawn = [&](const std::string& text) {
        form->StatusBar->SetSimpleText(text);
        // QImage equality also compares the pixel format, so the grab is converted before it is
        // compared.
        return bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // One different digit must already change the picture; otherwise the equality below would
    // prove little.
    EXPECT_NE(shown, drawn("Популяция: 8"));
    EXPECT_NE(shown, drawn(""));
    EXPECT_EQ(shown, drawn("Популяция: 0"));
}

TEST_F(MainWindow, ResizingKeepsTheButtonsAndStatusBarAtTheBottomAndGivesTheFieldTheRest) {
    Window()->resize(843, 653);
    QApplication::processEvents();
    // Against 643 x 553, the window is 200 wider and 100 higher: StartBtn moves from 566, 503 to
    // 766, 603, while ClearBtn keeps its left edge at 8.
    EXPECT_EQ(form->ClearBtn->BoundsRect(), (TRect{8, 603, 83, 628}));
    EXPECT_EQ(form->NextBtn->BoundsRect(), (TRect{664, 603, 760, 628}));
    EXPECT_EQ(form->StartBtn->BoundsRect(), (TRect{766, 603, 841, 628}));
    EXPECT_EQ(form->StatusBar->BoundsRect(), (TRect{0, 634, 843, 653}));
    EXPECT_EQ(form->Panel1->BoundsRect(), (TRect{0, 0, 843, 597}));
    EXPECT_EQ(form->Panel2->Width(), 185);
    EXPECT_EQ(form->Panel3->BoundsRect(), (TRect{188, 0, 843, 597}));
    // Panel3 is 843 - 188 = 655 wide and 597 high, so a right edge of 653 and a bottom of 595
    // leave the same 2 pixels as at the left and top.
    EXPECT_EQ(form->LifeGrid->BoundsRect(), (TRect{2, 2, 653, 595}));

    // The window really shows the buttons at their new places.
    const QImage image = Grab();
    for (TControl* button :
         {static_cast<TControl*>(form->ClearBtn), static_cast<TControl*>(form->NextBtn),
          static_cast<TControl*>(form->StartBtn)}) {
        const QImage alone = Native(button)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // BoundsRect serves here as a rectangle in the window's image, which works only for
        // controls placed directly on the form. A button covered by something else would differ
        // from its picture taken alone.
        EXPECT_EQ(image.copy(TMainFormProbe::ToQRect(button->BoundsRect())), alone)
            << button->Name();
    }

    // Shrinking back restores the layout.
    Window()->resize(643, 553);
    QApplication::processEvents();
    EXPECT_EQ(form->StartBtn->BoundsRect(), (TRect{566, 503, 641, 528}));
    EXPECT_EQ(form->LifeGrid->BoundsRect(), (TRect{2, 2, 453, 495}));
}

// What falls apart at a size: a control over one of its siblings, or sticking out of the part
// of its parent that holds it.
std::vector<std::string> Overlaps(const TControl& parent) {
    std::vector<std::string> faults;
    const TRect room = parent.ClientRect();
    const auto& children = parent.Controls();
    for (size_t i = 0; i < children.size(); ++i) {
        const TControl& child = *children[i];
        // Skipping a hidden control also skips everything inside it, as the recursion comes later
        // in the loop.
        if (!child.Visible()) continue;
        const TRect r = child.BoundsRect();
        if (r.Left < room.Left || r.Top < room.Top || r.Right > room.Right ||
            r.Bottom > room.Bottom)
            faults.push_back(child.Name() + " sticks out of " + parent.Name());
        // Starting at i + 1 reports a pair once and never compares a control with itself.
        for (size_t j = i + 1; j < children.size(); ++j) {
            const TControl& other = *children[j];
            const TRect o = other.BoundsRect();
            // The comparisons are strict, so controls that merely touch pass: with one ending at
            // 760 and the next starting at 760, 760 < 760 is false.
            if (other.Visible() && r.Left < o.Right && o.Left < r.Right && r.Top < o.Bottom &&
                o.Top < r.Bottom)
                faults.push_back(child.Name() + " overlaps " + other.Name());
        }
        // Bounds are relative to the parent, so only siblings are compared and each level is
        // checked by its own call.
        const auto inner = Overlaps(child);
        faults.insert(faults.end(), inner.begin(), inner.end());
    }
    return faults;
}

// An empty list gives an empty string, so comparing with "" makes a failure print the faults
// themselves.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "; ";
    return text;
}

TEST_F(MainWindow, CannotBeMadeSmallerThanTheLeastSizeAtWhichNoControlsOverlap) {
    const QSize least(262, 266);
    Window()->resize(200, 150);
    QApplication::processEvents();
    EXPECT_EQ(Window()->size(), least);
    EXPECT_EQ(Joined(Overlaps(*form)), "");

    // Each pixel less would let something overlap, so the limit is the least it can be.
    // (Qt's offscreen platform says it cannot pass a new limit on to a shown window.)
    const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    // The handler is global to the process, so it is silenced just for the two calls below and
    // then put back.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // With the limits still in force, the smaller sizes below would be raised to 262 x 266 again
    // and show no overlap.
    form->SetMinClientWidth(0);
    form->SetMinClientHeight(0);
    qInstallMessageHandler(previous);
    // Width and height shrink one at a time, 261 x 266 and 262 x 265, so each limit is shown to be
    // tight on its own.
    for (const QSize smaller : {least - QSize(1, 0), least - QSize(0, 1)}) {
        SCOPED_TRACE(std::to_string(smaller.width()) + " x " + std::to_string(smaller.height()));
        Window()->resize(smaller);
        QApplication::processEvents();
        EXPECT_NE(Joined(Overlaps(*form)), "");
    }
    for (const QSize larger : {QSize(643, 553), QSize(1200, 900)}) {
        Window()->resize(larger);
        QApplication::processEvents();
        EXPECT_EQ(Joined(Overlaps(*form)), "");
    }
}

// Each caption must be drawable in the window's font and fit inside its control.
TEST_F(MainWindow, EveryCaptionHasItsGlyphsAndFitsItsControl) {
    struct TText {
        const TControl* control;
        std::string text;
        int room;  // pixels the text may take
    };
    const int buttonMargin = 8;
    // Captions in group boxes and buttons get less than the control's width. The status bar is
    // tested with 2147483647, the largest 32-bit signed integer, against a fixed 300 pixels.
    const std::vector<TText> texts = {
        {form->Label1, form->Label1->Caption(), form->Label1->Width()},
        {form->Label2, form->Label2->Caption(), form->Label2->Width()},
        {form->Label3, form->Label3->Caption(), form->Label3->Width()},
        {form->Label4, form->Label4->Caption(), form->Label4->Width()},
        {form->Label5, form->Label5->Caption(), form->Label5->Width()},
        {form->GroupBox1, form->GroupBox1->Caption(), form->GroupBox1->Width() - 16},
        {form->GroupBox2, form->GroupBox2->Caption(), form->GroupBox2->Width() - 16},
        {form->ClearBtn, form->ClearBtn->Caption(), form->ClearBtn->Width() - buttonMargin},
        {form->NextBtn, form->NextBtn->Caption(), form->NextBtn->Width() - buttonMargin},
        {form->StartBtn, form->StartBtn->Caption(), form->StartBtn->Width() - buttonMargin},
        {form->StatusBar, "Популяция: 2147483647", 300},
    };
    for (const TText& t : texts) {
        SCOPED_TRACE(t.control->Name() + ": " + t.text);
        const QFont font = Native(t.control)->font();
        const QFontMetrics metrics(font);
        const QString text = QString::fromStdString(t.text);
        // toUcs4 yields whole code points, so a character outside the 16-bit range is looked up
        // once and not as two surrogates.
        for (const char32_t c : text.toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(c))
                << "no glyph U+" << std::hex << static_cast<unsigned>(c) << " in "
                << QFontInfo(font).family().toStdString();
        EXPECT_LE(metrics.horizontalAdvance(text), t.room)
            << "in " << QFontInfo(font).family().toStdString();
        EXPECT_LE(metrics.height(), Native(t.control)->height());
    }
    // The edits' digits and every colour name have real glyphs too.
    auto hasGlyphs = [](const TControl* control, const std::string& text) {
        const QFontMetrics metrics(Native(control)->font());
        for (const char32_t c : QString::fromStdString(text).toUcs4())
            if (!metrics.inFontUcs4(c)) return false;
        return true;
    };
    EXPECT_TRUE(hasGlyphs(form->WSizeEdit, "+-0123456789"));
    EXPECT_TRUE(hasGlyphs(form->HSizeEdit, "+-0123456789"));
    for (int i = 0; i < form->CellColorBox->ItemCount(); ++i)
        EXPECT_TRUE(hasGlyphs(form->CellColorBox, form->CellColorBox->ItemText(i)))
            << form->CellColorBox->ItemText(i);
    // Labels end before the control beside them, and inside their group's frame.
    EXPECT_LT(form->Label1->BoundsRect().Right, form->WSizeEdit->Left());
    // Strictly less leaves a gap of at least one pixel between the label and its edit.
    EXPECT_LT(form->Label2->BoundsRect().Right, form->HSizeEdit->Left());
    EXPECT_LT(form->Label3->BoundsRect().Right, form->CellColorBox->Left());
    EXPECT_LT(form->Label4->BoundsRect().Right, form->Label5->Left());
    EXPECT_LE(form->Label5->BoundsRect().Right, form->GroupBox2->Width() - 2);
}

TEST_F(MainWindow, WindowFontIsTheSmallSansOfTheLayout) {
    const QFont font = Native(form->Label1)->font();
    // pixelSize returns -1 for a font sized in points, so the font has to be set in pixels.
    EXPECT_EQ(font.pixelSize(), 11);
    // QFontInfo names the font actually matched, while QFont would only repeat the family asked
    // for.
    const QString family = QFontInfo(font).family();
    EXPECT_TRUE(family == "Tahoma" || family == "Liberation Sans") << family.toStdString();
}

}  // namespace
