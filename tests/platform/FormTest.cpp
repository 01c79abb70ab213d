#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "Application.h"
#include "BitBtn.h"
#include "Form.h"
#include "QtBridge.h"

namespace {

TEST(Form, ResizingTheWindowPlacesTheControlsWithoutMovingTheWindow) {
    TOwned<TForm> formOwned = MakeOwned<TForm>(nullptr);
    TForm& form = *formOwned;
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    auto* button = new TBitBtn(&form);
    button->SetBounds(217, 167, 75, 25);
    button->SetAnchors({akRight, akBottom});
    button->SetParent(&form);
    QWidget* window = NativeWidget(form);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->move(120, 90);
    QApplication::processEvents();
    const QPoint placed = window->geometry().topLeft();

    window->resize(400, 260);
    QApplication::processEvents();
    EXPECT_EQ(form.ClientWidth(), 400);
    EXPECT_EQ(form.ClientHeight(), 260);
    EXPECT_EQ(button->BoundsRect(), (TRect{317, 227, 392, 252}));
    EXPECT_EQ(window->geometry().topLeft(), placed);
}

// Notes where the window stands when Qt first shows it, before it is mapped.
class TFirstShow : public QObject {
public:
    QPoint at{-1, -1};
    bool shown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !shown) {
            shown = true;
            at = static_cast<QWidget*>(watched)->pos();
        }
        return false;
    }
};

TEST(Form, AScreenCentredWindowIsCentredFromItsFirstFrame) {
    TOwned<TForm> form = MakeOwned<TForm>(nullptr);
    form->SetPosition(poScreenCenter);
    form->SetClientWidth(643);
    form->SetClientHeight(553);
    QWidget* window = NativeWidget(*form);
    TFirstShow first;
    window->installEventFilter(&first);
    form->Show();
    ASSERT_TRUE(first.shown);
    const QRect area = window->screen()->availableGeometry();
    const QRect placed(first.at, window->frameGeometry().size());
    EXPECT_LE(std::abs(placed.center().x() - area.center().x()), 1) << placed.x();
    EXPECT_LE(std::abs(placed.center().y() - area.center().y()), 1) << placed.y();
    window->removeEventFilter(&first);
}

TEST(Form, AWindowLargerThanTheScreenKeepsItsTitleBarOnTheScreen) {
    TOwned<TForm> form = MakeOwned<TForm>(nullptr);
    form->SetPosition(poScreenCenter);
    QWidget* window = NativeWidget(*form);
    const QRect area = window->screen()->availableGeometry();
    form->SetClientWidth(area.width() + 300);
    form->SetClientHeight(area.height() + 200);
    form->Show();
    EXPECT_EQ(window->pos(), area.topLeft());
}

TEST(Application, TitleNamesTheApplicationButLeavesCaptionsAlone) {
    TOwned<TForm> formOwned = MakeOwned<TForm>(nullptr);
    TForm& form = *formOwned;
    form.SetCaption("Окно");
    Application->SetTitle("Quellar");
    EXPECT_EQ(Application->Title(), "Quellar");
    EXPECT_EQ(QApplication::applicationName(), "Quellar");
    EXPECT_TRUE(QApplication::applicationDisplayName() == "Quellar" ||
                QApplication::applicationDisplayName().isEmpty());
    EXPECT_EQ(NativeWidget(form)->windowTitle(), "Окно");
}

}  // namespace
