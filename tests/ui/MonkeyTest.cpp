// A monkey on the whole window: seeded random sequences of real Qt events, sent to the window
// as the window system sends them (so Qt itself picks the widget, the grab and the popup), and
// the window's state checked after every event. A failure prints the seed and the shortest
// prefix of its sequence that breaks the window, checked again from a fresh window.
//
// QUELLAR_MONKEY_EVENTS  events in all (default: QUELLAR_MONKEY_DEFAULT_EVENTS)
// QUELLAR_MONKEY_SEED    the first sequence's seed (default 1); sequence i has seed + i
// QUELLAR_MONKEY_TRACE   when set, prints each event and the state after it
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../support/MainFormProbe.h"
#include "LifeEngine.h"
#include "ManualClock.h"
#include "Unit1.h"

namespace {

// Upper limit for one sequence; the test's last one may be shorter. Each sequence gets a fresh
// window, so state left by earlier events builds up over at most this many.
constexpr int kSequenceLength = 2500;

// Where on the window an event goes: a control's place, or anywhere around the window.
enum TPlace {
    plGrid,
    plStartBtn,
    plNextBtn,
    plClearBtn,
    plWSizeEdit,
    plHSizeEdit,
    plColorBox,
    plTrackBar,
    plSplitter,
    plStatusBar,
    plWindow,  // anywhere in the window
    plAround,  // in or around it, up to half its size outside
    // Must stay last: it is the bound for a random place, and the enumerators before it index
    // kPlaceNames.
    plPlaceCount
};
// Indexed by TPlace, so a place added or moved there needs the same change here.
const char* const kPlaceNames[] = {"grid",      "StartBtn",  "NextBtn",  "ClearBtn",
                                   "WSizeEdit", "HSizeEdit", "ColorBox", "TrackBar1",
                                   "Splitter1", "StatusBar", "window",   "around"};

enum TKind {
    evPress,
    evMove,
    evRelease,
    evDoubleClick,
    evClick,
    evWheel,
    evKey,
    evType,
    evPaste,
    evResize,
    evSplitterDrag,
    evTicks
};

// A plain value with no pointer to a widget, so one list can be replayed on window after window.
// MakeSequence draws the point, button, key and text whatever the Kind, and Send reads what that
// Kind needs; typing and pasting reuse X and Y to choose an edit.
struct TEvent {
    TKind Kind = evMove;
    TPlace Place = plWindow;
    double X = 0.5, Y = 0.5;  // within the place, 0..1 (around: -0.5..1.5)
    Qt::MouseButton Button = Qt::LeftButton;
    Qt::KeyboardModifiers Modifiers;
    Qt::Key Key = Qt::Key_unknown;
    int Amount = 0;  // wheel steps, splitter pixels, milliseconds, window width
    int Other = 0;   // window height
    QString Text;
};

const Qt::Key kKeys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,        Qt::Key_Down,
                         Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,      Qt::Key_End,
                         Qt::Key_Tab,    Qt::Key_Backtab,  Qt::Key_Space,     Qt::Key_Return,
                         Qt::Key_Enter,  Qt::Key_Escape,   Qt::Key_Backspace, Qt::Key_Delete,
                         Qt::Key_F4,     Qt::Key_A,        Qt::Key_Z,         Qt::Key_Insert};
// Texts for the size edits: plain numbers, signs, leading zeros, non-numbers, values on both sides
// of the 32-bit int limits, a digit outside ASCII, and an empty text that types nothing.
const char* const kTexts[] = {"1",          "5",          "12",          "50",
                              "100",        "101",        "0",           "-",
                              "+",          "-7",         "+42",         "007",
                              "abc",        "Жизнь",      "1e3",         "12,5",
                              "2147483647", "2147483648", "-2147483649", "99999999999999999999999",
                              " 3 ",        "\t",         "٣",           ""};

