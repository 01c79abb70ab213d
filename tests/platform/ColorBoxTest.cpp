/*
 * Checks a colour box from its list of entries to the pixels it paints: names and colours, choice
 * by keyboard, where the list opens, swatches and a shortened caption. Most tests put the box in a
 * shown window, drive the native combo box with simulated input, and read the result either from
 * the box or from a grabbed image. System colours are looked up in the application palette, which
 * is shared by the whole process, so a test that changes it puts the saved one back before it
 * ends.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTest>
#include <algorithm>
#include <set>
#include <vector>

#include "ColorBox.h"
#include "Colors.h"
#include "Panel.h"
#include "QtBridge.h"

namespace {

// Position matters as much as content: entry i must have the i-th name, and its colour must turn
// back into that same name. The first twenty are fixed colours, the other thirty system colours.
TEST(ColorBox, ListsTheFiftyColoursInTheirOrderWithBlackSelected) {
    TOwned<TColorBox> boxOwned = MakeOwned<TColorBox>(nullptr);
    TColorBox& box = *boxOwned;
    const std::vector<std::string> expected = {"clBlack",
                                               "clMaroon",
                                               "clGreen",
                                               "clOlive",
                                               "clNavy",
                                               "clPurple",
                                               "clTeal",
                                               "clGray",
                                               "clSilver",
                                               "clRed",
                                               "clLime",
                                               "clYellow",
                                               "clBlue",
                                               "clFuchsia",
                                               "clAqua",
                                               "clWhite",
                                               "clMoneyGreen",
                                               "clSkyBlue",
                                               "clCream",
                                               "clMedGray",
                                               "clActiveBorder",
                                               "clActiveCaption",
                                               "clAppWorkSpace",
                                               "clBackground",
                                               "clBtnFace",
                                               "clBtnHighlight",
                                               "clBtnShadow",
                                               "clBtnText",
                                               "clCaptionText",
                                               "clGradientActiveCaption",
                                               "clGradientInactiveCaption",
                                               "clGrayText",
                                               "clHighlight",
                                               "clHighlightText",
                                               "clHotLight",
                                               "clInactiveBorder",
                                               "clInactiveCaption",
                                               "clInactiveCaptionText",
                                               "clInfoBk",
                                               "clInfoText",
                                               "clMenu",
                                               "clMenuBar",
                                               "clMenuHighlight",
                                               "clMenuText",
                                               "clScrollBar",
                                               "cl3DDkShadow",
                                               "cl3DLight",
                                               "clWindow",
                                               "clWindowFrame",
                                               "clWindowText"};
    // Asserted, not just expected, because the loop below indexes the expected names by the box's
    // own count and would run past their end if the box held more.
    ASSERT_EQ(box.ItemCount(), 50);
    for (int i = 0; i < box.ItemCount(); ++i) {
        EXPECT_EQ(box.ItemText(i), expected[i]);
        EXPECT_EQ(ColorToIdent(box.ItemColor(i)), expected[i]) << "entry and colour agree";
    }
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(box.Selected(), clBlack);
}

// The same constants are resolved before and after the palette is put back, so a value remembered
// from the first lookup would fail the last check.
TEST(SystemColours, FollowThePaletteAtTheTimeTheyAreResolved) {
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Highlight, QColor(0x65, 0x43, 0x21));
    QApplication::setPalette(palette);
    // Resolved colours are 0xRRGGBB: red 0x12, green 0x34 and blue 0x56 give 0x123456.
    EXPECT_EQ(ColorToRGB(clWindow), 0x123456u);
    EXPECT_EQ(ColorToRGB(clHighlight), 0x654321u);
    QApplication::setPalette(saved);
    // QColor::rgb() carries alpha in its top byte; the mask leaves the three colour bytes to
    // compare.
    EXPECT_EQ(ColorToRGB(clWindow), saved.color(QPalette::Base).rgb() & 0xFFFFFF);
}

// A new box has clBlack at index 0 selected, so one Down lands on clMaroon at index 1. A change
// made by the user reaches the handler once; the count staying at 1 afterwards shows that a change
// from code does not.
TEST(ColorBox, PicksAColourWithTheKeyboardAndReportsTheChange) {
    TOwned<TPanel> hostOwned = MakeOwned<TPanel>(nullptr);
    TPanel& host = *hostOwned;
    host.SetBounds(0, 0, 200, 60);
    auto* box = new TColorBox(&host);
    box->SetParent(&host);
    int changes = 0;
    box->SetOnChange([&](TObject* sender) {
        EXPECT_EQ(sender, box);
        ++changes;
    });
    NativeWidget(host)->show();
    // Key events need a window that is really up, so the test stops here if it is not exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(host)));
    QWidget* combo = NativeWidget(*box);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(box->Selected(), clMaroon);
    EXPECT_EQ(changes, 1);
    box->SetSelected(clWindow);  // set by the program: no change reported
    EXPECT_EQ(box->ItemText(box->ItemIndex()), "clWindow");
    EXPECT_EQ(changes, 1);
}

// Looks for pure red in the left third of the box, the first 32 of its 96 columns at one image
// pixel per unit. Text smoothing gives mixed colours, so exact matches come from the filled
// swatch, and asking for more than 40 of them rules out a few stray pixels.
TEST(ColorBox, ClosedBoxShowsTheSwatchOfTheSelectedColour) {
    TOwned<TPanel> hostOwned = MakeOwned<TPanel>(nullptr);
    TPanel& host = *hostOwned;
    host.SetBounds(0, 0, 200, 60);
    auto* box = new TColorBox(&host);
    box->SetBounds(10, 10, 96, 22);
    box->SetParent(&host);
    box->SetSelected(clRed);
    NativeWidget(host)->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(host)));
    const QImage image = NativeWidget(*box)->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() / 3; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFF0000) ++red;
    EXPECT_GT(red, 40);
}

}  // namespace

namespace {

// A 96 x 22 colour box near the top of a window, as in the main window.
struct TShownBox {
    // The host and the box exist before this body runs, made by the member initialisers in
    // declaration order: the owner, the reference to it, then the box that takes the host's
    // address. Tests receive the window already exposed.
    TShownBox() {
        host.SetBounds(0, 0, 300, 400);
        box->SetBounds(62, 77, 96, 22);
        box->SetParent(&host);
        NativeWidget(host)->move(100, 100);
        NativeWidget(host)->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(host)));
    }
    // The cast is unchecked: it holds only while the native widget of a colour box is a QComboBox.
    QComboBox* Combo() const { return static_cast<QComboBox*>(NativeWidget(*box)); }
    TOwned<TPanel> hostOwned = MakeOwned<TPanel>(nullptr);
    TPanel& host = *hostOwned;
    TColorBox* box = new TColorBox(&host);
};

// The click at (48, 11) is the middle of the 96 x 22 box. The popup is the window around the
// combo's view, so its geometry is in screen coordinates and the box has to be mapped to the
// screen before they are compared.
TEST(ColorBox, ListOpensUnderTheBoxWithEightRowsAndAScrollBar) {
    TShownBox shown;
    QComboBox* combo = shown.Combo();
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(48, 11));
    QWidget* popup = combo->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    const QRect boxOnScreen(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    const QRect list = popup->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 for the row just below
    // it; the tolerance of 2 leaves room for a frame.
    EXPECT_NEAR(list.top(), boxOnScreen.bottom() + 1, 2) << "the list drops from the box";
    EXPECT_NEAR(list.left(), boxOnScreen.left(), 2);
    const int rowHeight = combo->view()->visualRect(combo->model()->index(0, 0)).height();
    EXPECT_EQ(rowHeight, 16);
    // Whole rows are counted: with 16 pixel rows, a viewport from 128 to 143 high passes.
    EXPECT_EQ(combo->view()->viewport()->height() / rowHeight, 8);
    EXPECT_TRUE(combo->view()->verticalScrollBar()->isVisible());

    // The keyboard works in the open list: two rows down and Enter picks clGreen.
    int changes = 0;
    // Attached once the list is open, so it counts only what follows. Moving through the entries
    // reports nothing; the single change comes with Enter.
    shown.box->SetOnChange([&](TObject*) { ++changes; });
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(shown.box->Selected(), clGreen);
    EXPECT_EQ(changes, 1);
}

// Every entry of the open list shows its colour as the layer resolves it when painting, the
// system colours through the palette in force; the twenty fixed colours are twenty different
// ones.
TEST(ColorBox, EachEntrysSwatchShowsItsColour) {
    TShownBox shown;
    // A palette set after the box was made: its swatches follow it.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(palette);
    QComboBox* combo = shown.Combo();
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(48, 11));
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // A set keeps one copy of equal colours, so its final size tells whether two fixed entries
    // share a colour.
    std::set<std::uint32_t> fixed;
    for (int i = 0; i < shown.box->ItemCount(); ++i) {
        SCOPED_TRACE(shown.box->ItemText(i));
        const QModelIndex entry = combo->model()->index(i, 0);
        // Scrolling comes before both the rectangle and the grab: the rectangle is in viewport
        // coordinates, which shift with the scroll position, and the image holds only the rows in
        // view.
        list->scrollTo(entry);
        // For a row 16 high the point sampled below is 2 + (16 + 6) / 2 = 13 pixels from the row's
        // left edge.
        const QRect row = list->visualRect(entry);
        const QImage image = list->viewport()->grab().toImage();
        // The swatch's middle, inside its black frame.
        const QPoint middle(row.left() + 2 + (row.height() + 6) / 2, row.center().y());
        const TColor colour = shown.box->ItemColor(i);
        EXPECT_EQ(image.pixel(middle) & 0xFFFFFF, ColorToRGB(colour));
        // The check above compares two values that both follow the palette; the literal proves
        // that it is the new palette they follow.
        if (colour == clWindow) {
            EXPECT_EQ(image.pixel(middle) & 0xFFFFFF, 0x123456u);
        }
        // System colours have all the bits of clSystemColor set, so what passes this test is a
        // fixed colour.
        if ((colour & clSystemColor) != clSystemColor) fixed.insert(ColorToRGB(colour));
    }
    EXPECT_EQ(fixed.size(), 20u);
    // The list is closed before the palette is restored, and so before the host goes away with the
    // test.
    QTest::keyClick(list, Qt::Key_Escape);
    QApplication::setPalette(saved);
}

// The box ends 77 + 22 = 99 below the top of the host's content, so with the window 110 above the
// screen's bottom about 11 pixels are left, far less than the 128 that eight rows need.
TEST(ColorBox, ListOpensAboveTheBoxWhenThereIsNoRoomBelow) {
    TShownBox shown;
    const QRect screen = NativeWidget(shown.host)->screen()->availableGeometry();
    NativeWidget(shown.host)->move(100, screen.bottom() - 110);
    // Lets the move take effect before the click, as the side on which the list opens depends on
    // where the box is then.
    QApplication::processEvents();
    QComboBox* combo = shown.Combo();
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(48, 11));
    QWidget* popup = combo->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    const QRect boxOnScreen(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    EXPECT_NEAR(popup->geometry().bottom(), boxOnScreen.top() - 1, 2);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
}

// Reads the caption from the picture, since the shortening happens only in painting and the item's
// text stays whole. Columns with ink are grouped into runs, roughly one for each separate glyph,
// and the last three must look like dots.
TEST(ColorBox, ANameTooLongForTheClosedBoxEndsWithAnEllipsis) {
    TShownBox shown;
    shown.box->SetSelected(clWindowText);
    QComboBox* combo = shown.Combo();
    const QImage image = combo->grab().toImage();
    // The style is asked for the text field, so the arrow button is left out of the scan whatever
    // its width.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    // Text pixels are those far from the field's own colour (the focused box is highlighted).
    const QColor back = image.pixelColor(field.right(), field.top() + 1);
    // Adds up the differences in red, green and blue, at most 765. Above 150 counts as text, which
    // passes over faint smoothing at the edges and works for light text on dark as well as dark on
    // light.
    auto ink = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) +
                   std::abs(c.blue() - back.blue()) >
               150;
    };
    // Runs of columns with text pixels, left to right, each with the rows it covers.
    struct TRun {
        // Starts as an empty span: any real row is smaller than this top and larger than this
        // bottom, so the first text pixel sets both. A bottom still at -1 means a column without
        // text.
        int top = 1 << 20, bottom = -1;
    };
    std::vector<TRun> runs;
    bool inRun = false;
    // Starts the field's height plus 4 in from the left, to pass the swatch, which is not text.
    for (int x = field.left() + field.height() + 4; x <= field.right(); ++x) {
        TRun column;
        for (int y = field.top(); y <= field.bottom(); ++y)
            if (ink(x, y)) {
                column.top = std::min(column.top, y);
                column.bottom = std::max(column.bottom, y);
            }
        // A blank column ends the run, so the next column with ink starts a new one; this is what
        // separates the dots from each other.
        if (column.bottom < 0) {
            inRun = false;
            continue;
        }
        // A new run begins as a copy of its first column, so the merge below changes nothing for
        // it and widens the span only for later columns.
        if (!inRun) runs.push_back(column);
        runs.back().top = std::min(runs.back().top, column.top);
        runs.back().bottom = std::max(runs.back().bottom, column.bottom);
        inRun = true;
    }
    // The name ends in three dots on one line, not in a glyph cut off at the edge.
    ASSERT_GE(runs.size(), 4u);
    // The count asserted above also protects the arithmetic: size_t is unsigned, and with fewer
    // than four runs the subtractions here and below could wrap round to a huge index.
    for (size_t i = runs.size() - 3; i < runs.size(); ++i) {
        // A dot covers at most three rows, as bottom - top is one less than the rows covered. The
        // shared bottom row shows that the three stand on one line.
        EXPECT_LE(runs[i].bottom - runs[i].top, 2) << "run " << i << " is a dot";
        EXPECT_EQ(runs[i].bottom, runs.back().bottom);
    }
    // The run before the dots must be at least five rows tall, so a row of nothing but dots would
    // fail.
    EXPECT_GT(runs[runs.size() - 4].bottom - runs[runs.size() - 4].top, 3)
        << "letters come before the dots";
}

}  // namespace
