// The components the pattern library's dialog is built from: the edit, the picture list and a
// form shown as a modal dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "Edit.h"
#include "Form.h"
#include "PictureList.h"
#include "Published.h"
#include "QtBridge.h"

namespace {

TPictureItem Item(std::string caption, bool enabled = true) {
    return {std::move(caption), "what it is", 2, 1, {1, 0}, enabled};
}

// A form with a search edit that hands its arrows to a list of two groups of items.
class PictureListForm : public ::testing::Test {
protected:
    void SetUp() override {
        form->SetClientWidth(300);
        form->SetClientHeight(300);
        edit->SetParent(form.get());
        edit->SetBounds(8, 8, 200, 21);
        edit->SetTabOrder(0);
        edit->SetArrowsTo(list);
        list->SetParent(form.get());
        list->SetBounds(8, 40, 280, 250);
        list->SetTabOrder(1);
        list->AddGroup("First");
        list->AddItem(Item("a"));
        list->AddItem(Item("b"));
        list->AddGroup("Second");
        list->AddItem(Item("c", false));
        list->AddItem(Item("d"));
        list->SetItemIndex(0);
        list->SetOnChoose([this](TObject* sender) {
            EXPECT_EQ(sender, list);
            chosen.push_back(list->Items(list->ItemIndex()).Caption);
        });
        QWidget* window = NativeWidget(*form);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    QListWidget* Widget() const { return static_cast<QListWidget*>(NativeWidget(*list)); }

    TOwned<TForm> form = MakeOwned<TForm>(nullptr);
    TEdit* edit = new TEdit(form.get());
    TPictureList* list = new TPictureList(form.get());
    std::vector<std::string> chosen;
};

// Keys to the list and the item current after each, from the edit and from the list itself.
TEST_F(PictureListForm, KeysMoveBetweenItemsPassingHeadingsByFromTheListAndFromTheEdit) {
    struct TCase {
        Qt::Key key;
        int index;
    };
    const TCase cases[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2},    {Qt::Key_Down, 3},
                           {Qt::Key_Down, 3}, {Qt::Key_Up, 2},      {Qt::Key_PageUp, 0},
                           {Qt::Key_Up, 0},   {Qt::Key_PageDown, 3}};
    for (TControl* from : {static_cast<TControl*>(edit), static_cast<TControl*>(list)}) {
        list->SetItemIndex(0);
        from->SetFocus();
        for (const TCase& c : cases) {
            QTest::keyClick(NativeWidget(*from), c.key);
            EXPECT_EQ(list->ItemIndex(), c.index) << from->ClassName() << ", key " << c.key;
            EXPECT_TRUE(Widget()->currentItem()->flags() & Qt::ItemIsSelectable);
        }
        EXPECT_TRUE(from->Focused()) << "the focus stays";
    }
    list->SetFocus();
    QTest::keyClick(Widget(), Qt::Key_Home);
    EXPECT_EQ(list->ItemIndex(), 0);
    QTest::keyClick(Widget(), Qt::Key_End);
    EXPECT_EQ(list->ItemIndex(), 3);
}

// Enter, Return and a double click choose an enabled item, from the edit too; a greyed one and
// a heading are never chosen.
TEST_F(PictureListForm, EnterAndADoubleClickChooseOnlyAnEnabledItem) {
    edit->SetFocus();
    QTest::keyClick(NativeWidget(*edit), Qt::Key_Return);
    list->SetItemIndex(1);
    QTest::keyClick(NativeWidget(*edit), Qt::Key_Enter);
    list->SetItemIndex(2);
    QTest::keyClick(NativeWidget(*edit), Qt::Key_Return);
    EXPECT_EQ(chosen, (std::vector<std::string>{"a", "b"}));

    chosen.clear();
    QWidget* viewport = Widget()->viewport();
    for (int row : {4, 5, 3}) {  // the greyed item, the last one, the second heading
        const QPoint at = Widget()->visualItemRect(Widget()->item(row)).center();
        // As a mouse sends it: a click, then the second press that makes it double.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(chosen, (std::vector<std::string>{"d"}));
}

// The picture is the cells, drawn in the list's colour, and greyed for a greyed item.
TEST_F(PictureListForm, EachPictureIsDrawnFromItsCells) {
    list->SetCellColor(clRed);
    list->Clear();
    list->AddItem({"x", "", 2, 1, {1, 0}, true});
    list->AddItem({"y", "", 2, 1, {1, 0}, false});
    ASSERT_EQ(list->Count(), 2);
    for (int row : {0, 1}) {
        const QImage picture = Widget()->item(row)->icon().pixmap(QSize(40, 40), 1.0).toImage();
        ASSERT_FALSE(picture.isNull());
        // Two cells of 8 pixels side by side in the middle of the 40 pixel box.
        const QColor live = ToQColor(row == 0 ? clRed : clGrayText);
        EXPECT_EQ(picture.pixelColor(15, 20), live) << row;
        EXPECT_EQ(picture.pixelColor(23, 20), ToQColor(clWindow)) << row;
        EXPECT_EQ(picture.pixelColor(2, 2).alpha(), 0) << "nothing around the cells";
    }
}

TEST(Edit, OnChangeReportsTypedAndSetTextAndItsUndoKeysStayItsOwn) {
    TOwned<TForm> form = MakeOwned<TForm>(nullptr);
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    std::vector<std::string> heard;
    edit->SetOnChange([&](TObject*) { heard.push_back(edit->Text()); });
    int undone = 0;
    form->SetOnUndo([&](TObject*) { ++undone; });
    NativeWidget(*form)->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWidget(*form)));
    edit->SetFocus();
    edit->SetText("x");
    QTest::keyClicks(NativeWidget(*edit), "ab");
    EXPECT_EQ(heard, (std::vector<std::string>{"x", "xa", "xab"}));
    QTest::keyClick(NativeWidget(*edit), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(edit->Text(), "xab") << "the edit undid its own typing";
    EXPECT_EQ(heard.back(), edit->Text()) << "and said so";
    EXPECT_EQ(undone, 0) << "the form heard nothing";
}

// A modal form takes the input from the window under it until Escape closes it, and says so.
TEST(Form, AModalFormTakesTheInputUntilEscapeClosesIt) {
    TOwned<TForm> window = MakeOwned<TForm>(nullptr);
    window->SetClientWidth(200);
    window->SetClientHeight(100);
    int library = 0;
    window->SetOnLibrary([&](TObject*) { ++library; });
    NativeWidget(*window)->show();
    NativeWidget(*window)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(NativeWidget(*window)));
    QTest::keyClick(NativeWidget(*window), Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(library, 1) << "Ctrl+L reaches the window";

    TOwned<TForm> dialog = MakeOwned<TForm>(nullptr);
    auto* edit = new TEdit(dialog.get());
    edit->SetParent(dialog.get());
    edit->SetTabOrder(0);
    int closed = 0;
    dialog->SetOnClose([&](TObject* sender) {
        EXPECT_EQ(sender, dialog.get());
        ++closed;
    });
    dialog->ShowModal();
    QWidget* shown = NativeWidget(*dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    EXPECT_EQ(QApplication::activeModalWidget(), shown);
    EXPECT_TRUE(dialog->Showing());
    EXPECT_TRUE(edit->Focused()) << "the first control takes the focus";
    QTest::keyClick(NativeWidget(*edit), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(dialog->Showing()) << "only a plain Escape closes";
    QTest::keyClick(NativeWidget(*edit), Qt::Key_Escape);
    EXPECT_FALSE(dialog->Showing());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(NativeWidget(*window)))
        << "the window it was opened over is active again";
    QTest::keyClick(NativeWidget(*window), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(library, 2) << "and takes its keys";

    // Escape in a window that is no dialog closes nothing.
    QTest::keyClick(NativeWidget(*window), Qt::Key_Escape);
    EXPECT_TRUE(NativeWidget(*window)->isVisible());
}

// A search form as a layout gives it: the edit names the list it hands its arrows to.
class TSearchForm : public TForm {
public:
    static constexpr const char* KindName = "TSearchForm";
    explicit TSearchForm(std::string layout) : TForm(nullptr), layout_(std::move(layout)) {}
    const char* ClassName() const override { return KindName; }
    TEdit* Edit1 = nullptr;
    TPictureList* List1 = nullptr;
    void List1Choose(TObject*) {}

protected:
    void Publish(TPublishTable& table) override {
        table.Member("Edit1", Edit1);
        table.Member("List1", List1);
        table.Handler("List1Choose", this, &TSearchForm::List1Choose);
    }
    std::string_view LayoutText() const override { return layout_; }
    std::string LayoutSourceName() const override { return "search.layout"; }

private:
    std::string layout_;
};

std::string SearchLayout(const std::string& arrowsTo) {
    return "object Form1: TSearchForm\n"
           "  object Edit1: TEdit\n"
           "    ArrowsTo = " +
           arrowsTo +
           "\n"
           "  end\n"
           "  object List1: TPictureList\n"
           "    CellColor = clRed\n"
           "    OnChoose = List1Choose\n"
           "  end\n"
           "end\n";
}

TEST(LayoutReader, AnEditHandsItsArrowsToTheControlItNamesAndAnUnknownOneIsAnError) {
    auto good = MakeOwned<TSearchForm>(SearchLayout("List1"));
    good->Load();
    EXPECT_EQ(good->Edit1->ArrowsTo(), good->List1);
    EXPECT_EQ(good->List1->CellColor(), clRed);
    EXPECT_TRUE(good->List1->OnChoose());

    auto broken = MakeOwned<TSearchForm>(SearchLayout("List9"));
    try {
        broken->Load();
        FAIL() << "accepted arrows handed to a control that is not there";
    } catch (const ELayoutError& error) {
        EXPECT_STREQ(error.what(),
                     "search.layout:2: ArrowsTo: there is no component named 'List9'");
    }
}

}  // namespace
