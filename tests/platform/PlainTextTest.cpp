#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "../support/UnwrittenFifo.h"
#include "BitBtn.h"
#include "Form.h"
#include "GroupBox.h"
#include "Label.h"
#include "Notice.h"
#include "QtBridge.h"
#include "ShownHost.h"
#include "StatusBar.h"

namespace {

// Every text a control shows reaches Qt as plain text: a caption, a status line or a note that
// quotes text from outside (a pasted rule, a dropped file's name) shows its tags and entities
// as they are, and an <img> in it loads nothing.

// The span of columns in which the picture differs from the one of the same control without
// text, inside a margin that leaves the control's frame out.
int InkSpan(const QImage& with, const QImage& without, int margin) {
    int first = with.width(), last = -1;
    for (int y = margin; y < with.height() - margin; ++y)
        for (int x = margin; x < with.width() - margin; ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last < first ? 0 : last - first + 1;
}

QImage Grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

std::string AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).toStdString() : std::string();
}

struct TextCase {
    const char* name;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class PlainText : public ::testing::TestWithParam<TextCase> {
protected:
    void SetUp() override {
        host = MakeHost(400, 160);
        ASSERT_NO_FATAL_FAILURE(ShowHost(*host));
    }
    // The text this case shows: the pipe's name stands for FIFO.
    std::string Text() const {
        std::string text = GetParam().text;
        if (const size_t at = text.find("FIFO"); at != std::string::npos)
            text.replace(at, 4, fifo.Path());
        return text;
    }
    // Shows the text through set on the control's widget and checks what its pixels and its
    // accessible name say: every character of it drawn, and the name the same text.
    void ExpectDrawnAsItIs(QWidget* widget, const std::function<void(const std::string&)>& set,
                           int margin) {
        const std::string text = Text();
        set("");
        QApplication::processEvents();
        const QImage empty = Grab(widget);
        QElapsedTimer took;
        took.start();
        set(text);
        QApplication::processEvents();
        const QImage shown = Grab(widget);
        EXPECT_LT(took.elapsed(), 1500) << "the control waited on what its text names";
        const int advance =
            QFontMetrics(widget->font()).horizontalAdvance(QString::fromStdString(text));
        EXPECT_GE(InkSpan(shown, empty, margin), advance * 7 / 10)
            << "not all of «" << text << "» is drawn (" << advance << " px as plain text)";
        EXPECT_EQ(AccessibleName(widget), text);
    }

    TUnwrittenFifo fifo;
    TOwned<TPanel> host;
};

TEST_P(PlainText, ALabelDrawsItsCaptionAsItIs) {
    auto* label = new TLabel(host.get());
    label->SetParent(host.get());
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 380, 20);
    ExpectDrawnAsItIs(
        NativeWidget(*label), [&](const std::string& t) { label->SetCaption(t); }, 0);
}

TEST_P(PlainText, AStatusBarDrawsItsSimpleTextAsItIs) {
    auto* bar = new TStatusBar(host.get());
    bar->SetParent(host.get());
    bar->SetSimplePanel(true);
    bar->SetBounds(0, 120, 400, 19);
    ExpectDrawnAsItIs(
        NativeWidget(*bar), [&](const std::string& t) { bar->SetSimpleText(t); }, 2);
}

TEST_P(PlainText, AGroupBoxDrawsItsCaptionAsItIs) {
    auto* box = new TGroupBox(host.get());
    box->SetParent(host.get());
    box->SetBounds(10, 40, 380, 60);
    ExpectDrawnAsItIs(
        NativeWidget(*box), [&](const std::string& t) { box->SetCaption(t); }, 0);
}

// A button's caption marks its access key with '&', as every caption of a button does; its
// markup is shown as it is.
TEST_P(PlainText, AButtonDrawsItsCaptionsMarkupAsItIs) {
    if (Text().find('&') != std::string::npos) GTEST_SKIP() << "'&' marks an access key";
    auto* button = new TBitBtn(host.get());
    button->SetParent(host.get());
    button->SetBounds(10, 40, 380, 30);
    ExpectDrawnAsItIs(
        NativeWidget(*button), [&](const std::string& t) { button->SetCaption(t); }, 4);
}

TEST_P(PlainText, AWindowCaptionIsItsTitleAsItIs) {
    TOwned<TForm> form = MakeOwned<TForm>(nullptr);
    form->SetCaption(Text());
    EXPECT_EQ(NativeWidget(*form)->windowTitle().toStdString(), Text());
}

