// «Библиотека образцов» driven as a user drives it: Ctrl+L in the window, keys typed into the
// dialog, Enter, Escape and a double click.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "../support/DialogInput.h"
#include "MainWindowFixture.h"

namespace {

// The window with its grid focused and a data folder of the test's own: its own patterns
// folder, empty unless a test writes there.
class Library : public FocusedGridWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(data_.isValid());
        previous_ = qgetenv("XDG_DATA_HOME");
        hadPrevious_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data_.path().toUtf8());
        FocusedGridWindow::SetUp();
    }
    void TearDown() override {
        if (hadPrevious_)
            qputenv("XDG_DATA_HOME", previous_);
        else
            qunsetenv("XDG_DATA_HOME");
    }

    QString OwnFolder() const { return data_.path() + "/quellar/patterns"; }
    void WriteOwn(const QString& name, const QByteArray& text) const {
        const QString folder = OwnFolder();
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
    }

    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Each character as the keyboard sends it: a Cyrillic layout's keys carry the letter's
    // code as their key, which QTest's Latin table has not.
    static void Type(const QString& text) {
        for (const QChar c : text) {
            QWidget* to = QApplication::focusWidget();
            if (c.unicode() < 0x80) {
                QTest::keyClicks(to, QString(c));
                continue;
            }
            const int key = c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(to, &press);
            QApplication::sendEvent(to, &release);
        }
    }

    // Ctrl+L in the window, and the dialog it brings up, focused on its search box.
    QWidget* Open() {
        Press(Qt::Key_L, Qt::ControlModifier);
        QWidget* dialog = QApplication::activeModalWidget();
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_NE(dialog, Window());
        EXPECT_EQ(QApplication::focusWidget(), dialog->findChild<QLineEdit*>());
        return dialog;
    }
    static QListWidget* List(QWidget* dialog) { return dialog->findChild<QListWidget*>(); }

    // The names of the items the list shows, headings left out, as a screen reader reads them.
    static std::vector<std::string> Names(QWidget* dialog) {
        std::vector<std::string> names;
        QListWidget* list = List(dialog);
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->flags() & Qt::ItemIsSelectable)
                names.push_back(
                    list->item(row)->data(Qt::AccessibleTextRole).toString().toStdString());
        return names;
    }
    static std::string Current(QWidget* dialog) {
        const QListWidgetItem* item = List(dialog)->currentItem();
        return item ? item->data(Qt::AccessibleTextRole).toString().toStdString() : "";
    }

    // The cells of the field from (col, row), rows joined by '/': '#' live, '.' dead.
    std::string Cells(int col, int row, int cols, int rows) const {
        const TCellField& cells = TMainFormProbe::Cells(*form);
        std::string picture;
        for (int r = 0; r < rows; ++r) {
            if (r > 0) picture += '/';
            for (int c = 0; c < cols; ++c)
                picture += cells[row + 1 + r][col + 1 + c] ? '#' : '.';
        }
        return picture;
    }
    std::string Notice() const { return Grid()->accessibleDescription().toStdString(); }

private:
    QTemporaryDir data_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

TEST_F(Library, SearchFindsEitherNameAnywhereInEitherCase) {
    struct TCase {
        QString typed;
        std::vector<std::string> shown;
    };
    const TCase cases[] = {
        {"glider", {"Глайдер (Glider)", "Ружьё Госпера (Gosper glider gun)"}},
        {"GLIDER GUN", {"Ружьё Госпера (Gosper glider gun)"}},
        {"глайдер", {"Глайдер (Glider)"}},
        {"ГЛАЙ", {"Глайдер (Glider)"}},
        {"натюрморт", {}},  // a kind is no name
    };
    QWidget* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    for (const TCase& c : cases) {
        // Emptied as a user does it: all of it selected, then deleted.
        Press(Qt::Key_A, Qt::ControlModifier);
        Press(Qt::Key_Delete);
        Type(c.typed);
        EXPECT_EQ(Names(dialog), c.shown) << c.typed.toStdString();
        EXPECT_EQ(Current(dialog), c.shown.empty() ? "" : c.shown.front())
            << "the first is current";
    }
}

// Every text of the dialog is drawable in its font and fits: the label before the search box,
// each item's name and line beside its picture in the list.
TEST_F(Library, EveryTextOfTheDialogHasItsGlyphsAndFits) {
    QWidget* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const TLibraryForm* library = TMainFormProbe::LibraryForm(*form);
    ASSERT_NE(library, nullptr);
    const auto fits = [](const QWidget* widget, const QString& text, int room) {
        const QFontMetrics metrics(widget->font());
        for (const char32_t c : text.toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(c))
                << "no glyph U+" << std::hex << static_cast<unsigned>(c) << " in "
                << QFontInfo(widget->font()).family().toStdString();
        EXPECT_LE(metrics.horizontalAdvance(text), room) << text.toStdString();
    };
    const QWidget* label = Native(library->Label1);
    fits(label, QString::fromStdString(library->Label1->Caption()), label->width());
    EXPECT_LT(library->Label1->BoundsRect().Right, library->SearchEdit->Left());
    QListWidget* list = List(dialog);
    // The picture, and a margin of the style's on either side of it and of the text.
    const int room = list->viewport()->width() - list->iconSize().width() - 4 * 4;
    for (int row = 0; row < list->count(); ++row)
        for (const QString& line : list->item(row)->text().split('\n'))
            fits(list, line, room);
}

