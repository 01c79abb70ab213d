#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../support/FailingCalls.h"
#include "FileDialogFixture.h"
#include "Pattern.h"

namespace {

// The header gives a box of 3 by 3; b is dead, o live, $ ends a row and a row's missing end is
// dead, so this reads .#./..#/###.
constexpr const char* kGliderRle = "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";

// Right and Down put the current cell at (1, 1), so the box's first row .#. lands in row 1 from
// column 1 and its live cell shows in column 2.
TEST_F(PatternFiles, CtrlOPlacesTheChosenFilesPatternAtTheCurrentCellAsOneEdit) {
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("глайдер.rle"), kGliderRle));
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Choose(Qt::Key_O, QStringLiteral("глайдер.rle"));
    EXPECT_EQ(Shown(5, 5), "...../..#../...#./.###./.....");
    EXPECT_EQ(Line(), "Популяция: 0");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(5, 5), "...../...../...../...../.....") << "Ctrl+Z takes it back";
}

TEST_F(PatternFiles, CancellingEitherDialogChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("глайдер.rle"), kGliderRle));
    const QStringList before = Files();
    Choose(Qt::Key_O, {});
    Choose(Qt::Key_S, {});
    EXPECT_EQ(Shown(5, 5), "...../...../...../...../.....");
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Notice(), "");
}

TEST_F(PatternFiles, CtrlOOfAFileThatIsNoPatternIsRefusedWithItsReason) {
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("письмо.txt"), "Привет!\n"));
    Choose(Qt::Key_O, QStringLiteral("письмо.txt"));
    EXPECT_NE(Notice().find("не образец"), std::string::npos) << Notice();
    ASSERT_NE(TMainFormProbe::Notice(), nullptr);
    const TCellField& cells = TMainFormProbe::Cells(*form);
    // Counts over the whole array, row and column 0 included, which hold no shown cell. A cell is
    // one byte, so sizeof is also the number of cells.
    EXPECT_EQ(std::count(&cells[0][0], &cells[0][0] + sizeof cells, 0), sizeof cells)
        << "the field is as it was";
}

// The copy covers the whole 10 x 10 field and not just the live cells, so reopening it at the
// first cell puts (1, 0) and (2, 1) back in their places.
TEST_F(PatternFiles, CtrlSWritesWhatCtrlCCopiesNamedAfterTheFileAndAddsRle) {
    QTest::mouseClick(GridViewport(), Qt::LeftButton, {}, CellCentre(1, 0));
    QTest::mouseClick(GridViewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    Key(Qt::Key_C, Qt::ControlModifier);
    const QByteArray copied = QGuiApplication::clipboard()->text().toUtf8();
    ASSERT_TRUE(copied.startsWith("x = 10, y = 10, rule = B3/S23\n")) << copied.constData();

    Choose(Qt::Key_S, QStringLiteral("моё поле"));
    EXPECT_EQ(Read(QStringLiteral("моё поле.rle")), "#N моё поле\n" + copied);
    EXPECT_EQ(Notice(), "");

    // And the saved file opens where it was saved from.
    Click(form->ClearBtn);
    // The click on the button may leave the focus elsewhere; the grid needs it for the keys that
    // follow.
    form->LifeGrid->SetFocus();
    Key(Qt::Key_Home, Qt::ControlModifier);
    Choose(Qt::Key_O, QStringLiteral("моё поле.rle"));
    EXPECT_EQ(Shown(4, 3), ".#../..#./....");
}

TEST_F(PatternFiles, ANameWithAnExtensionKeepsIt) {
    QTest::mouseClick(GridViewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    Choose(Qt::Key_S, QStringLiteral("блок.cells"));
    EXPECT_TRUE(Read(QStringLiteral("блок.cells")).startsWith("#N блок\nx = 10, y = 10"));
    // The only file: no second one with .rle added to the name.
    EXPECT_EQ(Files(), QStringList{QStringLiteral("блок.cells")});
}

// A write the system refuses part way (a file size limit, here) leaves the file there as it
// was and no other file beside it, and says why.
TEST_F(PatternFiles, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("поле.rle"), kGliderRle));
    const QStringList before = Files();
    QTest::mouseClick(GridViewport(), Qt::LeftButton, {}, CellCentre(1, 0));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    tight.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    Choose(Qt::Key_S, QStringLiteral("поле.rle"), kConfirmed);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_EQ(Read(QStringLiteral("поле.rle")), kGliderRle);
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Notice(), "не удалось сохранить файл «\u2068поле.rle\u2069»: файл слишком велик");
}

// The same when the disk fails the sync that puts the text on it, or the rename that puts the
// new file in the old one's place.
TEST_F(PatternFiles, ASaveTheDiskFailsKeepsTheOldFileAndSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("поле.rle"), kGliderRle));
    const QStringList before = Files();
    QTest::mouseClick(GridViewport(), Qt::LeftButton, {}, CellCentre(1, 0));
    for (const TCall call : {TCall::Sync, TCall::Rename}) {
        SCOPED_TRACE(call == TCall::Sync ? "the sync" : "the rename");
        {
            const TFailingCall failing(call, EIO);
            Choose(Qt::Key_S, QStringLiteral("поле.rle"), kConfirmed);
            EXPECT_GT(failing.Calls(), 0);
        }
        EXPECT_EQ(Read(QStringLiteral("поле.rle")), kGliderRle);
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(Notice(),
                  "не удалось сохранить файл «\u2068поле.rle\u2069»: ошибка ввода-вывода");
    }
}

