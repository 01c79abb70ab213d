/*
 * Checks what assistive technology is told about the main window's controls, by asking Qt for the
 * accessible interface of each control's native widget. One test compares names and roles in the
 * freshly loaded window; the other reads values and ranges, then types and presses keys to see the
 * values follow.
 */
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTest>

#include "MainWindowFixture.h"

namespace {

// Qt keeps the interface and owns it, so callers must not delete it.
QAccessibleInterface* Accessible(const TControl* control) {
    return QAccessible::queryAccessibleInterface(TMainFormProbe::NativeWidget(*control));
}

TEST_F(MainWindow, EveryControlHasARussianAccessibleName) {
    struct TNamed {
        const TControl* control;
        const char* name;
        QAccessible::Role role;
    };
    // The names are compared as UTF-8. The status bar's name is its current text, so its row
    // relies on a window whose population is still 0.
    const std::vector<TNamed> named = {
        {form->WSizeEdit, "По горизонтали:", QAccessible::SpinBox},
        {form->HSizeEdit, "По вертикали:", QAccessible::SpinBox},
        {form->CellColorBox, "Цвет:", QAccessible::ComboBox},
        {form->TrackBar1, "Скорость популяции", QAccessible::Slider},
        {form->LifeGrid, "Игровое поле", QAccessible::Table},
        {form->StartBtn, "Старт", QAccessible::Button},
        {form->ClearBtn, "Очистить", QAccessible::Button},
        {form->NextBtn, "Следующий шаг", QAccessible::Button},
        {form->GroupBox1, "Размеры игрового поля", QAccessible::Grouping},
        {form->GroupBox2, "Скорость популяции", QAccessible::Grouping},
        {form->Label4, "быстро", QAccessible::StaticText},
        {form->StatusBar, "Популяция: 0", QAccessible::StatusBar},
    };
    for (const TNamed& n : named) {
        SCOPED_TRACE(n.control->Name());
        QAccessibleInterface* accessible = Accessible(n.control);
        // A missing interface ends the test here, as the next lines dereference it; a wrong name
        // or role lets the remaining controls be checked.
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), n.name);
        EXPECT_EQ(accessible->role(), n.role);
    }
}

TEST_F(MainWindow, EditsTrackBarAndColourBoxReportTheirValues) {
    QAccessibleValueInterface* rows = Accessible(form->WSizeEdit)->valueInterface();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->currentValue().toInt(), 10);
    EXPECT_EQ(rows->minimumValue().toInt(), 5);
    EXPECT_EQ(rows->maximumValue().toInt(), 50);
    EXPECT_EQ(Accessible(form->HSizeEdit)->valueInterface()->maximumValue().toInt(), 100);

    QAccessibleValueInterface* speed = Accessible(form->TrackBar1)->valueInterface();
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->currentValue().toInt(), 500);
    EXPECT_EQ(speed->minimumValue().toInt(), 10);

    EXPECT_EQ(Accessible(form->CellColorBox)->text(QAccessible::Value).toStdString(), "clBlack");

    // Values follow what the user does.
    QWidget* edit = Native(form->WSizeEdit);
    edit->setFocus();
    // Selecting the whole text first makes the typed 20 replace the starting 10 instead of joining
    // it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "20");
    // Read through the interface fetched before the typing and with no Enter pressed, so the value
    // has to follow the keys themselves.
    EXPECT_EQ(rows->currentValue().toInt(), 20);
    EXPECT_EQ(Accessible(form->WSizeEdit)->text(QAccessible::Value).toStdString(), "20");
    QWidget* colours = Native(form->CellColorBox);
    colours->setFocus();
    // One press moves the choice one entry on, from clBlack to clMaroon.
    QTest::keyClick(colours, Qt::Key_Down);
    EXPECT_EQ(Accessible(form->CellColorBox)->text(QAccessible::Value).toStdString(), "clMaroon");
}

}  // namespace