// Ctrl+L is the window's wherever the focus is: a size edit keeps no use for it.
TEST_F(Library, CtrlLOpensTheDialogFromEveryControlOfTheWindow) {
    for (TControl* control :
         std::vector<TControl*>{form->WSizeEdit, form->HSizeEdit, form->StartBtn, form->LifeGrid}) {
        control->SetFocus();
        ASSERT_TRUE(control->Focused()) << control->Name();
        QWidget* dialog = Open();
        ASSERT_NE(dialog, nullptr) << control->Name();
        Press(Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << control->Name();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window())) << "the window is active again";
        EXPECT_TRUE(control->Focused()) << "the focus is back on " << control->Name();
    }
    EXPECT_EQ(form->WSizeEdit->Text(), "10");
}

TEST_F(Library, ListsEveryPatternUnderItsKindsHeadingWithAPictureAndADescription) {
    QWidget* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    QListWidget* list = List(dialog);
    std::vector<std::string> headings;
    int items = 0;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        if (!(item->flags() & Qt::ItemIsSelectable)) {
            headings.push_back(item->text().toStdString());
            continue;
        }
        ++items;
        EXPECT_FALSE(item->icon().isNull()) << item->text().toStdString();
        EXPECT_FALSE(item->data(Qt::AccessibleDescriptionRole).toString().isEmpty());
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"Натюрморты", "Осцилляторы",
                                                  "Космические корабли", "Ружья", "Долгожители"}));
    EXPECT_GE(items, 30);
}

// Enter places the pattern with its top left at the current cell; one Ctrl+Z takes it back.
TEST_F(Library, EnterPlacesTheChosenPatternAtTheCurrentCellAsOneEdit) {
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Down);
    const TBytes before = WholeField();
    QWidget* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Type("glider");
    Press(Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Cells(2, 1, 3, 3), ".#./..#/###");
    EXPECT_EQ(Cells(0, 0, 6, 1), "......");
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window())) << "the window is active again";
    EXPECT_EQ(QApplication::focusWidget(), Grid()) << "with the focus where it was";
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(WholeField() == before) << "one undo takes the whole pattern back";
}

// The arrows in the search box move in the list, passing the headings by; a double click places.
TEST_F(Library, ArrowsMoveInTheListAndADoubleClickPlaces) {
    QWidget* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    QListWidget* list = List(dialog);
    const std::vector<std::string> names = Names(dialog);
    ASSERT_GT(names.size(), 12u);
    Press(Qt::Key_Down);
    EXPECT_EQ(Current(dialog), names[1]);
    for (int i = 0; i < 10; ++i)
        Press(Qt::Key_Down);
    EXPECT_EQ(Current(dialog), names[11]) << "past the first heading";
    Press(Qt::Key_Up);
    EXPECT_EQ(Current(dialog), names[10]);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(Current(dialog), names[2]);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list) << "the list takes the focus next";
    Press(Qt::Key_Home);
    EXPECT_EQ(Current(dialog), names[0]);
    Press(Qt::Key_End);
    EXPECT_EQ(Current(dialog), names.back());

    Type("");
    QListWidgetItem* block = list->findItems("Блок (Block)", Qt::MatchStartsWith).value(0);
    ASSERT_NE(block, nullptr);
    const QPoint at = list->visualItemRect(block).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Cells(0, 0, 3, 3), "##./##./...");
}

TEST_F(Library, EscapeClosesTheDialogAndChangesNothing) {
    Press(Qt::Key_Space);
    const TBytes before = WholeField();
    const int rings = TMainFormProbe::BellRings();
    QWidget* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Type("pulsar");
    Press(Qt::Key_Down);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(WholeField() == before);
    EXPECT_EQ(form->WSizeEdit->Text(), "10");
    EXPECT_EQ(form->HSizeEdit->Text(), "10");
    EXPECT_EQ(TMainFormProbe::BellRings(), rings);
    EXPECT_TRUE(Notice().empty());
}

// A pattern larger than the field grows it, as a paste does.
TEST_F(Library, APatternLargerThanTheFieldGrowsIt) {
    QWidget* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Type("pulsar");
    Press(Qt::Key_Enter);
    EXPECT_EQ(form->WSizeEdit->Value(), 13);
    EXPECT_EQ(form->HSizeEdit->Value(), 13);
    EXPECT_EQ(Cells(0, 0, 13, 1), "..###...###..");
}