// Pictures of the field (an extension): Ctrl+S writes a PNG or an SVG by the name's extension or
// the file type chosen, and Ctrl+C offers a PNG beside the text.
class PictureFiles : public PatternFiles {
protected:
    void SetUp() override {
        PatternFiles::SetUp();
        QTest::mouseClick(GridViewport(), Qt::LeftButton, {}, CellCentre(1, 0));
        QTest::mouseClick(GridViewport(), Qt::LeftButton, {}, CellCentre(2, 1));
        QTest::mouseClick(GridViewport(), Qt::LeftButton, {}, CellCentre(9, 9));
    }
    // Ctrl+S with the file type Moves below (above, when less than 0) the one offered chosen,
    // and name entered. Names begin apart, so that the dialog's completion offers none of the
    // files before; and the type is changed, which clears the dialog's choice of the last file
    // in its list (away from the name, the dialog does not follow the typing there).
    void SaveAs(int moves, const QString& name) {
        steps_.When<QFileDialog>([moves, name](QFileDialog& dialog) {
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            types->setFocus();
            for (int k = 0; k < std::abs(moves); ++k)
                QTest::keyClick(types, moves > 0 ? Qt::Key_Down : Qt::Key_Up);
            TDialogSteps::Enter(dialog, name);
        });
        Key(Qt::Key_S, Qt::ControlModifier);
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    }
    // The cells of a picture of the whole field, as Shown gives them.
    static std::string CellsOf(const QImage& image) {
        EXPECT_EQ(image.size(), QSize(10 * 11, 10 * 11));
        return ShownCells(image.convertToFormat(QImage::Format_RGB32), QPoint(0, 0), 10, 10);
    }
    static QImage SvgDrawn(const QByteArray& svg) {
        QSvgRenderer renderer(svg);
        EXPECT_TRUE(renderer.isValid());
        QImage drawn(renderer.viewBox().size(), QImage::Format_RGB32);
        drawn.fill(Qt::red);
        QPainter painter(&drawn);
        renderer.render(&painter);
        return drawn;
    }
    static constexpr const char* kCells =
        ".#......../..#......./........../........../........../........../........../"
        "........../........../.........#";
};

TEST_F(PictureFiles, CtrlSWritesAPictureByTheExtensionOrTheChosenFileType) {
    struct TCase {
        int Moves;
        const char* Typed;
        const char* File;
        bool Png;
    };
    // The dialog offers the type chosen last first.
    const TCase cases[] = {
        {0, "узор.svg", "узор.svg", false},  // RLE offered
        {1, "снимок", "снимок.png", true},
        {2, "поле.png", "поле.png", true},  // of all files
        {-1, "чертёж", "чертёж.svg", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        SaveAs(c.Moves, QString::fromUtf8(c.Typed));
        const QByteArray bytes = Read(QString::fromUtf8(c.File));
        const QImage image = c.Png ? QImage::fromData(bytes, "PNG") : SvgDrawn(bytes);
        EXPECT_EQ(CellsOf(image), kCells);
        EXPECT_EQ(Notice(), "");
    }
    EXPECT_EQ(Files().size(), 4);
}

// A full disk, or one that fails the sync or the rename, leaves the old file whole and no other
// beside it.
TEST_F(PictureFiles, ASaveOfAPictureTheDiskFailsKeepsTheOldFile) {
    ASSERT_NO_FATAL_FAILURE(Write(QStringLiteral("поле.png"), "old"));
    const QStringList before = Files();
    for (const TCall call : {TCall::Write, TCall::Sync, TCall::Rename}) {
        SCOPED_TRACE(static_cast<int>(call));
        {
            const TFailingCall failing(call, call == TCall::Write ? ENOSPC : EIO);
            Choose(Qt::Key_S, QStringLiteral("поле.png"), kConfirmed);
            EXPECT_GT(failing.Calls(), 0);
        }
        EXPECT_EQ(Read(QStringLiteral("поле.png")), "old");
        EXPECT_EQ(Files(), before);
        EXPECT_NE(Notice().find("не удалось сохранить файл"), std::string::npos) << Notice();
    }
}

TEST_F(PictureFiles, CtrlCOffersTheSameRleAndAPngOfTheField) {
    Key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->text().toStdString(), WriteRle(TMainFormProbe::Cells(*form), 10, 10, ""));
    EXPECT_TRUE(offered->text().startsWith(QStringLiteral("x = 10, y = 10, rule = B3/S23\n")));
    ASSERT_TRUE(offered->hasFormat(QStringLiteral("image/png")));
    EXPECT_EQ(CellsOf(QImage::fromData(offered->data(QStringLiteral("image/png")), "PNG")), kCells);
}