// Text for the trace and the failure message. It leaves out modifiers except for keys, so an event
// is reproduced from its seed and not from this line.
std::string Describe(const TEvent& e) {
    static const char* const buttons[] = {"left", "right", "middle"};
    const char* button = e.Button == Qt::LeftButton    ? buttons[0]
                         : e.Button == Qt::RightButton ? buttons[1]
                                                       : buttons[2];
    char where[96];
    std::snprintf(where, sizeof where, "%s (%.2f, %.2f)", kPlaceNames[e.Place], e.X, e.Y);
    std::ostringstream out;
    switch (e.Kind) {
        case evPress:
            out << "press " << button << " at " << where;
            break;
        case evMove:
            out << "move to " << where;
            break;
        // No button is named: Send picks one from those held at that moment, which the event alone
        // does not tell.
        case evRelease:
            out << "release at " << where;
            break;
        case evDoubleClick:
            out << "double-click " << button << " at " << where;
            break;
        case evClick:
            out << "click " << button << " at " << where;
            break;
        case evWheel:
            out << "wheel " << e.Amount << " at " << where;
            break;
        case evKey:
            out << "key "
                << QKeySequence(QKeyCombination(e.Modifiers, e.Key)).toString().toStdString();
            break;
        case evType:
            out << "type \"" << e.Text.toStdString() << "\"";
            break;
        case evPaste:
            out << "paste \"" << e.Text.toStdString() << "\"";
            break;
        case evResize:
            out << "resize to " << e.Amount << " x " << e.Other;
            break;
        case evSplitterDrag:
            out << "drag the splitter by " << e.Amount;
            break;
        case evTicks:
            out << "let " << e.Amount << " ms pass";
            break;
    }
    return out.str();
}

// The events of one sequence: drawn from the seed alone, so a prefix replays exactly.
std::vector<TEvent> MakeSequence(unsigned seed, int length) {
    std::mt19937 random(seed);
    // Gives 0 to n - 1; n must be above zero.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto unit = [&] { return std::uniform_real_distribution<double>(0, 1)(random); };
    std::vector<TEvent> events;
    for (int i = 0; i < length; ++i) {
        TEvent e;
        const int roll = below(100);
        // The bounds are cumulative, so a kind's share is the gap to the bound before it: a roll
        // of 40 is past 34 and under 46, a release, which makes releases 12 in 100. Time passing
        // takes the last 9.
        e.Kind = roll < 14   ? evPress
                 : roll < 34 ? evMove
                 : roll < 46 ? evRelease
                 : roll < 50 ? evDoubleClick
                 : roll < 62 ? evClick
                 : roll < 66 ? evWheel
                 : roll < 78 ? evKey
                 : roll < 84 ? evType
                 : roll < 87 ? evPaste
                 : roll < 89 ? evResize
                 : roll < 91 ? evSplitterDrag
                             : evTicks;
        // Half the pointer's events go to the grid, the rest anywhere.
        e.Place = below(2) == 0 ? plGrid : static_cast<TPlace>(below(plPlaceCount));
        e.X = unit();
        e.Y = unit();
        if (e.Place == plAround) {
            // Stretches 0..1 to -0.5..1.5: 0.1 becomes -0.3, left of or above the window, and 0.5
            // stays in the middle.
            e.X = e.X * 2 - 0.5;
            e.Y = e.Y * 2 - 0.5;
        }
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                           Qt::MiddleButton};
        e.Button = buttons[below(4)];
        // The second draw is made only when the first misses, so Shift comes up 1 time in 8 and
        // Control 7 in 64; the two are not combined.
        e.Modifiers = below(8) == 0   ? Qt::ShiftModifier
                      : below(8) == 0 ? Qt::ControlModifier
                                      : Qt::NoModifier;
        e.Key = kKeys[below(static_cast<int>(std::size(kKeys)))];
        e.Text = QString::fromUtf8(kTexts[below(static_cast<int>(std::size(kTexts)))]);
        switch (e.Kind) {
            case evWheel:
                // From -4 to 4; 0 is a wheel event that turns nothing.
                e.Amount = below(9) - 4;
                break;
            case evResize:
                e.Amount = 80 + below(1300);
                e.Other = 60 + below(1000);
                break;
            case evSplitterDrag:
                e.Amount = below(601) - 300;
                break;
            case evTicks:
                // One time in four a long wait of up to 4999 ms, otherwise at most 599 ms, so a
                // single event may bring several timer ticks or none.
                e.Amount = below(4) == 0 ? below(5000) : below(600);
                break;
            default:
                break;
        }
        events.push_back(e);
    }
    return events;
}

