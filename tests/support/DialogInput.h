#pragma once

// A user at the toolkit's own dialogs, for the tests that open one: each step waits for a window
// of its kind to show, from inside the modal loop of whoever shows it, and then acts on it with
// real keys and clicks. Steps are queued before the call that shows the window, as that call
// does not return until it is done. A step whose window never comes fails the test, and a
// safety net closes whatever is left up after 30 s, so a broken dialog fails instead of hanging.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

// The shown window of kind T, or none.
template <class T>
T* ShownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (T* found = qobject_cast<T*>(widget); found && found->isVisible()) return found;
    return nullptr;
}

// Types text key by key. QTest::keyClicks knows ASCII alone; a letter beyond it comes as a
// keyboard in its script sends it, its key the letter's capital and its text the letter.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
    }
}

class TDialogSteps {
public:
    // The toolkit's own dialog, the one these keys drive; a desktop's would be out of reach.
    TDialogSteps() {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        QTimer::singleShot(30000, &steps_, [] {
            if (auto* box = ShownWindow<QMessageBox>()) box->reject();
            if (auto* dialog = ShownWindow<QFileDialog>()) dialog->reject();
        });
    }
    ~TDialogSteps() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false); }
    TDialogSteps(const TDialogSteps&) = delete;
    TDialogSteps& operator=(const TDialogSteps&) = delete;

    template <class T>
    void When(std::function<void(T&)> step) {
        QTimer::singleShot(0, &steps_, [step] {
            T* window = nullptr;
            if (!QTest::qWaitFor([&] { return (window = ShownWindow<T>()) != nullptr; }, 5000)) {
                ADD_FAILURE() << "no " << T::staticMetaObject.className() << " came up";
                return;
            }
            step(*window);
        });
    }

    // Types name into the dialog's name field in place of what it holds, and presses Enter.
    static void Enter(QFileDialog& dialog, const QString& name) {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        TypeText(edit, name);
        // The names that complete what was typed may be up in a list, which takes Enter for
        // itself: the user closes it first.
        if (QCompleter* completer = edit->completer(); completer && completer->popup()->isVisible())
            QTest::keyClick(completer->popup(), Qt::Key_Escape);
        QTest::keyClick(edit, Qt::Key_Return);
    }

private:
    QObject steps_;  // the steps end with it
};
