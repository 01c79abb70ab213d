#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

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