// Lists the last 40 of the first count events, numbered from 1 as in the failure message: for
// count 100 it notes 60 events before and prints #61 to #100.
QString Joined(const std::vector<TEvent>& events, size_t count) {
    QString text;
    const size_t first = count > 40 ? count - 40 : 0;
    if (first > 0) text += QString("  ... %1 events before\n").arg(first);
    for (size_t i = first; i < count; ++i)
        text += QString("  #%1 %2\n").arg(i + 1).arg(QString::fromStdString(Describe(events[i])));
    return text;
}

// One window, one clock, one sequence: applies events and says what broke, if anything.
class TMonkeyRun {
public:
    // Shows the window and waits until it is exposed and active, as keys need a focused window.
    // Then it wraps the handlers that change the generation, so that expected_ is kept apart from
    // the form's own counter and Broken can compare the two.
    TMonkeyRun() {
        form_ = MakeOwned<TMainForm>(nullptr);
        form_->Load();
        form_->Show();
        window_ = TMainFormProbe::NativeWidget(*form_);
        // A failed wait does not throw; it is remembered here, and the first Apply reports it as
        // the breakage.
        shown_ = QTest::qWaitForWindowExposed(window_);
        window_->activateWindow();
        shown_ = shown_ && QTest::qWaitForWindowActive(window_);
        // Counted around the window's own handlers, in the order they run: each step is one
        // generation more, a clear starts the count again.
        Count(form_->NextBtn, [this] { ++steps_, ++expected_; });
        Count(form_->ClearBtn, [this] { ++clears_, expected_ = 0; });
        // An undo or redo gives back a field and its counter from before; the count goes on
        // from the counter given back. (An undo while running stops the game first.)
        const TNotifyEvent undo = form_->OnUndo(), redo = form_->OnRedo();
        form_->SetOnUndo([this, undo](TObject* sender) {
            undo(sender);
            ++restores_, expected_ = TMainFormProbe::Generation(*form_);
        });
        form_->SetOnRedo([this, redo](TObject* sender) {
            redo(sender);
            ++restores_, expected_ = TMainFormProbe::Generation(*form_);
        });
        // Backspace takes the field a generation back: the counter with it.
        const TNotifyEvent back = form_->LifeGrid->OnBackspace();
        form_->LifeGrid->SetOnBackspace([this, back](TObject* sender) {
            back(sender);
            ++restores_, expected_ = TMainFormProbe::Generation(*form_);
        });
        // A tick is counted before its handler runs, as for the buttons in Count. The undo, redo
        // and Backspace wrappers work the other way round, since the counter they copy is known
        // only after the real handler has put it back.
        const TNotifyEvent tick = form_->LifeTimer->OnTimer();
        form_->LifeTimer->SetOnTimer([this, tick](TObject* sender) {
            ++steps_, ++expected_;
            tick(sender);
        });
        // An edit's context menu runs a loop of its own until it closes: it is closed from
        // inside that loop, or one of its entries taken.
        qApp->installEventFilter(&menuCloser_);
    }
    // The order matters. Held buttons come up while the window still exists, so Qt does not carry
    // a pressed button into the next run. The filter goes before the form does, and the form is
    // destroyed here because plain member order would destroy menuCloser_ first.
    ~TMonkeyRun() {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held_ & button) QTest::mouseRelease(Handle(), button, {}, QPoint(1, 1));
        qApp->removeEventFilter(&menuCloser_);
        form_.reset();
    }

    // Applies the event and checks the window; "" when it holds.
    std::string Apply(const TEvent& e) {
        if (!shown_) return "the window was not shown and active";
        // The field before the event, from which Broken works out what the steps should give. It
        // has to be copied before Send, as the form changes its cells in place.
        std::memcpy(before_, TMainFormProbe::Cells(*form_), sizeof before_);
        // The totals only grow, so the differences after the event say what this one event caused,
        // including several steps at once.
        const long long stepsBefore = steps_, clearsBefore = clears_, restoresBefore = restores_;
        Send(e);
        QApplication::processEvents();  // paints, and whatever the event set going
        if (std::getenv("QUELLAR_MONKEY_TRACE"))
            std::printf("%s: held %d, painting %d, generation %d\n", Describe(e).c_str(),
                        static_cast<int>(held_), TMainFormProbe::Painting(*form_),
                        TMainFormProbe::Generation(*form_));
        return Broken(steps_ - stepsBefore, clears_ != clearsBefore, restores_ != restoresBefore);
    }

