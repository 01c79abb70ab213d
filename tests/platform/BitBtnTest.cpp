#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <sstream>
#include <string>

#include "BitBtn.h"
#include "QtBridge.h"
#include "ShownHost.h"

namespace {

// Two buttons side by side in a shown window; the second is never touched and shows how a
// button looks at rest.
class BitBtnTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = MakeHost(220, 60);
        button = MakeButton(10, "Старт");
        resting = MakeButton(110, "Старт");
        button->SetOnClick([this](TObject* sender) {
            EXPECT_EQ(sender, button);
            ++clicks;
        });
        QWidget* window = NativeWidget(*host);
        QCursor::setPos(window->screen()->geometry().bottomRight());
        window->move(40, 40);
        ASSERT_NO_FATAL_FAILURE(ShowActiveHost(*host));
    }

    TBitBtn* MakeButton(int left, const std::string& caption) {
        auto* made = new TBitBtn(host.get());
        made->SetParent(host.get());
        made->SetBounds(left, 10, 75, 25);
        made->SetCaption(caption);
        return made;
    }

    static QWidget* Native(const TBitBtn* b) { return NativeWidget(*b); }
    static QImage Grab(const TBitBtn* b) {
        return Native(b)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The darkest grey of the caption, found in the button's middle.
    static int DarkestInk(const QImage& image) {
        int darkest = 255;
        for (int y = 6; y < image.height() - 6; ++y)
            for (int x = 10; x < image.width() - 10; ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        return darkest;
    }

    TOwned<TPanel> host;
    TBitBtn* button = nullptr;
    TBitBtn* resting = nullptr;
    int clicks = 0;
};

// What the button shows is its caption: another caption looks different, and the first one
// again looks as before.
TEST_F(BitBtnTest, ShowsTheCaptionItHolds) {
    const QImage start = Grab(button);
    button->SetCaption("Стоп");
    const QImage stop = Grab(button);
    EXPECT_NE(stop, start);
    EXPECT_LT(DarkestInk(stop), 80) << "the caption is drawn in dark ink";
    button->SetCaption("Старт");
    EXPECT_EQ(Grab(button), start);
}

enum class Press { Mouse, Space, Enter, Return };

void PrintTo(Press how, std::ostream* out) {
    const char* names[] = {"Mouse", "Space", "Enter", "Return"};
    *out << names[static_cast<int>(how)];
}

class BitBtnPress : public BitBtnTest, public ::testing::WithParamInterface<Press> {
protected:
    void Do(Press how) {
        QWidget* widget = Native(button);
        switch (how) {
            case Press::Mouse:
                QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
                break;
            case Press::Space:
                QTest::keyClick(widget, Qt::Key_Space);
                break;
            case Press::Enter:
                QTest::keyClick(widget, Qt::Key_Enter);
                break;
            case Press::Return:
                QTest::keyClick(widget, Qt::Key_Return);
                break;
        }
    }
};

TEST_P(BitBtnPress, ClicksAnEnabledButtonOnceAndADisabledOneNever) {
    button->SetFocus();
    Do(GetParam());
    EXPECT_EQ(clicks, 1) << "enabled";

    button->SetEnabled(false);
    Do(GetParam());
    EXPECT_EQ(clicks, 1) << "disabled";

    button->SetEnabled(true);
    button->SetFocus();
    Do(GetParam());
    EXPECT_EQ(clicks, 2) << "enabled again";
}

INSTANTIATE_TEST_SUITE_P(BitBtn, BitBtnPress,
                         ::testing::Values(Press::Mouse, Press::Space, Press::Enter, Press::Return),
                         [](const ::testing::TestParamInfo<Press>& param) {
                             std::ostringstream name;
                             PrintTo(param.param, &name);
                             return name.str();
                         });

// However the click comes, OnBeforeClick comes just before it, and not without it.
TEST_P(BitBtnPress, BeforeClickComesJustBeforeEveryClick) {
    std::string heard;
    button->SetOnBeforeClick([&](TObject* sender) {
        EXPECT_EQ(sender, button);
        heard += "before ";
    });
    button->SetOnClick([&](TObject*) { heard += "click "; });
    button->SetFocus();
    Do(GetParam());
    Do(GetParam());
    EXPECT_EQ(heard, "before click before click ");
    button->SetEnabled(false);
    Do(GetParam());
    EXPECT_EQ(heard, "before click before click ") << "disabled";
}

TEST_F(BitBtnTest, AnAcceleratorClicksWithBeforeClickFirst) {
    std::string heard;
    button->SetCaption("&Go");
    button->SetOnBeforeClick([&](TObject*) { heard += "before "; });
    button->SetOnClick([&](TObject*) { heard += "click "; });
    resting->SetFocus();
    QTest::keyClick(Native(resting), Qt::Key_G, Qt::AltModifier);
    // The accelerator shows the press for a moment before the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !heard.empty(); }, 2000));
    EXPECT_EQ(heard, "before click ");
}

// The mouse clicks a button as it is released over it: the press alone does not, and a
// pointer dragged off first takes the click back, unless it comes back before the release.
TEST_F(BitBtnTest, TheMouseClicksOnlyWhenReleasedOverTheButton) {
    QWidget* widget = Native(button);
    const QPoint inside = widget->rect().center();
    const QPoint outside = inside + QPoint(widget->width(), 0);
    QTest::mousePress(widget, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks, 0) << "pressed";
    QTest::mouseMove(widget, outside);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, outside);
    EXPECT_EQ(clicks, 0) << "dragged off, then released";

    QTest::mousePress(widget, Qt::LeftButton, {}, inside);
    QTest::mouseMove(widget, outside);
    QTest::mouseMove(widget, inside);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicks, 1) << "dragged off and back, then released";
}

TEST_F(BitBtnTest, ADisabledButtonIsGreyedOut) {
    const int enabledInk = DarkestInk(Grab(button));
    button->SetEnabled(false);
    const int disabledInk = DarkestInk(Grab(button));
    EXPECT_LT(enabledInk, 80);
    EXPECT_GT(disabledInk, 100) << "the caption of a disabled button is grey, not black";
}

// The face, away from the caption and the border: where the hover shade shows.
QRgb Face(const QImage& image) {
    return image.pixel(5, image.height() / 2);
}

TEST_F(BitBtnTest, IsDrawnHoveredOnlyWhileThePointerIsOverIt) {
    const QRgb atRest = Face(Grab(resting));
    ASSERT_EQ(Face(Grab(button)), atRest);

    QWidget* widget = Native(button);
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
    QApplication::processEvents();
    ASSERT_TRUE(widget->underMouse());
    ASSERT_NE(Face(Grab(button)), atRest) << "the style shades a hovered button";

    // The window moves away under the pointer, which stays put: Qt sees no pointer event and
    // still counts the button as under the mouse, but the pointer is elsewhere now.
    QWidget* window = NativeWidget(*host);
    window->move(window->pos() + QPoint(0, 200));
    QApplication::processEvents();
    EXPECT_EQ(Face(Grab(button)), atRest);
    EXPECT_EQ(Face(OnScreen(Native(button))), atRest) << "the window shows it at rest too";
}

}  // namespace