TEST_P(PlainText, ANoticeShowsItsTextAsItIsAndDescribesTheControlWithIt) {
    auto* label = new TLabel(host.get());
    label->SetParent(host.get());
    label->SetBounds(10, 10, 100, 20);
    QElapsedTimer took;
    took.start();
    label->ShowNotice(Text());
    QApplication::processEvents();
    EXPECT_LT(took.elapsed(), 1500) << "the note waited on what its text names";
    TNotice* notice = TNotice::Visible();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->textFormat(), Qt::PlainText);
    EXPECT_EQ(notice->text().toStdString(), Text());
    // Its frame and fill, with every character of the text inside them.
    const QImage shown = Grab(notice);
    QImage empty(shown.size(), QImage::Format_RGB32);
    notice->setText(QString());
    notice->render(&empty);
    const int advance =
        QFontMetrics(notice->font()).horizontalAdvance(QString::fromStdString(Text()));
    EXPECT_GE(InkSpan(shown, empty.convertToFormat(QImage::Format_RGB32), 2), advance * 7 / 10);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(NativeWidget(*label));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Description).toStdString(), Text());
    delete notice;
}

const TextCase kTexts[] = {
    {"BoldTags", "<b>BOLD</b> x"},
    {"Entity", "&lt; and &#47;"},
    {"ImageOfAPipe", "rule = <img src=FIFO>"},
    {"ImageOfZeroes", "<img src=/dev/zero>"},
    {"HugeImage", "<img width=99999 height=99999 src=a>"},
    {"WholeDocument", "<html><body><h1>big</h1><table><tr><td>cell</td></tr></table>"},
};

INSTANTIATE_TEST_SUITE_P(Texts, PlainText, ::testing::ValuesIn(kTexts),
                         [](const auto& param) { return std::string(param.param.name); });

// A note goes as the user goes on: at the next key, or a click anywhere, and after a few
// seconds by itself; a new note takes the place of the one before.
TEST(Notice, GoesAtTheNextKeyOrClickAndANewOneTakesThePlaceOfTheOld) {
    TOwned<TPanel> host = MakeHost(200, 100);
    ASSERT_NO_FATAL_FAILURE(ShowActiveHost(*host));
    QWidget* window = NativeWidget(*host);

    host->ShowNotice("first");
    TNotice* first = TNotice::Visible();
    ASSERT_NE(first, nullptr);
    host->ShowNotice("second");
    ASSERT_NE(TNotice::Visible(), nullptr);
    EXPECT_EQ(TNotice::Visible()->text(), "second");
    EXPECT_FALSE(first->isVisible());

    QTest::keyClick(window, Qt::Key_Shift);
    EXPECT_NE(TNotice::Visible(), nullptr) << "a modifier alone is no next step";
    QTest::keyClick(window, Qt::Key_A);
    EXPECT_EQ(TNotice::Visible(), nullptr);

    host->ShowNotice("third");
    ASSERT_NE(TNotice::Visible(), nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(TNotice::Visible(), nullptr);
}

// A note is part of the window: a long one wraps inside it, one about the bottom of the window
// goes above the part it is about, and a click on it reaches the control below.
TEST(Notice, StaysInsideTheWindowAndLetsClicksThrough) {
    TOwned<TPanel> host = MakeHost(200, 100);
    auto* button = new TBitBtn(host.get());
    button->SetParent(host.get());
    button->SetBounds(0, 0, 200, 70);
    int clicks = 0;
    button->SetOnClick([&](TObject*) { ++clicks; });
    auto* label = new TLabel(host.get());
    label->SetParent(host.get());
    label->SetAutoSize(false);
    label->SetBounds(150, 80, 40, 16);
    ASSERT_NO_FATAL_FAILURE(ShowActiveHost(*host));

    label->ShowNotice(
        "образец (строк: 9, столбцов: 36) не помещается от этой клетки: в поле не "
        "больше 50 строк и 100 столбцов");
    TNotice* notice = TNotice::Visible();
    ASSERT_NE(notice, nullptr);
    const QRect window = NativeWidget(*host)->rect();
    EXPECT_TRUE(window.contains(notice->geometry())) << "outside the window";
    EXPECT_LE(notice->geometry().bottom(), 80) << "over the part it is about";
    EXPECT_GT(notice->height(), QFontMetrics(notice->font()).height() * 2) << "not wrapped";

    QTest::mouseClick(NativeWidget(*host)->childAt(notice->geometry().center()), Qt::LeftButton, {},
                      QPoint(2, 2));
    EXPECT_EQ(NativeWidget(*host)->childAt(notice->geometry().center()), NativeWidget(*button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TNotice::Visible(), nullptr);
}

}  // namespace
