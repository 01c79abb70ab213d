/*
 * Loads a form from layout text and checks both the objects built and the errors thrown. TTestForm
 * takes its layout in the constructor and publishes its members and handlers by name; Load() then
 * builds each object into the member of that name and binds its events. Broken() swaps one piece
 * of the good layout, so a rejected layout differs from the working one in that piece alone. The
 * rejected layouts share one parameterised test that checks the line, the message and the state
 * the form is left in. Other tests cover empty, very deep and very long layouts and a real click.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <chrono>
#include <string>

#include "BitBtn.h"
#include "DrawGrid.h"
#include "Form.h"
#include "Label.h"
#include "LayoutReader.h"
#include "Panel.h"
#include "Published.h"
#include "QtBridge.h"
#include "SpinEdit.h"
#include "Timer.h"
#include "TrackBar.h"

namespace {

// A small form with one member of each shape the reader has to handle.
class TTestForm : public TForm {
public:
    // Has to match the kind in the layout's first line, as a form of another kind is refused.
    static constexpr const char* KindName = "TTestForm";
    explicit TTestForm(std::string layout) : TForm(nullptr), layout_(std::move(layout)) {}
    const char* ClassName() const override { return KindName; }

    // Null until Load() builds the object of that name. After a failed load the members built
    // before the error are set.
    TPanel* Panel1 = nullptr;
    TBitBtn* Button1 = nullptr;
    TLabel* Label1 = nullptr;
    TTimer* Timer1 = nullptr;
    TSpinEdit* Edit1 = nullptr;
    TTrackBar* Track1 = nullptr;
    TDrawGrid* Grid1 = nullptr;
    // Counts calls, so a test can tell one call of the handler from two or none.
    int created = 0;
    int clicks = 0;

    void FormCreate(TObject*) { ++created; }
    void Button1Click(TObject*) { ++clicks; }
    // This handler and the three below do nothing: they give the layout signatures to bind, right
    // for one event and wrong for another.
    void PanelMouseMove(TObject*, TShiftState, int, int) {}
    void GridPasteText(TObject*, const TDropped&) {}
    void GridCopyText(TObject*, std::string&) {}
    void GridDropText(TObject*, int, int, const TDropped&) {}

protected:
    // Ties the names used in the layout to the pointers and methods. A published member without an
    // object is an error, so a new Member line here needs its object in kGoodLayout, or the good
    // layout stops loading too.
    void Publish(TPublishTable& table) override {
        table.Member("Panel1", Panel1);
        table.Member("Button1", Button1);
        table.Member("Label1", Label1);
        table.Member("Timer1", Timer1);
        table.Member("Edit1", Edit1);
        table.Member("Track1", Track1);
        table.Member("Grid1", Grid1);
        table.Handler("FormCreate", this, &TTestForm::FormCreate);
        table.Handler("Button1Click", this, &TTestForm::Button1Click);
        table.Handler("PanelMouseMove", this, &TTestForm::PanelMouseMove);
        table.Handler("GridPasteText", this, &TTestForm::GridPasteText);
        table.Handler("GridCopyText", this, &TTestForm::GridCopyText);
        table.Handler("GridDropText", this, &TTestForm::GridDropText);
    }
    // The result points into layout_, which must stay unchanged while the text is read.
    std::string_view LayoutText() const override { return layout_; }
    // Stands before the line number in the error messages, as in "test.layout:13: ".
    std::string LayoutSourceName() const override { return "test.layout"; }

private:
    std::string layout_;
};

const char* const kGoodLayout = R"(object Form1: TTestForm
  Caption = 'Окно ''один'''
  ClientWidth = 300
  ClientHeight = 200
  OnCreate = FormCreate
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 150
    Align = alTop
    BevelOuter = bvNone
    object Label1: TLabel
      Left = 8
      Top = 8
      Width = 60
      Height = 13
      Caption = 'Метка'
    end
  end
  object Button1: TBitBtn
    Left = 217
    Top = 167
    Width = 75
    Height = 25
    Anchors = [akRight, akBottom]
    Caption = 'Пуск'
    OnClick = Button1Click
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 250
  end
  object Edit1: TSpinEdit
    Value = 150
    MaxValue = 200
    MinValue = 5
  end
  object Track1: TTrackBar
    Position = 300
    Max = 500
    Min = 10
  end
  object Grid1: TDrawGrid
    Options = [goVertLine, goHorzLine]
    FixedCols = 0
    OnPasteText = GridPasteText
    OnCopyText = GridCopyText
    OnDropText = GridDropText
  end
end
)";

// Replaces the first occurrence of `from` in the good layout.
std::string Broken(const std::string& from, const std::string& to) {
    std::string text = kGoodLayout;
    const size_t at = text.find(from);
    // Without this check, a piece of text that is no longer in the layout would leave the good
    // layout unchanged, and the case would not contain its mistake.
    EXPECT_NE(at, std::string::npos) << from;
    // replace() throws when at is npos, so the text is then returned as it is and only the check
    // above fails.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(LayoutReader, BuildsEveryObjectIntoItsMemberAndBindsHandlers) {
    auto formOwned = MakeOwned<TTestForm>(kGoodLayout);
    TTestForm& form = *formOwned;
    form.Load();
    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(form.Caption(), "Окно 'один'");
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_EQ(form.created, 1);
    // Asserted, as the checks below go through these pointers.
    ASSERT_NE(form.Panel1, nullptr);
    ASSERT_NE(form.Label1, nullptr);
    ASSERT_NE(form.Button1, nullptr);
    ASSERT_NE(form.Timer1, nullptr);
    EXPECT_EQ(form.Label1->Parent(), form.Panel1);
    EXPECT_EQ(form.Label1->Caption(), "Метка");
    // Parent and owner differ: the label sits in Panel1, where its object is nested, yet the form
    // owns it.
    EXPECT_EQ(form.Label1->Owner(), &form);
    EXPECT_EQ(form.Button1->Parent(), &form);
    EXPECT_EQ(form.Button1->BoundHandler("OnClick"), "Button1Click");
    EXPECT_EQ(form.Grid1->BoundHandler("OnPasteText"), "GridPasteText");
    EXPECT_EQ(form.Grid1->BoundHandler("OnCopyText"), "GridCopyText");
    EXPECT_EQ(form.Grid1->BoundHandler("OnDropText"), "GridDropText");
    EXPECT_EQ(form.Timer1->Interval(), 250);
    EXPECT_FALSE(form.Timer1->Enabled());
    EXPECT_EQ(form.Panel1->BevelOuter(), bvNone);
    EXPECT_EQ(form.Button1->Anchors(), (TAnchors{akRight, akBottom}));
    EXPECT_EQ(form.Edit1->Value(), 150) << "a value is read against the range that follows it";
    EXPECT_EQ(form.Track1->Position(), 300);
    // Calls the bound event directly, with no window or mouse, to see that it reaches this form's
    // method.
    form.Button1->OnClick()(form.Button1);
    EXPECT_EQ(form.clicks, 1);
}

TEST(LayoutReader, ALabelNamesTheControlItIsForAndAnUnknownOneIsAnError) {
    // Label1 comes before Button1 in the text, so the name can't be resolved when the label is
    // read and has to wait until the button exists.
    auto named = MakeOwned<TTestForm>(
        Broken("Caption = 'Метка'", "Caption = 'Метка'\n      FocusControl = Button1"));
    named->Load();
    EXPECT_EQ(named->Label1->FocusControl(), named->Button1);
    EXPECT_EQ(named->Button1->AccessibleName(), "Метка");
    named->Label1->SetCaption("Другая");
    EXPECT_EQ(named->Button1->AccessibleName(), "Другая") << "the name follows the caption";

    auto broken = MakeOwned<TTestForm>(
        Broken("Caption = 'Метка'", "Caption = 'Метка'\n      FocusControl = Button9"));
    try {
        broken->Load();
        FAIL() << "accepted a label for a control that is not there";
    } catch (const ELayoutError& error) {
        EXPECT_STREQ(error.what(),
                     "test.layout:13: FocusControl: there is no component named 'Button9'");
    }
}

TEST(LayoutReader, AnEmptyOrBlankLayoutNamesALineItHas) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "test.layout:1: the layout is empty"},
        {"\n  \n", "test.layout:2: the layout is empty"},
        {"// nothing yet\n", "test.layout:1: the layout is empty"},
    };
    for (const auto& [text, message] : cases) {
        auto form = MakeOwned<TTestForm>(text);
        try {
            form->Load();
            ADD_FAILURE() << "accepted an empty layout";
        } catch (const ELayoutError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST(LayoutReader, ObjectsNestedWithoutEndAreAnErrorNamingTheLineNotAStackOverflow) {
    std::string text = "object Form1: TTestForm\n";
    for (int i = 0; i < 100'000; ++i)
        text += "object Panel1: TPanel\n";
    auto form = MakeOwned<TTestForm>(text);
    try {
        form->Load();
        FAIL() << "accepted objects nested without end";
    } catch (const ELayoutError& error) {
        EXPECT_STREQ(error.what(), "test.layout:65: objects nested more than 64 deep");
    }
}

TEST(LayoutReader, FindsAPropertySetTwiceAmongVeryManyWithoutHanging) {
    constexpr int kCount = 100'000;
    std::string text = "object Form1: TTestForm\n";
    for (int i = 0; i < kCount; ++i)
        text += "  P" + std::to_string(i) + " = 1\n";
    text += "  P0 = 2\nend\n";
    auto form = MakeOwned<TTestForm>(text);
    const auto start = std::chrono::steady_clock::now();
    try {
        form->Load();
        FAIL() << "accepted a property set twice";
    } catch (const ELayoutError& error) {
        EXPECT_EQ(error.what(), "test.layout:" + std::to_string(kCount + 2) +
                                    ": P0 is set twice (first on line 2)");
    }
    // Pairwise checking took minutes here; one pass takes well under a second.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// One mistake: from is replaced by to in the good layout, line is where the error must point in
// the changed text, and message is a part of the error. The test's name is made from what.
struct TBrokenCase {
    const char* what;
    std::string from;
    std::string to;
    int line;
    const char* message;
};

void PrintTo(const TBrokenCase& c, std::ostream* out) {
    *out << c.what;
}

class LayoutReaderRejects : public ::testing::TestWithParam<TBrokenCase> {};

TEST_P(LayoutReaderRejects, WithAnErrorNamingTheLine) {
    const TBrokenCase& c = GetParam();
    auto formOwned = MakeOwned<TTestForm>(Broken(c.from, c.to));
    TTestForm& form = *formOwned;
    try {
        form.Load();
        FAIL() << "accepted a layout with " << c.what;
    } catch (const ELayoutError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("test.layout:" + std::to_string(c.line) + ": "), std::string::npos)
            << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
    // OnCreate may run only once the whole layout has been accepted.
    EXPECT_EQ(form.created, 0) << "OnCreate ran for a broken layout";
    EXPECT_FALSE(form.Loading());
    // Components built before the error must have left the loading state too, wherever in the text
    // the load stopped.
    for (int i = 0; i < form.ComponentCount(); ++i)
        EXPECT_FALSE(form.Components(i)->Loading()) << form.Components(i)->Name();
}

// A layout that fails after the button is built leaves it working: a click reaches its handler.
TEST(LayoutReader, AComponentBuiltBeforeTheLayoutFailedReportsItsEvents) {
    auto formOwned = MakeOwned<TTestForm>(Broken("Value = 150", "Value = 250"));
    TTestForm& form = *formOwned;
    EXPECT_THROW(form.Load(), ELayoutError);
    ASSERT_NE(form.Button1, nullptr);
    form.Show();
    QWidget* button = NativeWidget(*form.Button1);
    // The click needs a window on screen; without one the test stops here instead of blaming the
    // handler.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(button->window()));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(form.clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, LayoutReaderRejects,
    ::testing::Values(
        TBrokenCase{"an unknown kind", "Button1: TBitBtn", "Button1: TFancyButton", 21,
                    "unknown component kind 'TFancyButton'"},
        TBrokenCase{"an unknown property", "BevelOuter = bvNone", "Bevel = bvNone", 12,
                    "TPanel has no property 'Bevel'"},
        TBrokenCase{"an unknown member", "object Label1: TLabel", "object Label9: TLabel", 13,
                    "no member named 'Label9'"},
        TBrokenCase{"a member of another kind", "object Label1: TLabel", "object Label1: TPanel",
                    13, "member 'Label1' is a TLabel, not a TPanel"},
        TBrokenCase{"an unknown handler", "OnClick = Button1Click", "OnClick = Button2Click", 28,
                    "no handler named 'Button2Click'"},
        TBrokenCase{"a handler of the wrong signature", "OnClick = Button1Click",
                    "OnClick = PanelMouseMove", 28, "wrong signature for OnClick"},
        // The paste and copy texts differ only in const: neither takes the other's place.
        TBrokenCase{"a copy handler for the paste event", "OnPasteText = GridPasteText",
                    "OnPasteText = GridCopyText", 47, "wrong signature for OnPasteText"},
        TBrokenCase{"a paste handler for the copy event", "OnCopyText = GridCopyText",
                    "OnCopyText = GridPasteText", 48, "wrong signature for OnCopyText"},
        TBrokenCase{"a mouse handler for the drop event", "OnDropText = GridDropText",
                    "OnDropText = PanelMouseMove", 49, "wrong signature for OnDropText"},
        TBrokenCase{"an unknown event", "OnClick = Button1Click", "OnHover = Button1Click", 28,
                    "TBitBtn has no event 'OnHover'"},
        TBrokenCase{"a bad identifier value", "Align = alTop", "Align = alMiddle", 11,
                    "unknown alignment alMiddle"},
        TBrokenCase{"a string where a number belongs", "Width = 60", "Width = '60'", 16,
                    "expected a number, found a string"},
        TBrokenCase{"a negative width", "Width = 60", "Width = -60", 16, "outside"},
        TBrokenCase{"an unknown anchor", "[akRight, akBottom]", "[akRight, akDown]", 26,
                    "unknown anchor akDown"},
        TBrokenCase{"an unterminated string", "Caption = 'Пуск'", "Caption = 'Пуск", 27,
                    "unterminated string"},
        TBrokenCase{"a missing end", "    Interval = 250\n  end\n", "    Interval = 250\n", 50,
                    "'end' missing"},
        TBrokenCase{"a duplicate object", "object Label1: TLabel", "object Button1: TBitBtn", 21,
                    "a second object named 'Button1'"},
        TBrokenCase{"a missing member",
                    "  object Timer1: TTimer\n    Enabled = False\n    "
                    "Interval = 250\n  end\n",
                    "", 1, "member 'Timer1' has no object"},
        TBrokenCase{"a form of another kind", "Form1: TTestForm", "Form1: TOtherForm", 1,
                    "describes a TOtherForm, not a TTestForm"},
        TBrokenCase{"a line that is no property", "Top = 8", "Top 8", 15,
                    "expected 'Property = value'"},
        TBrokenCase{"a property set twice", "Interval = 250", "Interval = 250\n    Interval = 300",
                    33, "Interval is set twice (first on line 32)"},
        TBrokenCase{"an event bound twice", "OnClick = Button1Click",
                    "OnClick = Button1Click\n    OnClick = Button1Click", 29,
                    "OnClick is set twice (first on line 28)"},
        TBrokenCase{"a value outside the range that follows it", "Value = 150", "Value = 250", 35,
                    "value 250 is outside 5..200"},
        TBrokenCase{"a position outside the range that follows it", "Position = 300",
                    "Position = 600", 40, "value 600 is outside 10..500"},
        TBrokenCase{"a grid option not carried out", "[goVertLine, goHorzLine]",
                    "[goVertLine, goEditing]", 45, "the grid does not carry out goEditing"},
        TBrokenCase{"fixed grid cells", "FixedCols = 0", "FixedCols = 1", 46,
                    "the grid has no fixed cells"},
        TBrokenCase{"a grid without its own cell background", "FixedCols = 0",
                    "DefaultDrawing = False", 46, "the grid always draws its cells' background"}),
    [](const ::testing::TestParamInfo<TBrokenCase>& param) {
        // Test names may hold no spaces, so only letters and digits are kept: "an unknown kind"
        // becomes "anunknownkind". Two descriptions that differ only in other characters would
        // clash.
        std::string name;
        // The cast is needed because isalnum is undefined for a negative char.
        for (const char* p = param.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

}  // namespace