// Where a paste of the gun from the clipboard is refused, a pick of it from the library is too,
// with the same bell and words, and the field stays as it was.
TEST_F(Library, APatternThatCannotFitFromTheCurrentCellIsRefusedAsAPasteIs) {
    form->HSizeEdit->SetFocus();
    Press(Qt::Key_A, Qt::ControlModifier);
    Type("100");
    form->LifeGrid->SetFocus();
    QTest::keyClick(Grid(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(form->LifeGrid->Col(), 99);
    QFile gun(QStringLiteral(QUELLAR_LIBRARY_DIR "/gosper-glider-gun.rle"));
    ASSERT_TRUE(gun.open(QIODevice::ReadOnly));
    QGuiApplication::clipboard()->setText(QString::fromUtf8(gun.readAll()));
    const TBytes before = WholeField();
    int rings = TMainFormProbe::BellRings();
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(TMainFormProbe::BellRings() - rings, 1);
    const std::string pasteSaid = Notice();
    ASSERT_NE(pasteSaid.find("не помещается"), std::string::npos) << pasteSaid;

    rings = TMainFormProbe::BellRings();
    QWidget* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Type("gosper");
    Press(Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(TMainFormProbe::BellRings() - rings, 1);
    EXPECT_EQ(Notice(), pasteSaid);
    EXPECT_TRUE(WholeField() == before);
}

TEST_F(Library, TheUsersOwnFolderIsAGroupOfItsOwnWithABrokenFileGreyedWithItsReason) {
    WriteOwn("my-ship.rle", "#N My ship\nx = 2, y = 1, rule = B3/S23\n2o!\n");
    WriteOwn("broken.rle", "x = 2, y = 1, rule = B3/S23\n2o$3o!\n");
    QWidget* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    QListWidget* list = List(dialog);
    const int last = list->count() - 1;
    ASSERT_GE(last, 2);
    EXPECT_EQ(list->item(last - 2)->text().toStdString(), "Мои образцы");
    const QListWidgetItem* broken = list->item(last - 1);
    EXPECT_EQ(broken->data(Qt::AccessibleTextRole).toString(), "broken.rle");
    const std::string reason = broken->data(Qt::AccessibleDescriptionRole).toString().toStdString();
    EXPECT_EQ(reason.rfind("не читается: строка 2", 0), 0u) << reason;
    EXPECT_EQ(broken->foreground().color(), TMainFormProbe::ToQColor(clGrayText)) << "greyed";
    EXPECT_EQ(list->item(last)->data(Qt::AccessibleTextRole).toString(), "My ship");

    // The broken one is read out, never placed.
    Press(Qt::Key_Tab);
    Press(Qt::Key_End);
    Press(Qt::Key_Up);
    Press(Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Cells(0, 0, 3, 1), "##.");
}

// What Ctrl+S saves into the user's folder is in the library the next time it opens.
TEST_F(Library, ACtrlSIntoTheUsersFolderAddsTheFieldToIt) {
    ASSERT_TRUE(QDir().mkpath(OwnFolder()));
    Press(Qt::Key_Space);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    Press(Qt::Key_Space);
    {
        // The save dialog starts in the current folder, as a user's terminal would have it.
        const QString previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(OwnFolder()));
        TDialogSteps steps;
        steps.When<QFileDialog>(
            [](QFileDialog& dialog) { TDialogSteps::Enter(dialog, QStringLiteral("Двойка")); });
        Press(Qt::Key_S, Qt::ControlModifier);
        QDir::setCurrent(previous);
    }
    ASSERT_TRUE(QFile::exists(OwnFolder() + QStringLiteral("/Двойка.rle")));
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    form->LifeGrid->SetFocus();
    Press(Qt::Key_Home);
    Press(Qt::Key_Down);

    QWidget* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Type(QStringLiteral("двойка"));
    EXPECT_EQ(Names(dialog), std::vector<std::string>{"Двойка"});
    Press(Qt::Key_Return);
    EXPECT_EQ(Cells(0, 0, 4, 2), "#.#./#.#.") << "the saved field again, one row down";
}

// A screen reader hears each item's name and description from the list's own interface.
TEST_F(Library, AScreenReaderReadsEachItemsNameAndDescription) {
    QWidget* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Type("глайдер");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List(dialog));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), "Образцы");
    QAccessibleInterface* search =
        QAccessible::queryAccessibleInterface(dialog->findChild<QLineEdit*>());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->text(QAccessible::Name), "Найти:") << "named by its label";
    std::vector<std::pair<std::string, std::string>> read;
    for (int i = 0; i < list->childCount(); ++i)
        read.emplace_back(list->child(i)->text(QAccessible::Name).toStdString(),
                          list->child(i)->text(QAccessible::Description).toStdString());
    EXPECT_EQ(
        read,
        (std::vector<std::pair<std::string, std::string>>{
            {"Космические корабли", ""},
            {"Глайдер (Glider)", "космический корабль, период 4, скорость c/4, 3 × 3 клетки"}}));
}

}  // namespace
