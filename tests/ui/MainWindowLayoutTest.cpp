#include <QLineEdit>
#include <QPushButton>
#include <set>
#include <vector>

#include <QGuiApplication>

#include "MainWindowFixture.h"

namespace {

struct TControlRow {
    const char* name;
    const char* kind;
    const char* parent;
    TRect bounds;  // left, top, right, bottom in the parent
    TAlign align;
    TAnchors anchors;
    int tabOrder;
    std::vector<std::pair<const char*, const char*>> events;
};

TRect At(int left, int top, int width, int height) {
    return TRect{left, top, left + width, top + height};
}

const TAnchors kTopLeft{akLeft, akTop};

const std::vector<TControlRow>& Rows() {
    static const std::vector<TControlRow> rows = {
        {"Panel1",
         "TPanel",
         "MainForm",
         At(0, 0, 643, 497),
         alTop,
         TAnchors{akLeft, akTop, akRight, akBottom},
         0,
         {}},
        {"Panel2", "TPanel", "Panel1", At(0, 0, 185, 497), alLeft, kTopLeft, 0, {}},
        {"Splitter1", "TSplitter", "Panel1", At(185, 0, 3, 497), alLeft, kTopLeft, -1, {}},
        {"Panel3", "TPanel", "Panel1", At(188, 0, 455, 497), alClient, kTopLeft, 1, {}},
        {"LifeGrid",
         "TDrawGrid",
         "Panel3",
         At(2, 2, 451, 493),
         alClient,
         kTopLeft,
         0,
         {{"OnDrawCell", "LifeGridDrawCell"},
          {"OnMouseDown", "LifeGridMouseDown"},
          {"OnMouseMove", "LifeGridMouseMove"},
          {"OnMouseUp", "LifeGridMouseUp"}}},
        {"GroupBox1", "TGroupBox", "Panel2", At(1, 1, 183, 112), alTop, kTopLeft, 0, {}},
        {"Label1", "TLabel", "GroupBox1", At(16, 24, 84, 13), alNone, kTopLeft, -1, {}},
        {"WSizeEdit",
         "TSpinEdit",
         "GroupBox1",
         At(106, 21, 52, 22),
         alNone,
         kTopLeft,
         0,
         {{"OnChange", "WSizeEditChange"}}},
        {"Label2", "TLabel", "GroupBox1", At(16, 52, 74, 13), alNone, kTopLeft, -1, {}},
        {"HSizeEdit",
         "TSpinEdit",
         "GroupBox1",
         At(106, 49, 52, 22),
         alNone,
         kTopLeft,
         1,
         {{"OnChange", "HSizeEditChange"}}},
        {"Label3", "TLabel", "GroupBox1", At(16, 81, 30, 13), alNone, kTopLeft, -1, {}},
        {"CellColorBox",
         "TColorBox",
         "GroupBox1",
         At(62, 77, 96, 22),
         alNone,
         kTopLeft,
         2,
         {{"OnChange", "CellColorBoxChange"}}},
        {"GroupBox2", "TGroupBox", "Panel2", At(1, 113, 183, 96), alTop, kTopLeft, 1, {}},
        {"Label4", "TLabel", "GroupBox2", At(3, 25, 37, 13), alNone, kTopLeft, -1, {}},
        {"Label5", "TLabel", "GroupBox2", At(129, 25, 49, 13), alNone, kTopLeft, -1, {}},
        {"TrackBar1",
         "TTrackBar",
         "GroupBox2",
         At(7, 44, 171, 45),
         alNone,
         kTopLeft,
         0,
         {{"OnChange", "TrackBar1Change"}}},
        {"ClearBtn",
         "TBitBtn",
         "MainForm",
         At(8, 503, 75, 25),
         alNone,
         TAnchors{akLeft, akBottom},
         2,
         {{"OnClick", "ClearBtnClick"}}},
        {"NextBtn",
         "TBitBtn",
         "MainForm",
         At(464, 503, 96, 25),
         alNone,
         TAnchors{akRight, akBottom},
         3,
         {{"OnClick", "NextBtnClick"}}},
        {"StartBtn",
         "TBitBtn",
         "MainForm",
         At(566, 503, 75, 25),
         alNone,
         TAnchors{akRight, akBottom},
         1,
         {{"OnClick", "StartBtnClick"}}},
        {"StatusBar", "TStatusBar", "MainForm", At(0, 534, 643, 19), alBottom, kTopLeft, -1, {}},
    };
    return rows;
}

TEST_F(MainWindow, EveryControlStandsWhereTheLayoutPutsIt) {
    for (const TControlRow& row : Rows()) {
        SCOPED_TRACE(row.name);
        auto* control = dynamic_cast<TControl*>(Find(row.name));
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->ClassName(), row.kind);
        ASSERT_NE(control->Parent(), nullptr);
        EXPECT_EQ(control->Parent()->Name(), row.parent);
        if (std::string(row.kind) == "TLabel") {
            // Labels take the size of their text: the stand-in font may differ by a pixel
            // or two from the one the layout was drawn with.
            const TRect r = control->BoundsRect();
            EXPECT_EQ(r.Left, row.bounds.Left);
            EXPECT_EQ(r.Top, row.bounds.Top);
            EXPECT_NEAR(r.Width(), row.bounds.Width(), 3);
            EXPECT_EQ(r.Height(), row.bounds.Height());
        } else {
            EXPECT_EQ(control->BoundsRect(), row.bounds);
        }
        EXPECT_EQ(control->Align(), row.align);
        if (row.align == alNone || row.anchors.size() == 4) {
            EXPECT_EQ(control->Anchors(), row.anchors);
        }
        if (row.tabOrder >= 0) {
            EXPECT_EQ(control->TabOrder(), row.tabOrder);
        }
        for (const auto& [event, handler] : row.events)
            EXPECT_EQ(control->BoundHandler(event), handler) << event;
        // What the component says is what Qt shows.
        EXPECT_EQ(TMainFormProbe::FromQRect(Native(control)->geometry()), control->BoundsRect());
        EXPECT_TRUE(Native(control)->isVisible());
    }
}

