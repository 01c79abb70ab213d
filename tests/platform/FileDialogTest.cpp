/*
 * Drives the open and save dialogs as a user would, by typing and clicking in the real Qt widgets,
 * and checks what the components report afterwards. Execute blocks until its dialog closes, so a
 * test first hands the fixture a step for the window it expects, then calls Execute, and the step
 * runs while that call is still in progress. Names go in as typed text and come back as full UTF-8
 * paths under the fixture's temporary folder. The starting folder is shared by both kinds of
 * dialog and outlives a single component, so the fixture clears it before a test. The last tests
 * need no window: they load a form from layout text and check the properties read, or the error
 * raised.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "../support/DialogInput.h"
#include "DialogFolder.h"
#include "FileDialogs.h"
#include "Form.h"
#include "Published.h"
#include "QtBridge.h"
#include "ShownHost.h"

namespace {

// The user at the dialogs, in a folder of the test's own, named in Cyrillic, which is the
// program's current folder.
class FileDialog_ : public ::testing::Test {
protected:
    // The order matters: the old current folder is noted before it is changed, and the host is
    // shown and active before a test opens a dialog over it.
    void SetUp() override {
        // The remembered folder is state outside the fixture; left over from an earlier test, it
        // would be used instead of the current folder.
        ForgetDialogFolder();
        ASSERT_TRUE(dir_.isValid());
        folder_ = QDir(dir_.path()).filePath(QStringLiteral("Образцы"));
        ASSERT_TRUE(QDir().mkpath(folder_));
        // The program's current folder, where the first dialog starts.
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder_));
        host_ = MakeHost(300, 200);
        ASSERT_NO_FATAL_FAILURE(ShowActiveHost(*host_));
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time dir_ removes it.
    void TearDown() override { QDir::setCurrent(previous_); }

    // Queues a step for the next window of type T. Call it before whatever opens that window,
    // since Execute does not return until the window is closed. Steps capture locals by reference,
    // which works because the test is still inside Execute when they run.
    template <class T>
    void When(std::function<void(T&)> step) {
        steps_.When<T>(std::move(step));
    }
    static void Enter(QFileDialog& dialog, const QString& name) {
        TDialogSteps::Enter(dialog, name);
    }

    QString InFolder(const QString& name) const { return QDir(folder_).filePath(name); }
    // An ASSERT leaves only the function it stands in, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void MakeFile(const QString& name) const {
        QFile file(InFolder(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("o!\n");
    }

    // Members are destroyed in reverse order: the host and its dialogs go first, then the folder,
    // and the steps last.
    TDialogSteps steps_;  // the steps end with the test
    QTemporaryDir dir_;
    QString folder_;  // a folder of the test's, named in Cyrillic, and the current one
    QString previous_;
    TOwned<TPanel> host_;
};

// Returns a raw pointer that the caller must not delete and must not use once the owner is gone.
template <class TDialog>
TDialog* MakeDialog(TPanel& owner) {
    return new TDialog(&owner);  // ended with its owner
}

TEST_F(FileDialog_, OpenShowsModalToTheOwnersWindowAndGivesTheFileTypedAndEntered) {
    ASSERT_NO_FATAL_FAILURE(MakeFile(QStringLiteral("Глайдер.rle")));
    auto* open = MakeDialog<TOpenDialog>(*host_);
    open->SetTitle("Открыть образец");
    // A name set beforehand, for a file never created: the result has to come from what is typed,
    // not from this.
    open->SetFileName(InFolder(QStringLiteral("прежний.rle")).toStdString());
    When<QFileDialog>([&](QFileDialog& dialog) {
        // The parent is the top-level window around the host panel, not the panel itself.
        EXPECT_EQ(dialog.window()->parentWidget(), NativeWidget(*host_)->window());
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Открыть образец"));
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.directory().absolutePath(), folder_) << "not the current folder";
        // Left to the platform: a desktop that has a dialog of its own shows that one.
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        Enter(dialog, QStringLiteral("Глайдер.rle"));
    });
    EXPECT_TRUE(open->Execute());
    // Only the bare name was typed; the component returns it joined to the dialog's folder.
    EXPECT_EQ(open->FileName(), InFolder(QStringLiteral("Глайдер.rle")).toStdString());
    EXPECT_EQ(ShownWindow<QFileDialog>(), nullptr);
}

TEST_F(FileDialog_, OpenTakesOnlyAFileThatExists) {
    ASSERT_NO_FATAL_FAILURE(MakeFile(QStringLiteral("есть.rle")));
    auto* open = MakeDialog<TOpenDialog>(*host_);
    // Stays false if no message box appears, so a silent refusal fails the test too.
    bool told = false;
    When<QFileDialog>([&](QFileDialog& dialog) {
        // Queued from inside the dialog's step, because the box opens during the Enter below.
        // Enter comes back only after the box is answered, so told can be checked straight after
        // it.
        When<QMessageBox>([&](QMessageBox& box) {
            told = box.text().contains(QStringLiteral("нет.rle"));
            QTest::keyClick(&box, Qt::Key_Return);
        });
        Enter(dialog, QStringLiteral("нет.rle"));
        EXPECT_TRUE(told) << "the user was not told the file is not there";
        EXPECT_TRUE(dialog.isVisible()) << "a name that names no file was taken";
        // The same dialog, still up after the refusal, now gets a name that exists, and this one
        // lets Execute return true.
        Enter(dialog, QStringLiteral("есть.rle"));
    });
    EXPECT_TRUE(open->Execute());
    EXPECT_EQ(open->FileName(), InFolder(QStringLiteral("есть.rle")).toStdString());
}

// Escape closes the dialog; Execute says so and the name is the one set before.
TEST_F(FileDialog_, EscapeCancelsEitherDialogLeavingFileNameAsItWas) {
    // One array of the base type runs both kinds through the same steps; the second opens only
    // after the first has closed.
    TFileDialog* dialogs[] = {MakeDialog<TOpenDialog>(*host_), MakeDialog<TSaveDialog>(*host_)};
    for (TFileDialog* dialog : dialogs) {
        dialog->SetFileName("/где-то/прежний.rle");
        When<QFileDialog>([](QFileDialog& shown) {
            // The object name Qt gives the name field in its own widget dialog.
            auto* edit = shown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            // Typed but not entered, so that FileName would show it if cancelling copied the
            // field's text.
            TypeText(edit, QStringLiteral("другой"));
            QTest::keyClick(edit, Qt::Key_Escape);
        });
        EXPECT_FALSE(dialog->Execute()) << dialog->ClassName();
        EXPECT_EQ(dialog->FileName(), "/где-то/прежний.rle") << dialog->ClassName();
        EXPECT_EQ(ShownWindow<QFileDialog>(), nullptr);
    }
}

TEST_F(FileDialog_, TheFiltersPatternsAreTheDialogsNameFiltersAndChooseTheFilesListed) {
    // Seven files, of which the first filter matches five; f.png and the extensionless g must stay
    // out of the list.
    for (const char* name : {"a.rle", "b.cells", "c.lif", "d.life", "e.txt", "f.png", "g"})
        ASSERT_NO_FATAL_FAILURE(MakeFile(QString::fromUtf8(name)));
    auto* open = MakeDialog<TOpenDialog>(*host_);
    // Descriptions and patterns alternate between bars, with semicolons between the patterns of
    // one filter. Both descriptions already show their patterns in brackets, and the dialog must
    // list them unchanged, without a second set.
    open->SetFilter(
        "Образцы (*.rle *.cells *.lif *.life *.txt)|*.rle;*.cells;*.lif;*.life;*.txt|"
        "Все файлы (*)|*");
    QStringList listed;
    When<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.nameFilters(),
                  (QStringList{QStringLiteral("Образцы (*.rle *.cells *.lif *.life *.txt)"),
                               QStringLiteral("Все файлы (*)")}));
        EXPECT_EQ(dialog.selectedNameFilter(), dialog.nameFilters().value(0));
        // If there is no such view, listed stays empty and the comparison after Execute fails.
        auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
        if (view) {
            // The folder is read in the background: wait for the files the filter lets through.
            (void)QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 5; },
                                  5000);
            // The result of the wait is ignored on purpose: after a timeout the rows present are
            // still collected, and the final comparison shows which names are missing.
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
            // Makes the comparison independent of the order in which the view sorts its rows.
            listed.sort();
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(open->Execute());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("a.rle"), QStringLiteral("b.cells"),
                                   QStringLiteral("c.lif"), QStringLiteral("d.life"),
                                   QStringLiteral("e.txt")}));
}

// Every file dialog starts where the last one, of either kind, was closed with a choice; a
// cancelled one moves nothing.
TEST_F(FileDialog_, EachDialogStartsInTheFolderOfTheLastChoiceOfEither) {
    const QString other = InFolder(QStringLiteral("Другая папка"));
    ASSERT_TRUE(QDir().mkpath(other));
    auto* open = MakeDialog<TOpenDialog>(*host_);
    auto* save = MakeDialog<TSaveDialog>(*host_);
    QStringList started;
    // Called first in each step, before any typing can move the dialog to another folder.
    const auto note = [&](QFileDialog& dialog) { started << dialog.directory().absolutePath(); };
    When<QFileDialog>([&](QFileDialog& dialog) {
        note(dialog);
        Enter(dialog, QStringLiteral("Другая папка"));  // goes there
        Enter(dialog, QStringLiteral("новый.rle"));
    });
    // A choice has to be made here, or there is no remembered folder for the later dialogs to
    // start in.
    ASSERT_TRUE(save->Execute());
    When<QFileDialog>([&](QFileDialog& dialog) {
        note(dialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(open->Execute());
    // The dialog goes to the folder typed, and the user leaves it with Escape.
    When<QFileDialog>([&](QFileDialog& dialog) {
        note(dialog);
        // Moves the dialog up to folder_, so remembering the folder on cancel would make the last
        // entry folder_ instead of other.
        Enter(dialog, QStringLiteral(".."));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(save->Execute());
    When<QFileDialog>([&](QFileDialog& dialog) {
        note(dialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(open->Execute());
    // The first save starts in the current folder and chooses in other. The cancelled open and the
    // save that wandered to the parent leave that alone, so the remaining three start in other.
    EXPECT_EQ(started, (QStringList{folder_, other, other, other}));
}

// A folder remembered and gone since: the next dialog starts in the program's current folder.
TEST_F(FileDialog_, ADialogWhoseFolderIsGoneStartsInTheCurrentOne) {
    // Away from the current folder, and in one that stays: neither may pass for the fallback.
    const QString other = QDir(dir_.path()).filePath(QStringLiteral("Далеко/Глубже"));
    ASSERT_TRUE(QDir().mkpath(other));
    auto* save = MakeDialog<TSaveDialog>(*host_);
    When<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(other);  // as the user's clicks through the folders would
        Enter(dialog, QStringLiteral("новый.rle"));
    });
    ASSERT_TRUE(save->Execute());
    // Confirms the starting point: without a remembered folder the fallback would be reached for
    // the wrong reason.
    ASSERT_EQ(DialogFolder(), other);
    // Removes only the inner of the two folders. Its parent remains, so a dialog that climbed to
    // the nearest existing folder would start there and fail the check.
    ASSERT_TRUE(QDir(other).removeRecursively());
    QString started;
    When<QFileDialog>([&](QFileDialog& dialog) {
        started = dialog.directory().absolutePath();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // A new component of the other kind, which shows that the fallback does not depend on the
    // dialog that made the choice.
    EXPECT_FALSE(MakeDialog<TOpenDialog>(*host_)->Execute());
    EXPECT_EQ(started, folder_);
}

// The window going while its dialog is up (its display lost, the program told to end) takes
// the dialog and its component with it: Execute comes back with no choice, touching neither.
TEST_F(FileDialog_, TheWindowGoingWhileADialogIsUpEndsItWithNoChoice) {
    ASSERT_NO_FATAL_FAILURE(MakeFile(QStringLiteral("Глайдер.rle")));
    // Each pass builds a host of its own, because the step destroys it.
    for (const bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "save" : "open");
        TOwned<TPanel> host = MakeHost(300, 200);
        ASSERT_NO_FATAL_FAILURE(ShowActiveHost(*host));
        // The two pointer types have no common type for the conditional operator, so one branch is
        // cast to the base and the other converts to it.
        TFileDialog* dialog = saving ? static_cast<TFileDialog*>(MakeDialog<TSaveDialog>(*host))
                                     : MakeDialog<TOpenDialog>(*host);
        // Becomes null by itself when Qt destroys the widget, so it can be read after the window
        // has gone.
        QPointer<QFileDialog> shown;
        When<QFileDialog>([&](QFileDialog& up) {
            shown = &up;
            // The field holds the name of an existing file when the window goes, and still that
            // must not count as a choice.
            TypeText(up.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                     QStringLiteral("Глайдер.rle"));
            // Destroys the owner while Execute is on the stack. From here dialog points to a
            // destroyed component, so nothing after Execute may use it, not even for a failure
            // message.
            host.reset();
        });
        EXPECT_FALSE(dialog->Execute());
        EXPECT_TRUE(shown.isNull()) << "the dialog outlived its window";
    }
}

// What is typed, and the bare file name expected back, both in UTF-8; the test puts the folder in
// front of Chosen.
struct TTyped {
    const char* Typed;
    const char* Chosen;
};

TEST_F(FileDialog_, SaveAddsTheDefaultExtensionToANameWithout) {
    // Only a name with no extension gets one. In the last case the ending is already .txt, so the
    // earlier dot changes nothing and no .rle follows.
    const TTyped cases[] = {
        {"Глайдер", "Глайдер.rle"},
        {"Глайдер.cells", "Глайдер.cells"},
        {"ружьё.v2.txt", "ружьё.v2.txt"},
    };
    auto* save = MakeDialog<TSaveDialog>(*host_);
    save->SetDefaultExt("rle");
    save->SetFilter("Образцы RLE|*.rle|Все файлы (*)|*");
    for (const TTyped& c : cases) {
        // The dialog only returns a name and nothing is written, so no question about overwriting
        // comes up between cases.
        When<QFileDialog>([&](QFileDialog& dialog) { Enter(dialog, QString::fromUtf8(c.Typed)); });
        EXPECT_TRUE(save->Execute()) << c.Typed;
        EXPECT_EQ(save->FileName(), InFolder(QString::fromUtf8(c.Chosen)).toStdString()) << c.Typed;
    }
}

// The file type chosen in the dialog's list gives its extension to a name typed without one,
// and FilterIndex says which was chosen; "Все файлы" leaves DefaultExt.
TEST_F(FileDialog_, SaveGivesANameWithoutExtensionTheChosenFiltersAndTellsWhichItWas) {
    struct TChoice {
        int Downs;  // presses of Down in the list of file types
        const char* Typed;
        const char* Chosen;
        int Index;
    };
    // FilterIndex counts from 1, so two presses of Down from the first entry give 3. The fourth
    // entry has no extension of its own and falls back to rle from DefaultExt. In the last case
    // the typed .png wins over the chosen SVG type, while the index still reports 3.
    const TChoice cases[] = {
        {0, "Глайдер", "Глайдер.rle", 1}, {1, "Глайдер", "Глайдер.png", 2},
        {2, "Глайдер", "Глайдер.svg", 3}, {3, "Глайдер", "Глайдер.rle", 4},
        {2, "ружьё.png", "ружьё.png", 3},
    };
    auto* save = MakeDialog<TSaveDialog>(*host_);
    save->SetDefaultExt("rle");
    save->SetFilter(
        "Образцы RLE (*.rle)|*.rle|Изображение PNG (*.png)|*.png|Изображение SVG (*.svg)|*.svg|"
        "Все файлы (*)|*");
    for (const TChoice& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Downs << " down, " << c.Typed);
        // The previous case leaves its own index behind; without this reset the presses of Down
        // would be counted from there.
        save->SetFilterIndex(1);
        When<QFileDialog>([&](QFileDialog& dialog) {
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            types->setFocus();
            for (int k = 0; k < c.Downs; ++k)
                QTest::keyClick(types, Qt::Key_Down);
            Enter(dialog, QString::fromUtf8(c.Typed));
        });
        EXPECT_TRUE(save->Execute());
        EXPECT_EQ(save->FileName(), InFolder(QString::fromUtf8(c.Chosen)).toStdString());
        EXPECT_EQ(save->FilterIndex(), c.Index);
    }
}

TEST_F(FileDialog_, SaveOverAFileThatExistsAsksFirstAndNoKeepsTheDialogUp) {
    ASSERT_NO_FATAL_FAILURE(MakeFile(QStringLiteral("старый.rle")));
    auto* save = MakeDialog<TSaveDialog>(*host_);
    save->SetDefaultExt("rle");
    // Counts both questions, so a save that overwrites without asking is caught even though
    // Execute succeeds.
    int asked = 0;
    When<QFileDialog>([&](QFileDialog& dialog) {
        When<QMessageBox>([&](QMessageBox& box) {
            ++asked;
            QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
        });
        Enter(dialog, QStringLiteral("старый"));  // the extension added, it names the file
        EXPECT_TRUE(dialog.isVisible()) << "No closed the dialog";
        // Queued only after the first question has been answered No, so this step meets the second
        // one.
        When<QMessageBox>([&](QMessageBox& box) {
            ++asked;
            QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
        });
        Enter(dialog, QStringLiteral("старый.rle"));
    });
    EXPECT_TRUE(save->Execute());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(save->FileName(), InFolder(QStringLiteral("старый.rle")).toStdString());
}

// A form whose layout makes the dialogs.
class TDialogsForm : public TForm {
public:
    static constexpr const char* KindName = "TDialogsForm";
    explicit TDialogsForm(std::string layout) : TForm(nullptr), layout_(std::move(layout)) {}
    const char* ClassName() const override { return KindName; }

    // Both pointers are null until Load has read the layout; Publish is what ties them to the
    // objects named there.
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;

protected:
    void Publish(TPublishTable& table) override {
        // The name must match the object's name in DialogsLayout, or the field is not filled.
        table.Member("OpenDialog1", OpenDialog1);
        table.Member("SaveDialog1", SaveDialog1);
    }
    // A view into layout_, valid only while the form lives and the string is unchanged.
    std::string_view LayoutText() const override { return layout_; }
    // Stands in front of the line number in a layout error, which the last test looks for.
    std::string LayoutSourceName() const override { return "dialogs.layout"; }

private:
    std::string layout_;
};

std::string DialogsLayout(const std::string& filter) {
    return "object Form1: TDialogsForm\n"
           "  object OpenDialog1: TOpenDialog\n"
           "    Filter = '" +
           filter +
           "'\n"
           "    Title = 'Открыть'\n"
           "  end\n"
           "  object SaveDialog1: TSaveDialog\n"
           "    DefaultExt = 'rle'\n"
           "    FileName = 'Без имени.rle'\n"
           "  end\n"
           "end\n";
}

TEST(FileDialogLayout, ALayoutMakesBothDialogsWithTheirProperties) {
    TOwned<TDialogsForm> form =
        MakeOwned<TDialogsForm>(DialogsLayout("Образцы RLE (*.rle)|*.rle|Все файлы (*)|*"));
    form->Load();
    ASSERT_NE(form->OpenDialog1, nullptr);
    ASSERT_NE(form->SaveDialog1, nullptr);
    EXPECT_EQ(form->OpenDialog1->Filter(), "Образцы RLE (*.rle)|*.rle|Все файлы (*)|*");
    EXPECT_EQ(form->OpenDialog1->Title(), "Открыть");
    EXPECT_EQ(form->SaveDialog1->DefaultExt(), "rle");
    EXPECT_EQ(form->SaveDialog1->FileName(), "Без имени.rle");
}

TEST(FileDialogLayout, AFilterWithADescriptionLackingItsPatternsIsAnErrorOfTheLine) {
    // Three ways to lack patterns: a lone description, a last description with nothing after it,
    // and an empty part between two bars.
    for (const char* filter : {"Образцы", "Образцы|*.rle|Все файлы", "Образцы||Все файлы|*"}) {
        TOwned<TDialogsForm> form = MakeOwned<TDialogsForm>(DialogsLayout(filter));
        try {
            form->Load();
            // Reached only if Load accepts the bad filter.
            ADD_FAILURE() << "taken: " << filter;
        } catch (const ELayoutError& error) {
            // Source name and line together: the Filter property stands on the third line of the
            // layout.
            EXPECT_NE(std::string(error.what()).find("dialogs.layout:3"), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