// A file named on the command line is placed before the window shows; one refused leaves the
// field empty and says why, in the window and on standard error.
class FileAtStart : public ::testing::Test {
protected:
    void Open(const std::string& path, TLanguage terminal = lnRussian) {
        form = MakeOwned<TMainForm>(nullptr);
        form->Load();
        form->OpenAtStart(path, terminal);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(TMainFormProbe::NativeWidget(*form)));
    }
    std::string Cells(int cols, int rows) const {
        std::string shown;
        for (int r = 0; r < rows; ++r) {
            if (r > 0) shown += '/';
            for (int c = 0; c < cols; ++c)
                shown += TMainFormProbe::Cells(*form)[r + 1][c + 1] ? '#' : '.';
        }
        return shown;
    }
    QTemporaryDir dir_;
    TOwned<TMainForm> form;
};

TEST_F(FileAtStart, APatternGrowsTheFieldAndIsOneEdit) {
    ASSERT_TRUE(dir_.isValid());
    const std::string path = dir_.filePath(QStringLiteral("широкий.rle")).toStdString();
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("x = 12, y = 2, rule = B3/S23\no10bo$12o!\n", file);
    std::fclose(file);
    ASSERT_NO_FATAL_FAILURE(Open(path));
    // HSizeEdit holds the columns and WSizeEdit the rows: 12 columns need growing, while 2 rows
    // fit into the 10 there are.
    EXPECT_EQ(form->HSizeEdit->Value(), 12) << "grown for the pattern";
    EXPECT_EQ(form->WSizeEdit->Value(), 10);
    EXPECT_EQ(Cells(12, 3), "#..........#/############/............");
    EXPECT_EQ(form->StatusBar->SimpleText(), "Популяция: 0");
    QWidget* window = TMainFormProbe::NativeWidget(*form);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // In the field: a focused size edit keeps Ctrl+Z for its own text.
    form->LifeGrid->SetFocus();
    // One Ctrl+Z must take back both rows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cells(12, 3), "............/............/............");
}

TEST_F(FileAtStart, ARefusedFileLeavesTheFieldEmptyAndSaysWhyOnceShown) {
    ASSERT_TRUE(dir_.isValid());
    const std::string path = dir_.filePath(QStringLiteral("нет.rle")).toStdString();
    testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(Open(path));
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string says =
        "не удалось прочитать файл «\u2068нет.rle\u2069»: нет такого файла или папки";
    EXPECT_EQ(err, "quellar: " + says + "\n");
    EXPECT_EQ(Cells(10, 10).find('#'), std::string::npos);
    ASSERT_TRUE(QTest::qWaitFor([] { return TMainFormProbe::Notice() != nullptr; }, 5000));
    EXPECT_EQ(TMainFormProbe::Notice()->text().toStdString(), says);
}

// A terminal whose language is not Russian is told in English, the system's reason in its own
// words; the window's note stays Russian.
TEST_F(FileAtStart, ARefusalOnATerminalInAnotherLanguageIsInEnglish) {
    ASSERT_TRUE(dir_.isValid());
    struct TCase {
        std::string name;
        std::string bytes;  // none: the file is not there
        std::string terminal, note;
    };
    const TCase cases[] = {
        {"нет.rle", "",
         "cannot read the file '\u2068нет.rle\u2069': " + std::string(std::strerror(ENOENT)),
         "не удалось прочитать файл «\u2068нет.rle\u2069»: нет такого файла или папки"},
        {"list.txt", "Покупки:\nмолоко\n",
         "not a pattern: no RLE header and no rows of '.' and 'O'",
         "не образец: нет ни заголовка RLE, ни строк из «.» и «O»"},
        {"wide.rle", "x = 101, y = 1\n101o!\n",
         "the pattern is larger than the field: the field holds at most 50 rows and 100 columns",
         "образец больше поля: в поле не больше 50 строк и 100 столбцов"},
        {"seeds.rle", "x = 3, y = 1, rule = B2/S\n3o!\n",
         "the rule B2/S is not played: B3/S23 only",
         "правило B2/S не поддерживается: только B3/S23"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_.filePath(QString::fromStdString(c.name)).toStdString();
        if (!c.bytes.empty()) {
            std::FILE* file = std::fopen(path.c_str(), "w");
            ASSERT_NE(file, nullptr);
            std::fputs(c.bytes.c_str(), file);
            std::fclose(file);
        }
        testing::internal::CaptureStderr();
        ASSERT_NO_FATAL_FAILURE(Open(path, lnEnglish));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind("quellar: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.terminal), std::string::npos) << err;
        ASSERT_TRUE(QTest::qWaitFor([] { return TMainFormProbe::Notice() != nullptr; }, 5000));
        EXPECT_NE(TMainFormProbe::Notice()->text().toStdString().find(c.note), std::string::npos)
            << TMainFormProbe::Notice()->text().toStdString();
    }
}

}  // namespace