TEST_F(MainWindow, ComponentsAreMembersInTheirOrderAndTheFormIsTheirOwner) {
    const std::vector<std::pair<const char*, TComponent*>> members = {
        {"Panel1", form->Panel1},
        {"Panel2", form->Panel2},
        {"Panel3", form->Panel3},
        {"LifeGrid", form->LifeGrid},
        {"GroupBox1", form->GroupBox1},
        {"Splitter1", form->Splitter1},
        {"Label1", form->Label1},
        {"Label2", form->Label2},
        {"CellColorBox", form->CellColorBox},
        {"Label3", form->Label3},
        {"WSizeEdit", form->WSizeEdit},
        {"HSizeEdit", form->HSizeEdit},
        {"StartBtn", form->StartBtn},
        {"ClearBtn", form->ClearBtn},
        {"NextBtn", form->NextBtn},
        {"LifeTimer", form->LifeTimer},
        {"StatusBar", form->StatusBar},
        {"GroupBox2", form->GroupBox2},
        {"TrackBar1", form->TrackBar1},
        {"Label4", form->Label4},
        {"Label5", form->Label5},
    };
    EXPECT_EQ(form->ComponentCount(), 21);
    for (const auto& [name, member] : members) {
        ASSERT_NE(member, nullptr) << name;
        EXPECT_EQ(member->Name(), name);
        EXPECT_EQ(member->Owner(), form.get()) << name;
    }
}

TEST_F(MainWindow, WindowHasItsCaptionClientSizeAndColours) {
    EXPECT_EQ(form->Name(), "MainForm");
    EXPECT_EQ(form->Caption(), "Игра \"Жизнь\"");
    EXPECT_EQ(Window()->windowTitle().toStdString(), "Игра \"Жизнь\"");
    EXPECT_EQ(Window()->size(), QSize(643, 553));
    EXPECT_EQ(form->Color(), clBtnFace);
    EXPECT_EQ(form->Position(), poScreenCenter);
    EXPECT_EQ(form->BoundHandler("OnCreate"), "FormCreate");
    // Centred on the screen, where the window system lets a program place its window.
    if (QGuiApplication::platformName() == "wayland") return;
    const QRect screen = Window()->screen()->availableGeometry();
    const QRect window = Window()->frameGeometry();
    EXPECT_LE(std::abs(window.left() - screen.left() - (screen.width() - window.width()) / 2), 1)
        << window.left() << " in " << screen.width();
    EXPECT_LE(std::abs(window.top() - screen.top() - (screen.height() - window.height()) / 2), 1)
        << window.top() << " in " << screen.height();
}