private:
    // Sees the events of the whole application through qApp and reacts to a QMenu being shown. Its
    // count starts at zero in each TMonkeyRun, so a replay makes the same choices in the same
    // order.
    class TMenuCloser : public QObject {
    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show)
                if (auto* menu = qobject_cast<QMenu*>(watched)) {
                    // Cycles through four answers: 0 is Escape, while 1, 2 and 3 press Down 2, 4
                    // and 6 times and then Return. This shown_ counts menus and is not the outer
                    // class's flag.
                    const int entries = shown_++ % 4;
                    // Runs once the menu's own loop is turning; keys sent right here would come
                    // before the menu is up. With menu as the context object, Qt drops the call if
                    // the menu is destroyed first.
                    QTimer::singleShot(0, menu, [menu, entries] {
                        if (entries == 0) {
                            QTest::keyClick(menu, Qt::Key_Escape);
                            return;
                        }
                        for (int i = 0; i < entries * 2; ++i)
                            QTest::keyClick(menu, Qt::Key_Down);
                        QTest::keyClick(menu, Qt::Key_Return);
                    });
                }
            // The event is let through, so the menu still opens as usual.
            return false;
        }

    private:
        int shown_ = 0;
    };

    // Puts count in front of the button's present handler, which is kept by value in the new one.
    // Counting hangs on the handler and not on the event sent, so a click that Qt gives to another
    // widget, or a disabled button, adds nothing.
    static void Count(TBitBtn* button, std::function<void()> count) {
        const TNotifyEvent click = button->OnClick();
        button->SetOnClick([count, click](TObject* sender) {
            count();
            click(sender);
        });
    }

    QWindow* Handle() const { return window_->windowHandle(); }

    QWidget* Widget(TPlace place) const {
        switch (place) {
            case plGrid:
                // Mouse events of a scroll area arrive at its viewport, so points are measured
                // there, without frame or scroll bars. The cast relies on the grid's native widget
                // being a QAbstractScrollArea.
                return static_cast<QAbstractScrollArea*>(
                           TMainFormProbe::NativeWidget(*form_->LifeGrid))
                    ->viewport();
            case plStartBtn:
                return TMainFormProbe::NativeWidget(*form_->StartBtn);
            case plNextBtn:
                return TMainFormProbe::NativeWidget(*form_->NextBtn);
            case plClearBtn:
                return TMainFormProbe::NativeWidget(*form_->ClearBtn);
            case plWSizeEdit:
                return TMainFormProbe::NativeWidget(*form_->WSizeEdit);
            case plHSizeEdit:
                return TMainFormProbe::NativeWidget(*form_->HSizeEdit);
            case plColorBox:
                return TMainFormProbe::NativeWidget(*form_->CellColorBox);
            case plTrackBar:
                return TMainFormProbe::NativeWidget(*form_->TrackBar1);
            case plSplitter:
                return TMainFormProbe::NativeWidget(*form_->Splitter1);
            case plStatusBar:
                return TMainFormProbe::NativeWidget(*form_->StatusBar);
            default:
                return window_;
        }
    }
    // The event's point in window coordinates.
    QPoint At(const TEvent& e) const {
        QWidget* widget = Widget(e.Place);
        // A fraction times the size: X 0.25 on a widget 200 wide gives 50. For plAround the result
        // may be negative or past the edge, which puts the point outside the window.
        const QPoint local(static_cast<int>(e.X * widget->width()),
                           static_cast<int>(e.Y * widget->height()));
        return widget == window_ ? local : widget->mapTo(window_, local);
    }

    // Turns one event into Qt input and keeps held_ in step with the buttons Qt believes are down.
    // Whatever presses or releases a button here must leave held_ right, as later events and the
    // painting check in Broken depend on it.
    void Send(const TEvent& e) {
        QWindow* handle = Handle();
        // A button that is down cannot go down again: it comes up instead.
        const bool pressing = e.Kind == evPress || e.Kind == evClick || e.Kind == evDoubleClick;
        const Qt::MouseButton pressed = e.Kind == evSplitterDrag ? Qt::LeftButton : e.Button;
        // With the left button held, a left click, double-click or splitter drag becomes just a
        // release at the event's point, and the rest of the event is dropped.
        if ((pressing || e.Kind == evSplitterDrag) && (held_ & pressed)) {
            QTest::mouseRelease(handle, pressed, e.Modifiers, At(e));
            held_ &= ~Qt::MouseButtons(pressed);
            return;
        }
        switch (e.Kind) {
            case evPress:
                QTest::mousePress(handle, e.Button, e.Modifiers, At(e));
                held_ |= e.Button;
                break;
            case evMove:
                QTest::mouseMove(handle, At(e));
                break;
            case evRelease:
                // A button that is held; with none held, a move instead.
                for (Qt::MouseButton button :
                     {e.Button, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                    if (held_ & button) {
                        // At most one button comes up per event, the event's own first: if it
                        // names the middle one while left and right are held, left is released and
                        // right stays down.
                        QTest::mouseRelease(handle, button, e.Modifiers, At(e));
                        held_ &= ~Qt::MouseButtons(button);
                        return;
                    }
                QTest::mouseMove(handle, At(e));
                break;
            case evDoubleClick:
                // Double-click and click both end with the button up, so held_ does not change.
                QTest::mouseDClick(handle, e.Button, e.Modifiers, At(e));
                break;
            case evClick:
                QTest::mouseClick(handle, e.Button, e.Modifiers, At(e));
                break;
            case evWheel: {
                // An open popup takes the wheel at its centre. Otherwise it goes to the child
                // under the point, or to the window itself where childAt finds none, with the
                // point mapped to the receiver's own coordinates.
                QWidget* target = QApplication::activePopupWidget();
                QPoint point = target ? target->rect().center() : At(e);
                if (!target) {
                    target = window_->childAt(point);
                    if (target)
                        point = target->mapFrom(window_, point);
                    else
                        target = window_;
                }
                // Qt counts 120 for one notch of an ordinary wheel, so Amount -3 gives an angle of
                // -360.
                QWheelEvent wheel(point, target->mapToGlobal(point), QPoint(),
                                  QPoint(0, 120 * e.Amount), held_, e.Modifiers, Qt::NoScrollPhase,
                                  false);
                QApplication::sendEvent(target, &wheel);
                break;
            }
            case evKey:
                QTest::keyClick(handle, e.Key, e.Modifiers);
                break;
            case evType:
                // Half of it typed into a size edit clicked first, the rest where the focus is.
                if (e.X < 0.5) QTest::mouseClick(handle, Qt::LeftButton, {}, EditPoint(e));
                for (const QChar c : e.Text)
                    QTest::sendKeyEvent(QTest::Click, handle, KeyOf(c), QString(c), {});
                break;
            case evPaste:
                // Set before the click and Ctrl+V, which pastes what the clipboard holds at that
                // time.
                QApplication::clipboard()->setText(e.Text);
                if (e.X < 0.5) QTest::mouseClick(handle, Qt::LeftButton, {}, EditPoint(e));
                QTest::keyClick(handle, Qt::Key_V, Qt::ControlModifier);
                break;
            case evResize:
                window_->resize(e.Amount, e.Other);
                break;
            case evSplitterDrag: {
                QWidget* splitter = TMainFormProbe::NativeWidget(*form_->Splitter1);
                const QPoint from = splitter->mapTo(window_, splitter->rect().center());
                // The left button is known to be up, thanks to the check at the top, and is
                // released again below, so held_ needs no update. An Amount of -299 moves to -149
                // and then to -299.
                QTest::mousePress(handle, Qt::LeftButton, {}, from);
                QTest::mouseMove(handle, from + QPoint(e.Amount / 2, 0));
                QTest::mouseMove(handle, from + QPoint(e.Amount, 0));
                QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(e.Amount, 0));
                break;
            }
            case evTicks:
                // Time passes on the manual clock, so the number of ticks does not hang on how
                // fast the machine runs.
                clock_.Advance(e.Amount);
                break;
        }
    }
    // Y picks the edit, the upper half of its range meaning HSizeEdit. The point is a third of the
    // way across and halfway down.
    QPoint EditPoint(const TEvent& e) const {
        QWidget* edit =
            TMainFormProbe::NativeWidget(e.Y < 0.5 ? *form_->WSizeEdit : *form_->HSizeEdit);
        return edit->mapTo(window_, QPoint(edit->width() / 3, edit->height() / 2));
    }
    // Qt's codes for printable ASCII are those of the upper-case characters, so 'a' gives Key_A. A
    // tab or a Cyrillic letter gives Key_unknown and reaches the edit through the event's text
    // alone.
    static Qt::Key KeyOf(QChar c) {
        const char16_t u = c.toUpper().unicode();
        return u < 0x80 && u >= 0x20 ? static_cast<Qt::Key>(u) : Qt::Key_unknown;
    }

    // Returns the first broken rule, or "" when all hold. The arguments describe the event just
    // applied; the checks before the last two hold at any time, whatever the event was.
    std::string Broken(long long steps, bool cleared, bool restored) {
        const TCellField& cells = TMainFormProbe::Cells(*form_);
        for (int r = 0; r < FieldSize; ++r)
            for (int c = 0; c < FieldSize; ++c) {
                // The outermost rows and columns are a border that must stay dead; the other cells
                // may hold 0 or 1.
                const bool ring = r == 0 || c == 0 || r == FieldSize - 1 || c == FieldSize - 1;
                if (cells[r][c] > 1 || (ring && cells[r][c] != 0))
                    return "cell [" + std::to_string(r) + "][" + std::to_string(c) + "] holds " +
                           std::to_string(cells[r][c]);
            }
        const int rows = form_->LifeGrid->RowCount(), cols = form_->LifeGrid->ColCount();
        if (rows < 0 || cols < 0 || rows > FieldCapacity || cols > FieldCapacity)
            return "the grid shows " + std::to_string(cols) + " x " + std::to_string(rows);
        const int generation = TMainFormProbe::Generation(*form_);
        if (generation != expected_)
            return "Generation is " + std::to_string(generation) + " after " +
                   std::to_string(expected_) + " generations since the last clear";
        if (form_->StatusBar->SimpleText() != "Популяция: " + std::to_string(generation))
            return "the status line says \"" + form_->StatusBar->SimpleText() + "\"";
        // Checked one way only: a held button need not mean painting, as it may have gone down on
        // another control.
        if (held_ == Qt::NoButton && TMainFormProbe::Painting(*form_))
            return "painting with no button held";
        // The button's caption is taken as the sign of a running game; the timer must then be on
        // and NextBtn disabled, and the reverse when stopped.
        const bool running = form_->StartBtn->Caption() == "Стоп";
        if (form_->LifeTimer->Enabled() != running || form_->NextBtn->Enabled() == running)
            return "StartBtn says \"" + form_->StartBtn->Caption() + "\", LifeTimer " +
                   (form_->LifeTimer->Enabled() ? "on" : "off") + ", NextBtn " +
                   (form_->NextBtn->Enabled() ? "enabled" : "disabled");
        // What the steps must have made of the field, on the counts in force.
        if (steps > 0 && !cleared && !restored) {
            // An edit may hold more than the field can, so its value is capped before the engine
            // gets it.
            const int inForceRows = std::min(form_->WSizeEdit->Value(), FieldCapacity);
            const int inForceCols = std::min(form_->HSizeEdit->Value(), FieldCapacity);
            for (long long i = 0; i < steps; ++i)
                NextGeneration(before_, inForceRows, inForceCols);
            if (std::memcmp(before_, cells, sizeof before_) != 0)
                return std::to_string(steps) + " step(s) left another field than the engine's";
        }
        // Needs an event with no step or restore, since either may rightly leave live cells after
        // the clear.
        if (cleared && steps == 0 && !restored)
            for (int r = 1; r <= FieldCapacity; ++r)
                for (int c = 1; c <= FieldCapacity; ++c)
                    if (cells[r][c] != 0) return "a cell is live after a clear";
        return {};
    }

    TManualClock clock_;  // before the window, so its timers take it
    TOwned<TMainForm> form_;
    QWidget* window_ = nullptr;
    bool shown_ = false;
    TMenuCloser menuCloser_;
    // The buttons sent down and not yet up, as Send tracks them.
    Qt::MouseButtons held_;
    // The first three are running totals that are never reset; expected_ is the generation the
    // form should show: 3 after three steps, 0 after a clear, and the form's own value after a
    // restore.
    long long steps_ = 0, clears_ = 0, restores_ = 0, expected_ = 0;
    TCellField before_{};
};

