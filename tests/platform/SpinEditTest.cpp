/*
 * Drives a TSpinEdit with key, mouse, input-method and focus events and compares its text, the
 * value read from it and the OnChange calls it makes. The fixture builds a fresh window for each
 * test that uses it, and its handler appends the text at each change, so a test clears that list
 * after its own preparation and before the step it measures. Typing is filtered key by key, while
 * pasted text is kept whole; a number outside the range stays until a step or a move to another
 * control corrects it. The last test builds the edit from a form's layout instead.
 */
#include "SpinEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "Bell.h"
#include "Form.h"
#include "Published.h"
#include "QtBridge.h"
#include "ShownHost.h"

namespace {

// Two spin edits in a shown, active window: `edit` reads 5 to 50 and holds "10", selected and
// focused, and `other` is the next control to go to. Every OnChange of `edit` records its text.
class SpinEditTest : public ::testing::Test {
protected:
    // The order matters: the value is set before OnChange is bound, so the list of changes starts
    // empty, and the window is made active before the edit asks for the focus.
    void SetUp() override {
        host_ = MakeHost(200, 100);
        edit = new TSpinEdit(host_.get());
        edit->SetParent(host_.get());
        edit->SetBounds(10, 10, 52, 22);
        edit->SetMinValue(5);
        edit->SetMaxValue(50);
        edit->SetValue(10);
        other = new TSpinEdit(host_.get());
        other->SetParent(host_.get());
        other->SetBounds(10, 50, 52, 22);
        // Fixes the decimal separator as '.', whatever locale the tests run under.
        Line()->setLocale(QLocale::c());
        edit->SetOnChange([this](TObject* sender) {
            EXPECT_EQ(sender, edit);
            changes.push_back(edit->Text());
        });
        ASSERT_NO_FATAL_FAILURE(ShowActiveHost(*host_));
        edit->SetFocus();
        edit->SelectAll();
        ASSERT_TRUE(edit->Focused());
    }

    QLineEdit* Line() const { return static_cast<QLineEdit*>(NativeWidget(*edit)); }
    // Finds the arrow by position: 6 pixels in from the right edge and 5 from the top, which is
    // (46, 5) in an edit of 52 by 22. The down arrow is looked up at (46, 17).
    QWidget* UpArrow() const { return Line()->childAt(Line()->width() - 6, 5); }
    QWidget* DownArrow() const {
        return Line()->childAt(Line()->width() - 6, Line()->height() - 5);
    }