TEST_F(MainWindow, ControlsCarryTheirSettings) {
    EXPECT_EQ(form->Panel1->BevelOuter(), bvNone);
    EXPECT_EQ(form->Panel2->BevelOuter(), bvRaised);
    EXPECT_EQ(form->Panel2->BevelInner(), bvNone);
    EXPECT_EQ(form->Panel3->BevelOuter(), bvRaised);
    EXPECT_EQ(form->Panel3->BevelInner(), bvLowered);
    EXPECT_EQ(form->Splitter1->MinSize(), 30);
    EXPECT_TRUE(form->Splitter1->AutoSnap());

    EXPECT_EQ(form->LifeGrid->ColCount(), 10);
    EXPECT_EQ(form->LifeGrid->RowCount(), 10);
    EXPECT_EQ(form->LifeGrid->DefaultColWidth(), 10);
    EXPECT_EQ(form->LifeGrid->DefaultRowHeight(), 10);
    EXPECT_EQ(form->LifeGrid->FixedCols(), 0);
    EXPECT_EQ(form->LifeGrid->FixedRows(), 0);
    EXPECT_EQ(form->LifeGrid->Options(),
              (TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine}));

    EXPECT_EQ(form->GroupBox1->Caption(), "Размеры игрового поля");
    EXPECT_EQ(form->GroupBox2->Caption(), "Скорость популяции");
    EXPECT_EQ(form->Label1->Caption(), "По горизонтали:");
    EXPECT_EQ(form->Label2->Caption(), "По вертикали:");
    EXPECT_EQ(form->Label3->Caption(), "Цвет:");
    EXPECT_EQ(form->Label4->Caption(), "быстро");
    EXPECT_EQ(form->Label5->Caption(), "медленно");

    EXPECT_EQ(form->WSizeEdit->MinValue(), 5);
    EXPECT_EQ(form->WSizeEdit->MaxValue(), 50);
    EXPECT_EQ(form->WSizeEdit->Value(), 10);
    EXPECT_EQ(form->HSizeEdit->MinValue(), 5);
    EXPECT_EQ(form->HSizeEdit->MaxValue(), 100);
    EXPECT_EQ(form->HSizeEdit->Value(), 10);

    EXPECT_EQ(form->CellColorBox->ItemHeight(), 16);
    EXPECT_EQ(form->CellColorBox->Selected(), clBlack);

    EXPECT_EQ(form->TrackBar1->Min(), 10);
    EXPECT_EQ(form->TrackBar1->Max(), 500);
    EXPECT_EQ(form->TrackBar1->Position(), 500);
    EXPECT_EQ(form->TrackBar1->Frequency(), 50);
    EXPECT_EQ(form->TrackBar1->LineSize(), 1);
    EXPECT_EQ(form->TrackBar1->PageSize(), 2);

    EXPECT_EQ(form->ClearBtn->Caption(), "Очистить");
    EXPECT_EQ(form->NextBtn->Caption(), "Следующий шаг");
    EXPECT_EQ(form->StartBtn->Caption(), "Старт");
    EXPECT_TRUE(form->NextBtn->Enabled());

    EXPECT_TRUE(form->StatusBar->SimplePanel());
    EXPECT_TRUE(form->StatusBar->SizeGrip());

    EXPECT_FALSE(form->LifeTimer->Enabled());
    EXPECT_EQ(form->LifeTimer->Interval(), 500);
    EXPECT_EQ(form->LifeTimer->BoundHandler("OnTimer"), "LifeTimerTimer");
}

TEST_F(MainWindow, TabVisitsTheControlsInTheirOrderAndWrapsRound) {
    const std::vector<TControl*> expected = {
        form->WSizeEdit, form->HSizeEdit, form->CellColorBox, form->TrackBar1,
        form->LifeGrid,  form->StartBtn,  form->ClearBtn,     form->NextBtn,
    };
    EXPECT_EQ(form->TabOrderList(), expected);
    ASSERT_EQ(form->ActiveControl(), form->WSizeEdit);
    for (size_t i = 1; i <= expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(form->ActiveControl(), expected[i % expected.size()]) << "after Tab " << i;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(form->ActiveControl(), form->NextBtn);
}

}  // namespace
