#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <string>

#include "../support/DialogInput.h"
#include "MainWindowFixture.h"

// The main window with its grid focused, in a folder of the test's own (named in Cyrillic)
// that is the program's current one, where the file dialogs start.
class PatternFiles : public FocusedGridWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = QDir(dir_.path()).filePath(QStringLiteral("Образцы"));
        ASSERT_TRUE(QDir().mkpath(folder_));
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder_));
        FocusedGridWindow::SetUp();
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    QString InFolder(const QString& name) const { return QDir(folder_).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(InFolder(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray Read(const QString& name) const {
        QFile file(InFolder(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList Files() const { return QDir(folder_).entryList(QDir::Files | QDir::Hidden); }
    std::string Notice() const { return Grid()->accessibleDescription().toStdString(); }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Grid(), key, modifiers);
    }
    // Ctrl+O or Ctrl+S, and the name entered in the dialog that comes up; Escape for none. A
    // save over a file that is there is confirmed when asked.
    enum TOverwrite { kNotAsked, kConfirmed };
    void Choose(Qt::Key key, const QString& name, TOverwrite overwrite = kNotAsked) {
        steps_.When<QFileDialog>([name](QFileDialog& dialog) {
            if (name.isEmpty())
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                TDialogSteps::Enter(dialog, name);
        });
        if (overwrite == kConfirmed)
            steps_.When<QMessageBox>(
                [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
        Key(key, Qt::ControlModifier);
        EXPECT_EQ(ShownWindow<QFileDialog>(), nullptr) << "the dialog is still up";
        // The window is the active one again once the dialog is gone, as on a desktop.
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    }

    TDialogSteps steps_;
    QTemporaryDir dir_;
    QString folder_;
    QString previous_;
};
