// Saving an animation (an extension): Ctrl+Shift+S writes the run since the last edit, or the
// next hundred generations, as an animated GIF, read back here by Qt's own GIF reader.

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../support/FailingCalls.h"
#include "FileDialogFixture.h"
#include "LifeEngine.h"
#include "ManualClock.h"
#include "Progress.h"

namespace {

struct TReadGif {
    int Loops = 0;  // -1: for ever
    std::vector<QImage> Frames;
    std::vector<int> DelaysMs;
};

TReadGif ReadGif(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    TReadGif gif;
    QImage frame;
    while (reader.read(&frame)) {
        gif.Frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
        gif.DelaysMs.push_back(reader.nextImageDelay());
    }
    gif.Loops = reader.loopCount();
    return gif;
}

// The top-left cells of a field as ShownCells gives a picture's.
std::string CellsOf(const TCellField& cells, int cols, int rows) {
    std::string picture;
    for (int row = 1; row <= rows; ++row) {
        if (row > 1) picture += '/';
        for (int col = 1; col <= cols; ++col)
            picture += cells[row][col] ? '#' : '.';
    }
    return picture;
}

// Each generation of a field from the one given on, as CellsOf gives them.
std::vector<std::string> Generations(const TCellField& first, int count) {
    TCellField cells;
    std::memcpy(cells, first, sizeof cells);
    std::vector<std::string> shown;
    for (int k = 0; k < count; ++k) {
        shown.push_back(CellsOf(cells, 10, 10));
        NextGeneration(cells, 10, 10);
    }
    return shown;
}

// Acts from inside whatever loop runs the program's events, each time they run, until Step says
// it is done; it fails the test after 30 s.
void Poll(QObject* owner, std::function<bool()> step, QElapsedTimer since = {}) {
    if (!since.isValid()) since.start();
    QTimer::singleShot(1, owner, [owner, step, since] {
        if (step()) return;
        if (since.elapsed() > 30000)
            ADD_FAILURE() << "still not done after 30 s";
        else
            Poll(owner, step, since);
    });
}

class AnimationFiles : public PatternFiles {
protected:
    void SetUp() override {
        PatternFiles::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (auto [col, row] : {std::pair{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}})
            QTest::mouseClick(GridViewport(), Qt::LeftButton, {}, CellCentre(col, row));
        std::memcpy(drawn_, TMainFormProbe::Cells(*form), sizeof drawn_);
    }
    // Ctrl+Shift+S and the name entered in the dialog that comes up.
    void SaveAnimation(const QString& name, TOverwrite overwrite = kNotAsked) {
        steps_.When<QFileDialog>(
            [name](QFileDialog& dialog) { TDialogSteps::Enter(dialog, name); });
        if (overwrite == kConfirmed)
            steps_.When<QMessageBox>(
                [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
        QTest::keyClick(Grid(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(ShownWindow<QFileDialog>(), nullptr) << "the dialog is still up";
        EXPECT_EQ(ShownWindow<QProgressDialog>(), nullptr) << "the progress is still up";
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    }
    void ExpectFrames(const TReadGif& gif, const std::vector<std::string>& generations) {
        ASSERT_EQ(gif.Frames.size(), generations.size());
        for (std::size_t k = 0; k < generations.size(); ++k) {
            ASSERT_EQ(gif.Frames[k].size(), QSize(10 * 11, 10 * 11));
            EXPECT_EQ(ShownCells(gif.Frames[k], QPoint(0, 0), 10, 10), generations[k])
                << "frame " << k;
        }
    }

    TCellField drawn_;
};

TEST_F(AnimationFiles, TheStepsSinceTheLastEditAreTheFramesAtTheTimersInterval) {
    for (int step = 0; step < 4; ++step)
        Click(form->NextBtn);
    SaveAnimation(QStringLiteral("бег"));
    const TReadGif gif = ReadGif(Read(QStringLiteral("бег.gif")));
    ExpectFrames(gif, Generations(drawn_, 5));
    EXPECT_EQ(gif.DelaysMs, std::vector<int>(5, 500));
    EXPECT_EQ(gif.Loops, -1) << "for ever";
    EXPECT_EQ(Line(), "Популяция: 4");
    EXPECT_EQ(Notice(), "");
}

// With nothing computed since the edit, the next hundred generations, and the field stays.
TEST_F(AnimationFiles, RightAfterAnEditTheNextHundredGenerationsAreComputedAside) {
    const TBytes before = WholeField();
    SaveAnimation(QStringLiteral("вперёд.gif"));
    ExpectFrames(ReadGif(Read(QStringLiteral("вперёд.gif"))),
                 Generations(drawn_, TMainForm::AnimationAhead + 1));
    EXPECT_EQ(WholeField(), before);
    EXPECT_EQ(Line(), "Популяция: 0");
    QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
    ToggleCell(drawn_, 3, 3);
    EXPECT_EQ(CellsOf(TMainFormProbe::Cells(*form), 10, 10), CellsOf(drawn_, 10, 10))
        << "the last click is still the edit an undo takes back";
}

// A disk that fails the write, the sync or the rename leaves the old file whole and no other.
TEST_F(AnimationFiles, ASaveTheDiskFailsKeepsTheOldFile) {
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("бег.gif"), "old"));
    const QStringList before = Files();
    for (const TCall call : {TCall::Write, TCall::Sync, TCall::Rename}) {
        SCOPED_TRACE(static_cast<int>(call));
        {
            const TFailingCall failing(call, call == TCall::Write ? ENOSPC : EIO);
            SaveAnimation(QStringLiteral("бег.gif"), kConfirmed);
            EXPECT_GT(failing.Calls(), 0);
        }
        EXPECT_EQ(Read(QStringLiteral("бег.gif")), "old");
        EXPECT_EQ(Files(), before);
        EXPECT_NE(Notice().find("не удалось сохранить файл «\u2068бег.gif\u2069»"),
                  std::string::npos)
            << Notice();
    }
}

// The layer's clock, stood still, says when the work has gone on long enough to show.
class AnimationProgress : public AnimationFiles {
protected:
    TManualClock clock_;
};

// The progress shows once the save has taken a while; Escape there cancels, and the old file
// stays as it was, with nothing beside it.
TEST_F(AnimationProgress, ShowsHowFarItHasGotAndEscapeCancelsWritingNothing) {
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("бег.gif"), "old"));
    const QStringList before = Files();
    const TBytes field = WholeField();
    bool passed = false, early = false;
    QString title, label, bar;
    QObject poller;
    Poll(&poller, [&] {
        auto* dialog = ShownWindow<QProgressDialog>();
        if (!dialog) {
            // Time goes on once the dialogs are done; the progress is not up before.
            if (ShownWindow<QFileDialog>() == nullptr && ShownWindow<QMessageBox>() == nullptr) {
                clock_.Pass(TProgress::ShowAfterMs);
                passed = true;
            }
            return false;
        }
        early = !passed;
        title = dialog->windowTitle();
        label = dialog->findChild<QLabel*>()->text();
        bar = dialog->findChild<QProgressBar*>()->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
        return true;
    });
    SaveAnimation(QStringLiteral("бег.gif"), kConfirmed);
    EXPECT_TRUE(passed);
    EXPECT_FALSE(early) << "the progress came before the time had come";
    EXPECT_EQ(title.toStdString(), "Сохранение анимации");
    EXPECT_EQ(label.toStdString(), "Сохраняются кадры анимации…");
    EXPECT_TRUE(bar.endsWith(QStringLiteral(" из 101"))) << bar.toStdString();
    EXPECT_EQ(Read(QStringLiteral("бег.gif")), "old");
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(WholeField(), field);
}

}  // namespace
