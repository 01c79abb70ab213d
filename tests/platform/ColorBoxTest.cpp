#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QTest>

#include "ColorBox.h"
#include "Colors.h"
#include "Panel.h"
#include "QtBridge.h"

namespace {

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
    ASSERT_EQ(box.ItemCount(), 50);
    for (int i = 0; i < box.ItemCount(); ++i) {
        EXPECT_EQ(box.ItemText(i), expected[i]);
        EXPECT_EQ(ColorToIdent(box.ItemColor(i)), expected[i]) << "entry and colour agree";
    }
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(box.Selected(), clBlack);
}

struct TRgbCase {
    TColor colour;
    std::uint32_t rgb;
};

void PrintTo(const TRgbCase& c, std::ostream* out) {
    *out << ColorToIdent(c.colour);
}

class StandardColour : public ::testing::TestWithParam<TRgbCase> {};

TEST_P(StandardColour, HasItsFixedValue) {
    EXPECT_EQ(ColorToRGB(GetParam().colour), GetParam().rgb) << ColorToIdent(GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StandardColour,
    ::testing::Values(TRgbCase{clBlack, 0x000000}, TRgbCase{clMaroon, 0x800000},
                      TRgbCase{clOlive, 0x808000}, TRgbCase{clNavy, 0x000080},
                      TRgbCase{clSilver, 0xC0C0C0}, TRgbCase{clFuchsia, 0xFF00FF},
                      TRgbCase{clMoneyGreen, 0xC0DCC0}, TRgbCase{clSkyBlue, 0xA6CAF0},
                      TRgbCase{clCream, 0xFFFBF0}, TRgbCase{clMedGray, 0xA0A0A4}),
    [](const ::testing::TestParamInfo<TRgbCase>& param) {
        return std::string(ColorToIdent(param.param.colour));
    });

TEST(SystemColours, FollowThePaletteAtTheTimeTheyAreResolved) {
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Highlight, QColor(0x65, 0x43, 0x21));
    QApplication::setPalette(palette);
    EXPECT_EQ(ColorToRGB(clWindow), 0x123456u);
    EXPECT_EQ(ColorToRGB(clHighlight), 0x654321u);
    QApplication::setPalette(saved);
    EXPECT_EQ(ColorToRGB(clWindow), saved.color(QPalette::Base).rgb() & 0xFFFFFF);
}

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