// Plays events from a fresh window until one breaks it; what broke and how many events that
// took, or "" and all of them.
std::string Replay(const std::vector<TEvent>& events, size_t& played) {
    TMonkeyRun run;
    std::string broken;
    // played goes up after the breaking event too, so it counts that event: if the third one
    // breaks the window, played is 3 and events 0 to 2 are the prefix.
    for (played = 0; played < events.size() && broken.empty(); ++played)
        broken = run.Apply(events[played]);
    return broken;
}

// Leaves out runs of events, longest first, for as long as what is left still breaks the
// window: a few events that show the fault, often far fewer than the prefix.
std::vector<TEvent> Minimised(std::vector<TEvent> events) {
    for (size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2)
        for (size_t start = 0; start < events.size();) {
            std::vector<TEvent> trial = events;
            trial.erase(trial.begin() + static_cast<long>(start),
                        trial.begin() + static_cast<long>(std::min(start + chunk, trial.size())));
            size_t played = 0;
            if (!Replay(trial, played).empty()) {
                // The shorter list becomes the new base, cut after its breaking event. start stays
                // put, because the events after the dropped run have moved into its place.
                trial.resize(played);
                events = trial;
            } else {
                start += chunk;
            }
        }
    return events;
}

// An unset or empty variable gives the fallback; text that is not a number reads as 0, as atoi
// does.
int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

