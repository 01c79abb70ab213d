/*
 * Checks a form through its real Qt window: anchored controls follow a resize, shortcut keys
 * pressed in a child control reach the form's handlers, and a centred window is in place when
 * first shown. The key tests put the focus on a button and then on a spin edit, send key clicks to
 * the native widget, and read a string to which the handlers append. Windows are shown and waited
 * for before sizes or keys are tested, since focus and geometry depend on the window system. The
 * last test covers the application's title, apart from a window's caption.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "Application.h"
#include "BitBtn.h"
#include "Form.h"
#include "QtBridge.h"
#include "SpinEdit.h"

namespace {

TEST(Form, ResizingTheWindowPlacesTheControlsWithoutMovingTheWindow) {
    TOwned<TForm> formOwned = MakeOwned<TForm>(nullptr);
    TForm& form = *formOwned;
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    auto* button = new TBitBtn(&form);
    // In a 300 by 200 client area this leaves 8 px to the right (300 - 292) and 8 px below (200 -
    // 192), the gaps the anchors must keep.
    button->SetBounds(217, 167, 75, 25);
    button->SetAnchors({akRight, akBottom});
    button->SetParent(&form);
    QWidget* window = NativeWidget(form);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->move(120, 90);
    // Lets the move settle, so that a late move event is not taken for one caused by the resize.
    QApplication::processEvents();
    // Read back rather than assumed to be 120, 90: move places the outer frame, geometry leaves
    // the frame out, and a window manager may adjust the position.
    const QPoint placed = window->geometry().topLeft();

    window->resize(400, 260);
    QApplication::processEvents();
    EXPECT_EQ(form.ClientWidth(), 400);
    EXPECT_EQ(form.ClientHeight(), 260);
    // The size stays 75 by 25 and the gaps 8 px: right edge 400 - 8 = 392, bottom edge 260 - 8 =
    // 252.
    EXPECT_EQ(button->BoundsRect(), (TRect{317, 227, 392, 252}));
    EXPECT_EQ(window->geometry().topLeft(), placed);
}

// A window with a button and a text edit, for the keys the form takes from wherever the focus is.
class KeysToTheForm : public ::testing::Test {
protected:
    void SetUp() override {
        form->SetClientWidth(200);
        form->SetClientHeight(100);
        button->SetParent(form.get());
        button->SetBounds(10, 10, 75, 25);
        edit->SetParent(form.get());
        edit->SetBounds(10, 50, 52, 22);
    }
    // Kept out of SetUp so that a test can set values and handlers first. The wait is needed
    // because a widget gets keyboard focus only in an active window.
    void ShowActive() {
        QWidget* window = NativeWidget(*form);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Must be declared before the two controls, whose initializers take it as their owner.
    TOwned<TForm> form = MakeOwned<TForm>(nullptr);
    TBitBtn* button = new TBitBtn(form.get());
    TSpinEdit* edit = new TSpinEdit(form.get());
};

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, wherever the focus is in the window, except in
// a text edit, whose own text they undo and redo.
TEST_F(KeysToTheForm, HistoryKeysReachTheFormExceptFromATextEditWhichKeepsThemForItsText) {
    // Both values used, 10 and 25, lie in this range, though typing 25 passes through 2, which is
    // below the minimum.
    edit->SetMinValue(5);
    edit->SetMaxValue(50);
    edit->SetValue(10);
    std::string heard;
    form->SetOnUndo([&](TObject* sender) {
        EXPECT_EQ(sender, form.get());
        heard += "undo ";
    });
    form->SetOnRedo([&](TObject* sender) {
        EXPECT_EQ(sender, form.get());
        heard += "redo ";
    });
    ASSERT_NO_FATAL_FAILURE(ShowActive());

    struct TKeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* heard;
        const char* text;  // the edit's text after the key, when it has the focus
    };
    // The order counts for the edit, where each case starts from the text the last one left: 25,
    // undone to 10, redone to 25, undone to 10, redone to 25. The last two keys are not history
    // keys and leave 25 alone.
    const TKeyCase cases[] = {
        {Qt::Key_Z, Qt::ControlModifier, "undo ", "10"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "redo ", "25"},
        {Qt::Key_Z, Qt::ControlModifier, "undo ", "10"},
        {Qt::Key_Y, Qt::ControlModifier, "redo ", "25"},
        {Qt::Key_Z, {}, "", "25"},
        {Qt::Key_Y, Qt::AltModifier, "", "25"},
    };
    button->SetFocus();
    ASSERT_TRUE(button->Focused());
    for (const TKeyCase& c : cases) {
        const std::string name = QKeySequence(c.key | c.modifiers).toString().toStdString();
        // Cleared for each key, so a case sees only what its own key caused.
        heard.clear();
        QTest::keyClick(NativeWidget(*button), c.key, c.modifiers);
        EXPECT_EQ(heard, c.heard) << "button, " << name;
    }
    edit->SetFocus();
    // With the old text selected, typing replaces 10 instead of adding to it, and one undo brings
    // 10 back.
    edit->SelectAll();
    QTest::keyClicks(NativeWidget(*edit), "25");
    // The undo steps below mean nothing unless the typing has taken effect.
    ASSERT_EQ(edit->Text(), "25");
    for (const TKeyCase& c : cases) {
        const std::string name = QKeySequence(c.key | c.modifiers).toString().toStdString();
        heard.clear();
        QTest::keyClick(NativeWidget(*edit), c.key, c.modifiers);
        // The form must stay silent even when the edit's own text does change.
        EXPECT_EQ(heard, "") << "edit, " << name;
        EXPECT_EQ(edit->Text(), c.text) << "edit, " << name;
    }
}

// Ctrl+O, Ctrl+S and Ctrl+Shift+S reach the form wherever the focus is, a text edit included;
// the plain letter or Alt with it is no file key.
TEST_F(KeysToTheForm, FileKeysReachTheFormFromAnyControl) {
    std::string heard;
    form->SetOnOpen([&](TObject* sender) {
        EXPECT_EQ(sender, form.get());
        heard += "open ";
    });
    form->SetOnSave([&](TObject* sender) {
        EXPECT_EQ(sender, form.get());
        heard += "save ";
    });
    form->SetOnSaveAnimation([&](TObject* sender) {
        EXPECT_EQ(sender, form.get());
        heard += "animation ";
    });
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    // The casts give the list a single element type, since the two pointers differ.
    for (TControl* control : {static_cast<TControl*>(button), static_cast<TControl*>(edit)}) {
        control->SetFocus();
        heard.clear();
        QTest::keyClick(NativeWidget(*control), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(NativeWidget(*control), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(NativeWidget(*control), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // This key and the next must add nothing, so the string below has to end after the third
        // handler.
        QTest::keyClick(NativeWidget(*control), Qt::Key_S);
        QTest::keyClick(NativeWidget(*control), Qt::Key_O, Qt::AltModifier);
        // One comparison covers which handlers ran, their order, and that each ran once.
        EXPECT_EQ(heard, "open save animation ") << control->Name();
    }
}

// The zoom keys reach the form wherever the focus is, a text edit included: Ctrl with plus,
// equals (plus without Shift) or minus, and Ctrl+0; the bare keys, and Alt with them, type or
// do nothing.
TEST(Form, ZoomKeysReachTheFormFromAnyControl) {
    TOwned<TForm> form = MakeOwned<TForm>(nullptr);
    form->SetClientWidth(200);
    form->SetClientHeight(100);
    auto* button = new TBitBtn(form.get());
    button->SetParent(form.get());
    button->SetBounds(10, 10, 75, 25);
    auto* edit = new TSpinEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 50, 52, 22);
    edit->SetMaxValue(1000);
    std::string heard;
    // Builds a handler that appends the given word. The word is captured by value because the
    // parameter is gone once hear returns; form and heard live in the test and are held by
    // reference.
    auto hear = [&](const char* what) {
        return [&, what](TObject* sender) {
            EXPECT_EQ(sender, form.get());
            heard += what;
        };
    };
    form->SetOnZoomIn(hear("in "));
    form->SetOnZoomOut(hear("out "));
    form->SetOnZoomReset(hear("reset "));
    QWidget* window = NativeWidget(*form);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    struct TKeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* heard;
    };
    // Besides the keys that zoom, the cases include the same keys without Ctrl and Ctrl with
    // another digit, which must reach no handler.
    const TKeyCase cases[] = {
        {Qt::Key_Plus, Qt::ControlModifier, "in "},
        {Qt::Key_Equal, Qt::ControlModifier, "in "},
        {Qt::Key_Minus, Qt::ControlModifier, "out "},
        {Qt::Key_0, Qt::ControlModifier, "reset "},
        {Qt::Key_Plus, {}, ""},
        {Qt::Key_Minus, Qt::AltModifier, ""},
        {Qt::Key_0, {}, ""},
        {Qt::Key_9, Qt::ControlModifier, ""},
    };
    for (TControl* control : {static_cast<TControl*>(button), static_cast<TControl*>(edit)}) {
        control->SetFocus();
        for (const TKeyCase& c : cases) {
            heard.clear();
            QTest::keyClick(NativeWidget(*control), c.key, c.modifiers);
            EXPECT_EQ(heard, c.heard) << control->ClassName() << ", "
                                      << QKeySequence(c.key | c.modifiers).toString().toStdString();
        }
    }
}

// Notes where the window stands when Qt first shows it, before it is mapped.
class TFirstShow : public QObject {
public:
    QPoint at{-1, -1};
    // Guards the position: only the first show is recorded, and a later one cannot overwrite it.
    bool shown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !shown) {
            shown = true;
            // The cast holds only while the filter is installed on widgets, as it is here.
            at = static_cast<QWidget*>(watched)->pos();
        }
        // False lets the event go on to the window; true would swallow it.
        return false;
    }
};

TEST(Form, AScreenCentredWindowIsCentredFromItsFirstFrame) {
    TOwned<TForm> form = MakeOwned<TForm>(nullptr);
    form->SetPosition(poScreenCenter);
    // Odd sizes cannot always be halved exactly, hence the tolerance of 1 px in the checks below.
    form->SetClientWidth(643);
    form->SetClientHeight(553);
    QWidget* window = NativeWidget(*form);
    TFirstShow first;
    // Must come before Show, or the first show event is missed.
    window->installEventFilter(&first);
    form->Show();
    ASSERT_TRUE(first.shown);
    const QRect area = window->screen()->availableGeometry();
    // The position is the one noted at the first show; the size includes the frame, so the whole
    // window is centred and not just its client area.
    const QRect placed(first.at, window->frameGeometry().size());
    EXPECT_LE(std::abs(placed.center().x() - area.center().x()), 1) << placed.x();
    EXPECT_LE(std::abs(placed.center().y() - area.center().y()), 1) << placed.y();
    // The filter comes off while both objects are alive; first is destroyed before form.
    window->removeEventFilter(&first);
}

TEST(Form, AWindowLargerThanTheScreenKeepsItsTitleBarOnTheScreen) {
    TOwned<TForm> form = MakeOwned<TForm>(nullptr);
    form->SetPosition(poScreenCenter);
    QWidget* window = NativeWidget(*form);
    const QRect area = window->screen()->availableGeometry();
    // With 300 px too many across and 200 down, plain centring would put the corner at least 150
    // px left of the area and 100 px above it.
    form->SetClientWidth(area.width() + 300);
    form->SetClientHeight(area.height() + 200);
    form->Show();
    // pos includes the frame, so the title bar itself starts at the top of the available area.
    EXPECT_EQ(window->pos(), area.topLeft());
}

TEST(Application, TitleNamesTheApplicationButLeavesCaptionsAlone) {
    TOwned<TForm> formOwned = MakeOwned<TForm>(nullptr);
    TForm& form = *formOwned;
    form.SetCaption("Окно");
    Application->SetTitle("Quellar");
    EXPECT_EQ(Application->Title(), "Quellar");
    EXPECT_EQ(QApplication::applicationName(), "Quellar");
    // Either result is accepted: Qt has the title as display name, or none at all.
    EXPECT_TRUE(QApplication::applicationDisplayName() == "Quellar" ||
                QApplication::applicationDisplayName().isEmpty());
    // The caption was set before the title, and the later call must not replace or extend it.
    EXPECT_EQ(NativeWidget(form)->windowTitle(), "Окно");
}

}  // namespace