    // Types text key by key, as a keyboard would, including characters beyond Latin-1.
    void Type(const QString& text) {
        // Goes by UTF-16 units. ASCII characters are sent as key clicks; the others have no key of
        // their own, so they travel as the text of an unknown key.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(Line(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, Line(), Qt::Key_unknown, QString(c), {});
        }
    }
    void Paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        // Selecting everything first makes the paste replace the text in a single change instead
        // of inserting at the cursor.
        QTest::keyClick(Line(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
    }
    // Replaces the text the way a user would: everything selected, then typed over.
    void Retype(const QString& text) {
        // The deletion and each typed character are reported through OnChange, so callers clear
        // changes afterwards. The closing check holds only for text whose every character the edit
        // accepts; anything else has to go in through Paste.
        QTest::keyClick(Line(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Line(), Qt::Key_Backspace);
        Type(text);
        ASSERT_EQ(edit->Text(), text.toStdString());
    }

    TOwned<TPanel> host_;
    TSpinEdit* edit = nullptr;
    TSpinEdit* other = nullptr;
    std::vector<std::string> changes;
};

TEST_F(SpinEditTest, TypedCharactersOtherThanDigitsSignsAndTheDecimalSeparatorAreDropped) {
    struct TCase {
        const char* Locale;
        QString Typed;
        const char* Text;
        std::vector<std::string> Changes;
        int Beeps;  // one for each key refused
    };
    // "1a2" shows the pattern: '1' replaces the selected "10", 'a' is refused with one beep, and
    // '2' gives "12", so the changes are "1" and "12". When the first key is refused, as with "a",
    // the selection survives and the text stays "10".
    const TCase cases[] = {
        {"C", "2", "2", {"2"}, 0},
        {"C", "75", "75", {"7", "75"}, 0},
        {"C", "+7", "+7", {"+", "+7"}, 0},
        {"C", "-7", "-7", {"-", "-7"}, 0},
        {"C", "a", "10", {}, 1},  // nothing changed, so nothing is reported
        {"C", "1a2", "12", {"1", "12"}, 1},
        {"C", "1e3", "13", {"1", "13"}, 1},
        {"C", "1.5", "1.5", {"1", "1.", "1.5"}, 0},
        {"C", "1,5", "15", {"1", "15"}, 1},
        {"de_DE", "1,5", "1,5", {"1", "1,", "1,5"}, 0},
        {"de_DE", "1.5", "15", {"1", "15"}, 1},
        {"C", " 7", "7", {"7"}, 1},
        {"C", "\u0667\u0665", "10", {}, 2},  // Arabic-Indic digits
        {"C", "\u0416", "10", {}, 1},
        {"C", "\r", "10", {}, 1},  // Enter
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Locale + std::string(" typing \"") + c.Typed.toStdString() + "\"");
        // The separator follows the widget's locale: under de_DE the comma is accepted and the
        // point refused, the reverse of C.
        Line()->setLocale(QLocale(QString::fromLatin1(c.Locale)));
        edit->SetText("10");
        edit->SelectAll();
        // Comes after SetText, which may itself report a change when the last case left another
        // text.
        changes.clear();
        // Rings() is a running total, so only the difference belongs to this case.
        const int rings = TBell::Rings();
        Type(c.Typed);
        EXPECT_EQ(edit->Text(), c.Text);
        EXPECT_EQ(changes, c.Changes);
        EXPECT_EQ(TBell::Rings() - rings, c.Beeps);
    }
}

TEST_F(SpinEditTest, TextFromAnInputMethodIsFilteredAsTypedText) {
    struct TCase {
        QString Committed;
        const char* Text;
        int Beeps;
    };
    // A commit is taken or refused as a whole, unlike keys typed one by one: "7a" leaves "10" and
    // beeps once, where typing the same two characters would keep the 7.
    const TCase cases[] = {
        {"7", "7", 0}, {"\u0416", "10", 1}, {"7a", "10", 1}, {"\u0667", "10", 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE("committing \"" + c.Committed.toStdString() + "\"");
        edit->SetText("10");
        edit->SelectAll();
        const int rings = TBell::Rings();
        QInputMethodEvent event;
        event.setCommitString(c.Committed);
        QApplication::sendEvent(Line(), &event);
        EXPECT_EQ(edit->Text(), c.Text);
        EXPECT_EQ(TBell::Rings() - rings, c.Beeps);
    }
}

TEST_F(SpinEditTest, EnterIsDroppedAndGoesNoFurther) {
    int seenByWindow = 0;
    struct TCounter : QObject {
        int* seen;
        explicit TCounter(int* s) : seen(s) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress) ++*seen;
            // Returning false lets the event go on, so the filter counts key presses without
            // altering what happens to them.
            return false;
        }
    } counter(&seenByWindow);
    // Qt passes a key press that a widget ignores on to its parent. A filter on the host therefore
    // sees whatever the edit lets through, such as an Enter that could set off a window's default
    // button.
    NativeWidget(*host_)->installEventFilter(&counter);
    QTest::keyClick(Line(), Qt::Key_Return);
    QTest::keyClick(Line(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(Line(), Qt::Key_Q);
    EXPECT_EQ(seenByWindow, 0);
    EXPECT_EQ(edit->Text(), "10");
    EXPECT_TRUE(changes.empty());
}

TEST_F(SpinEditTest, BackspaceDeleteAndTheClipboardKeysStillEdit) {
    // End drops the initial selection, so Backspace takes only the 0 of "10" and not the whole
    // text.
    QTest::keyClick(Line(), Qt::Key_End);
    QTest::keyClick(Line(), Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "1");
    QTest::keyClick(Line(), Qt::Key_Home);
    QTest::keyClick(Line(), Qt::Key_Delete);
    EXPECT_EQ(edit->Text(), "");
    QTest::keyClick(Line(), Qt::Key_Backspace);  // nothing left to delete: no change reported
    QTest::keyClick(Line(), Qt::Key_Delete);
    EXPECT_EQ(changes, (std::vector<std::string>{"1", ""}));

    Type("42");
    QTest::keyClick(Line(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Line(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "42");
    QTest::keyClick(Line(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "");
    QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
    // After the first paste the cursor stands at the end with nothing selected, so the second one
    // appends and gives "4242". The undo below then takes back that second paste alone.
    QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "4242");
    QTest::keyClick(Line(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "42");
}

// With Ctrl held, Shift too makes a command, not a typed capital: Ctrl+Shift+Z redoes.
TEST_F(SpinEditTest, CtrlShiftKeysAreCommandsAndNotTyping) {
    Type("42");
    const int rings = TBell::Rings();
    QTest::keyClick(Line(), Qt::Key_Z, Qt::ControlModifier);
    // Asks only that the undo changed something, since how many typed characters one undo takes
    // back is up to the line edit.
    ASSERT_NE(edit->Text(), "42");
    QTest::keyClick(Line(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->Text(), "42");
    QTest::keyClick(Line(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Line()->selectedText(), "42");
    EXPECT_EQ(TBell::Rings(), rings) << "no key was refused";
}

TEST_F(SpinEditTest, PastedTextIsTakenAsItIsAndReadAsTheMinimumUnlessANumber) {
    struct TCase {
        QString Pasted;
        int Value;
    };
    // 75 is above the maximum of 50 and still reads as 75: Value() does not clamp to the range.
    // Text that is no number reads as the minimum, 5, and a leading space is enough to make it so.
    const TCase cases[] = {
        {"75", 75},
        {"abc", 5},
        {"\u0667\u0665", 5},  // Arabic-Indic digits: kept, but no number
        {" 7", 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("pasting \"" + c.Pasted.toStdString() + "\"");
        changes.clear();
        Paste(c.Pasted);
        EXPECT_EQ(edit->Text(), c.Pasted.toStdString());
        EXPECT_EQ(edit->Value(), c.Value);
        // Exactly one entry: the replacement is a single change, with no report of an empty text
        // in between.
        EXPECT_EQ(changes, std::vector<std::string>{c.Pasted.toStdString()});
    }
}

TEST_F(SpinEditTest, UpAndDownStepFromTheValueAsReadWithinTheRange) {
    struct TCase {
        QString Typed;
        Qt::Key Key;
        const char* Text;
    };
    // The step is taken from the value as read and then brought into the range: "2" goes up to 3
    // and so to the minimum 5, an empty text reads as 5 and gives 6, and "50" would be 51 but
    // stays at 50.
    const TCase cases[] = {
        {"10", Qt::Key_Up, "11"}, {"10", Qt::Key_Down, "9"}, {"2", Qt::Key_Up, "5"},
        {"", Qt::Key_Up, "6"},    {"50", Qt::Key_Up, "50"},
    };
    for (const TCase& c : cases) {
        // Built with QString: GCC 12 at -O3 warns falsely (-Wrestrict) on the std::string sum.
        SCOPED_TRACE(QStringLiteral("\"%1\" then %2")
                         .arg(c.Typed, c.Key == Qt::Key_Up ? "Up" : "Down")
                         .toStdString());
        Retype(c.Typed);
        changes.clear();
        QTest::keyClick(Line(), c.Key);
        EXPECT_EQ(edit->Text(), c.Text);
        EXPECT_EQ(Line()->selectedText().toStdString(), c.Text) << "a step selects the number";
        // Reported once when the text changed, not at all when the step changed nothing.
        const auto expected =
            c.Typed == c.Text ? std::vector<std::string>{} : std::vector<std::string>{c.Text};
        EXPECT_EQ(changes, expected);
    }
}

TEST_F(SpinEditTest, AnArrowStepsWhenReleasedOverIt) {
    QTest::mouseClick(UpArrow(), Qt::LeftButton);
    EXPECT_EQ(edit->Text(), "11");
    QTest::mouseClick(DownArrow(), Qt::LeftButton);
    QTest::mouseClick(DownArrow(), Qt::LeftButton);
    EXPECT_EQ(edit->Text(), "9");
    EXPECT_EQ(changes, (std::vector<std::string>{"11", "10", "9"}));

    Retype("2");
    QTest::mouseClick(UpArrow(), Qt::LeftButton);
    EXPECT_EQ(edit->Text(), "5");
    // 999 steps down to 998, which the maximum brings to 50.
    Retype("999");
    QTest::mouseClick(DownArrow(), Qt::LeftButton);
    EXPECT_EQ(edit->Text(), "50");
    changes.clear();
    QTest::mouseClick(UpArrow(), Qt::LeftButton);  // at the top already
    EXPECT_TRUE(changes.empty());

    // Pressed, then released away from it: no step.
    QWidget* up = UpArrow();
    // The press alone must not step. The release at (-30, 40) lies left of the arrow and below it,
    // and the right button is then tried as one that does not step at all.
    QTest::mousePress(up, Qt::LeftButton);
    QTest::mouseMove(up, QPoint(-30, 40));
    QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(-30, 40));
    QTest::mouseClick(UpArrow(), Qt::RightButton);
    EXPECT_EQ(edit->Text(), "50");
    EXPECT_TRUE(changes.empty());

    // A step selects the number, so that typing replaces it.
    Retype("20");
    QTest::mouseClick(DownArrow(), Qt::LeftButton);
    // The step left "19" selected; without the selection the 3 would be added to it.
    Type("3");
    EXPECT_EQ(edit->Text(), "3");
}

TEST_F(SpinEditTest, AHeldArrowRepeatsAfter400MsThenEvery100Ms) {
    // With the maximum at 50 a slow machine could run into the end of the range while the arrow is
    // held, which would stop the count of steps.
    edit->SetMaxValue(1000);
    QWidget* up = UpArrow();
    QElapsedTimer clock;
    clock.start();
    QTest::mousePress(up, Qt::LeftButton);
    // Time only ever adds up, so the lower bounds hold however slow the machine is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->Value() > 10; }, 10000));
    const qint64 first = clock.elapsed();
    EXPECT_GE(first, 400);
    // The value starts at 10 and each repeat adds 1, so 15 means five repeats: the first after 400
    // ms and four more at 100 ms each, 800 ms in all.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->Value() >= 15; }, 10000));
    const qint64 fifth = clock.elapsed();
    EXPECT_GE(fifth, 400 + 4 * 100);
    RecordProperty("FirstRepeatMs", static_cast<int>(first));
    RecordProperty("FifthRepeatMs", static_cast<int>(fifth));
    const int held = edit->Value();
    // The upper bound: by 800 ms at most 1 + 400 / 100 = 5 repeats can have come. Nothing runs the
    // event loop between reading the clock and reading the value, so no repeat can slip in between
    // the two.
    EXPECT_LE(held - 10, 1 + (fifth - 400) / 100);
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(edit->Value(), held + 1);  // the release over the arrow steps as a click does

    // Released, it stops.
    const int released = edit->Value();
    // Three repeat periods, long enough for a timer left running to show itself.
    QTest::qWait(300);
    EXPECT_EQ(edit->Value(), released);
    // Each step is reported once, the one made by the release included: from 10 to 16 makes six
    // entries.
    ASSERT_EQ(changes.size(), static_cast<size_t>(released - 10));
}

TEST_F(SpinEditTest, LeavingForAnotherControlCorrectsANumberOutsideTheRange) {
    struct TCase {
        QString Text;
        bool Pasted;
        const char* Left;
        int Value;
    };
    // The pasted case is there because typing "abc" would be refused. It shows that text which is
    // no number is not replaced by the minimum, even though Value() reads it as 5.
    const TCase cases[] = {
        {"75", false, "50", 50}, {"2", false, "5", 5}, {"20", false, "20", 20},
        {"", false, "", 5},  // no number: left alone, still read as the minimum
        {"abc", true, "abc", 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("leaving \"" + c.Text.toStdString() + "\"");
        // The case before ended with the focus on the other edit.
        edit->SetFocus();
        if (c.Pasted)
            Paste(c.Text);
        else
            Retype(c.Text);
        changes.clear();
        QTest::keyClick(Line(), Qt::Key_Tab);
        ASSERT_TRUE(other->Focused());
        EXPECT_EQ(edit->Text(), c.Left);
        EXPECT_EQ(edit->Value(), c.Value);
        // A correction is reported once, with the corrected text; leaving a text that needs none
        // reports nothing.
        const auto expected =
            c.Text == c.Left ? std::vector<std::string>{} : std::vector<std::string>{c.Left};
        EXPECT_EQ(changes, expected);
    }

    // By the mouse, too.
    edit->SetFocus();
    Retype("75");
    QTest::mouseClick(NativeWidget(*other), Qt::LeftButton);
    EXPECT_EQ(edit->Text(), "50");
}

TEST_F(SpinEditTest, ActivatingAnotherWindowCorrectsNothing) {
    Retype("75");
    changes.clear();
    QWidget elsewhere;
    elsewhere.resize(100, 100);
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    // The edit loses the keyboard focus here too, but only because its window is no longer active,
    // so the number typed so far must survive.
    EXPECT_EQ(edit->Text(), "75");
    QWidget* window = NativeWidget(*host_);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->Text(), "75");
    EXPECT_TRUE(changes.empty());
    // The correction was put off and not lost: going to the other control still brings 75 down to
    // 50.
    QTest::keyClick(Line(), Qt::Key_Tab);
    EXPECT_EQ(edit->Text(), "50");
}

// The edit's own context menu takes the focus while it is open: the text stays as typed.
TEST_F(SpinEditTest, ItsOwnContextMenuCorrectsNothing) {
    Retype("75");
    changes.clear();
    const QPoint at = Line()->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, Line()->mapToGlobal(at));
    QApplication::sendEvent(Line(), &request);
    // Waits for the popup, as it need not be open when sendEvent returns; the Escape below needs
    // it to exist.
    ASSERT_TRUE(
        QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
    EXPECT_EQ(edit->Text(), "75");
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->Text(), "75");
    EXPECT_TRUE(changes.empty());
    // Shows that the menu left the edit able to correct itself on a real move to another control.
    QTest::keyClick(Line(), Qt::Key_Tab);
    EXPECT_EQ(edit->Text(), "50");
}

// Setting the text the edit already holds, as leaving it with a number in the range does,
// leaves the user's selection, cursor and undo as they were.
TEST_F(SpinEditTest, SettingTheTextItHoldsKeepsTheSelectionTheCursorAndTheUndo) {
    Retype("20");
    // From the end of "20", Left puts the cursor between the digits and Shift+Left selects the 2,
    // leaving the cursor at 0. Both differ from where a fresh text would put them.
    QTest::keyClick(Line(), Qt::Key_Left);
    QTest::keyClick(Line(), Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(Line()->selectedText(), "2");
    // QLineEdit::setText drops the selection, moves the cursor to the end and clears the undo
    // history, so an equal text must not reach it. SetValue(20) comes to the same text and is held
    // to the same rule.
    edit->SetText("20");
    edit->SetValue(20);
    EXPECT_EQ(Line()->selectedText(), "2");
    EXPECT_EQ(Line()->cursorPosition(), 0);

    // Leaving with 20, a number in the range, and coming back must not rewrite the text either, or
    // the undo below would find nothing.
    QTest::keyClick(Line(), Qt::Key_Tab);
    ASSERT_TRUE(other->Focused());
    QTest::keyClick(NativeWidget(*other), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(edit->Focused());
    QTest::keyClick(Line(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(edit->Text(), "20") << "the typing is still there to undo";
}

// A form whose layout sets the edit's value and binds its OnChange.
class TSpinForm : public TForm {
public:
    static constexpr const char* KindName = "TSpinForm";
    TSpinForm() : TForm(nullptr) {}
    const char* ClassName() const override { return KindName; }
    TSpinEdit* Edit1 = nullptr;
    int changes = 0;
    void Edit1Change(TObject*) { ++changes; }

protected:
    // The layout refers to the edit and its handler by these names, so they must match its text
    // exactly. Edit1 is null until the form is loaded.
    void Publish(TPublishTable& table) override {
        table.Member("Edit1", Edit1);
        table.Handler("Edit1Change", this, &TSpinForm::Edit1Change);
    }
    std::string_view LayoutText() const override {
        // OnChange stands before Value on purpose for this test: a handler that was already live
        // while the properties are applied would count the change to 10.
        return "object Form1: TSpinForm\n"
               "  object Edit1: TSpinEdit\n"
               "    OnChange = Edit1Change\n"
               "    MinValue = 5\n"
               "    MaxValue = 50\n"
               "    Value = 10\n"
               "  end\n"
               "end\n";
    }
    std::string LayoutSourceName() const override { return "spin.layout"; }
};

TEST(SpinEditBuilding, ReportsNoChangeWhileTheWindowIsBuilt) {
    auto form = MakeOwned<TSpinForm>();
    form->Load();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(*form)));
    EXPECT_EQ(form->Edit1->Text(), "10");
    EXPECT_EQ(form->changes, 0);
    // The handler is live once the form is built: a new value counts once, which also proves that
    // the zero above does not come from a handler never bound.
    form->Edit1->SetValue(12);
    EXPECT_EQ(form->changes, 1);
    form->Edit1->SetValue(12);  // the same text again changes nothing
    form->Edit1->SetText("12");
    EXPECT_EQ(form->changes, 1);
}

}  // namespace