TEST(Monkey, NoSequenceOfEventsBreaksTheWindow) {
    const int total = FromEnvironment("QUELLAR_MONKEY_EVENTS", QUELLAR_MONKEY_DEFAULT_EVENTS);
    const unsigned firstSeed = static_cast<unsigned>(FromEnvironment("QUELLAR_MONKEY_SEED", 1));
    const auto start = std::chrono::steady_clock::now();
    int sent = 0;
    // With 6000 events in all, the sequences have 2500, 2500 and 1000 events, each with the next
    // seed.
    for (unsigned seed = firstSeed; sent < total; ++seed) {
        const std::vector<TEvent> events =
            MakeSequence(seed, std::min(kSequenceLength, total - sent));
        size_t failedAt = 0;
        const std::string broken = Replay(events, failedAt);
        // Replay gives the full length for a sequence that holds, so sent counts the events really
        // applied.
        sent += static_cast<int>(failedAt);
        if (broken.empty()) continue;
        // Every event was checked, so no shorter prefix breaks the window; one more run from
        // a fresh window shows the prefix alone does it.
        const std::vector<TEvent> prefix(events.begin(),
                                         events.begin() + static_cast<long>(failedAt));
        size_t played = 0;
        const std::string again = Replay(prefix, played);
        const std::vector<TEvent> fewest = Minimised(prefix);
        // FAIL leaves the test at once, so the first broken sequence ends the run. The seed and
        // count it prints are enough to reproduce it, because a run limited to failedAt events
        // draws exactly this prefix.
        FAIL() << "seed " << seed << ", after event " << failedAt << " of its sequence: " << broken
               << "\nshortest prefix (" << failedAt
               << " events; replayed: " << (again.empty() ? "does not break it again" : again)
               << "):\n"
               << Joined(prefix, prefix.size()).toStdString()
               << "reproduce with QUELLAR_MONKEY_SEED=" << seed
               << " QUELLAR_MONKEY_EVENTS=" << failedAt << "\nthe fewest of them that still do ("
               << Replay(fewest, played) << "):\n"
               << Joined(fewest, fewest.size()).toStdString();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("monkey: %d events from seed %u on, in %.1f s (%.0f per second)\n", sent, firstSeed,
                seconds, sent / seconds);
}

}  // namespace
