#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Application.h"
#include "Bell.h"
#include "DrawGridFixture.h"
#include "DroppedFile.h"
#include "ManualClock.h"
#include "Notice.h"

namespace {

struct TDropCall {
    int Col, Row;
    TDropped What;
};

struct TKey {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

// Description changes Qt told assistive technology of.
int& Described() {
    static int count = 0;
    return count;
}

// Data offered by another program, counting what the grid asks of it: the list of the forms it
// offers, and the data of each form. Over X11 each would be a request the window waits on.
class CountingMime : public QMimeData {
public:
    QStringList formats() const override {
        ++listed;
        return QMimeData::formats();
    }
    int Asked(const char* form) const { return asked.value(QString::fromLatin1(form)); }
    int AskedInAll() const {
        int all = 0;
        for (int n : asked)
            all += n;
        return all;
    }
    mutable int listed = 0;

protected:
    QVariant retrieveData(const QString& form, QMetaType type) const override {
        ++asked[form];
        return QMimeData::retrieveData(form, type);
    }

private:
    mutable QHash<QString, int> asked;
};

// Offers text in every form an owner of the clipboard or a drag source offers it in over X11
// (a browser's or an editor's selection): the grid asks for one of them.
void OfferText(QMimeData& data, const QByteArray& text) {
    data.setData("text/html", "<p>" + text.left(16) + "</p>");
    for (const char* form :
         {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"})
        data.setData(form, text);
}

const std::string kBody = "#N file\nx = 3, y = 1\n3o!\n";
// A file's bytes: a pattern, then as many empty lines as make it that long.
std::string Content(size_t size) {
    std::string text = kBody.substr(0, std::min(size, kBody.size()));
    text.resize(size, '\n');
    return text;
}

const TKey kPasteKeys[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
                           {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}};
const TKey kCopyKeys[] = {{"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
                          {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier}};

// The grid's text events, on the fixture's 5 x 4 grid of 10 x 10 cells (a step of 11 pixels).
class DrawGridTextTest : public DrawGridTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawGridTest::SetUp());
        grid_->SetOnPasteText([this](TObject* sender, const TDropped& what) {
            EXPECT_EQ(sender, grid_);
            pasted_.push_back(what);
        });
        grid_->SetOnDropText([this](TObject* sender, int col, int row, const TDropped& what) {
            EXPECT_EQ(sender, grid_);
            drops_.push_back({col, row, what});
        });
        ASSERT_NO_FATAL_FAILURE(Focus());
        // Away from the top-left, so that a key that moved it would show.
        grid_->SetCol(2);
        grid_->SetRow(1);
    }
    void ExpectCurrent(int col, int row) const {
        EXPECT_EQ(grid_->Col(), col);
        EXPECT_EQ(grid_->Row(), row);
    }

    // A drag over the viewport and, when it is taken, its drop: what a user's drag sends. Shift
    // held proposes a move, which the grid must turn into a copy.
    bool Drop(QMimeData* data, QPoint at) {
        const TDragAnswers answers = DragAndDrop(Viewport(), data, at, Qt::ShiftModifier);
        if (!answers.Taken) return false;
        EXPECT_EQ(answers.Proposed, Qt::MoveAction);
        EXPECT_EQ(answers.MoveAction, Qt::CopyAction) << "a move would let the source delete it";
        EXPECT_TRUE(answers.Dropped);
        EXPECT_EQ(answers.DropAction, Qt::CopyAction);
        return true;
    }
    bool DropFiles(const QStringList& paths, QPoint at) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.push_back(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        return Drop(&data, at);
    }

    std::vector<TDropped> pasted_;
    std::vector<TDropCall> drops_;
};

TEST_F(DrawGridTextTest, PasteKeysHandTheClipboardTextOverAndMoveNoCell) {
    for (const TKey& key : kPasteKeys) {
        SCOPED_TRACE(key.Name);
        pasted_.clear();
        const std::string text = std::string("x = 2, y = 1\n2o! ") + key.Name;
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        QTest::keyClick(Area(), key.Key, key.Modifiers);
        ASSERT_EQ(pasted_.size(), 1u);
        EXPECT_EQ(pasted_[0].Kind, dkText);
        EXPECT_EQ(pasted_[0].Text, text);
        ExpectCurrent(2, 1);
    }
    // With nothing on the clipboard there is nothing to paste, nor to refuse.
    pasted_.clear();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(Area(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(pasted_.empty());
    // The grid's own keys still move it.
    QTest::keyClick(Area(), Qt::Key_Right);
    ExpectCurrent(3, 1);
}

// What the clipboard offers is asked once, and then its text once; text over 1 MB is refused
// whole, and the grid keeps none of it.
TEST_F(DrawGridTextTest, APasteAsksTheClipboardOnceForItsTextAndTakesAtMostOneMegabyte) {
    constexpr int kMegabyte = 1024 * 1024;
    struct TCase {
        const char* name;
        int bytes;  // of text; 0: an image and no text
        std::optional<TDropKind> kind;
    };
    const TCase cases[] = {
        {"exactly 1 MB", kMegabyte, dkText},
        {"a byte more", kMegabyte + 1, dkTextTooLarge},
        {"no text", 0, std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        pasted_.clear();
        auto* offered = new CountingMime;
        if (c.bytes > 0)
            OfferText(*offered, QByteArray(c.bytes, 'o'));
        else
            offered->setData("image/png", "\x89PNG");
        QGuiApplication::clipboard()->setMimeData(offered);  // the clipboard's from here on
        QTest::keyClick(Area(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(offered->listed, 1);
        EXPECT_EQ(offered->AskedInAll(), c.bytes > 0 ? 1 : 0);
        EXPECT_EQ(offered->Asked("text/plain;charset=utf-8"), c.bytes > 0 ? 1 : 0);
        if (!c.kind) {
            EXPECT_TRUE(pasted_.empty());
            continue;
        }
        ASSERT_EQ(pasted_.size(), 1u);
        EXPECT_EQ(pasted_[0].Kind, *c.kind);
        EXPECT_EQ(pasted_[0].Text.size(), *c.kind == dkText ? size_t(c.bytes) : 0u);
        EXPECT_EQ(pasted_[0].Limit, *c.kind == dkTextTooLarge ? kDroppedFileLimit : 0);
    }
    QGuiApplication::clipboard()->clear();
}

// A drag is asked for its files once, as it enters, however often it moves; its text is asked
// for once, at the drop, and is held to 1 MB as a paste is.
TEST_F(DrawGridTextTest, ADragIsAskedForItsFilesOnceAndItsTextOnlyWhenDropped) {
    auto drag = [this](const QMimeData& data, int moves) {
        const Qt::DropActions actions = Qt::CopyAction;
        QDragEnterEvent enter(CellCentre(1, 1), actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(Viewport(), &enter);
        for (int i = 0; i < moves; ++i) {
            QDragMoveEvent move(CellCentre(1 + i % 3, 1), actions, &data, Qt::LeftButton, {});
            QApplication::sendEvent(Viewport(), &move);
        }
    };
    auto drop = [this](const QMimeData& data) {
        QDropEvent event(CellCentre(3, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(Viewport(), &event);
    };
    CountingMime file;
    file.setUrls({QUrl::fromLocalFile(QDir::temp().filePath("none-such.rle"))});
    drag(file, 6);
    EXPECT_EQ(file.Asked("text/uri-list"), 1);
    drop(file);
    EXPECT_EQ(file.AskedInAll(), 1);
    ASSERT_EQ(drops_.size(), 1u);
    EXPECT_EQ(drops_[0].What.Kind, dkFileUnreadable);

    CountingMime text;
    OfferText(text, QByteArray(1024 * 1024 + 1, 'o'));
    drag(text, 6);
    EXPECT_EQ(text.AskedInAll(), 0) << "a move waited for the text";
    drop(text);
    EXPECT_EQ(text.AskedInAll(), 1);
    ASSERT_EQ(drops_.size(), 2u);
    EXPECT_EQ(drops_[1].What.Kind, dkTextTooLarge);
    EXPECT_EQ(drops_[1].What.Limit, kDroppedFileLimit);
    EXPECT_TRUE(drops_[1].What.Text.empty());
}

TEST_F(DrawGridTextTest, CopyKeysPutTheHandlersTextOnTheClipboardAndMoveNoCell) {
    std::string answer;
    int asked = 0;
    grid_->SetOnCopyText([&](TObject* sender, std::string& text) {
        EXPECT_EQ(sender, grid_);
        EXPECT_TRUE(text.empty());
        ++asked;
        text = answer;
    });
    for (const TKey& key : kCopyKeys) {
        SCOPED_TRACE(key.Name);
        answer = std::string("x = 1, y = 1\no! ") + key.Name;
        QTest::keyClick(Area(), key.Key, key.Modifiers);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), answer);
        ExpectCurrent(2, 1);
    }
    // An empty answer leaves the clipboard as it was.
    QGuiApplication::clipboard()->setText("kept");
    answer.clear();
    QTest::keyClick(Area(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_TRUE(pasted_.empty());
}

TEST_F(DrawGridTextTest, DroppedTextMakesTheCellUnderItCurrentFirst) {
    grid_->SetOnDropText([this](TObject*, int col, int row, const TDropped& what) {
        ExpectCurrent(col, row);  // already, when the form hears of it
        drops_.push_back({col, row, what});
    });
    QMimeData data;
    data.setText("bo$2bo$3o!");
    ASSERT_TRUE(Drop(&data, CellCentre(3, 2)));
    ASSERT_EQ(drops_.size(), 1u);
    EXPECT_EQ(drops_[0].Col, 3);
    EXPECT_EQ(drops_[0].Row, 2);
    EXPECT_EQ(drops_[0].What.Kind, dkText);
    EXPECT_EQ(drops_[0].What.Text, "bo$2bo$3o!");
    EXPECT_TRUE(drops_[0].What.FileName.empty());
}

// The view is 146 pixels wide, 13 columns whole and the 14th in part: a drop on that one
// scrolls it in whole, as a click does.
TEST_F(DrawGridTextTest, ADropOnACellShownInPartScrollsItIn) {
    grid_->SetColCount(30);
    Settle();
    ASSERT_EQ(grid_->VisibleColCount(), 13);
    QMimeData data;
    data.setText("o!");
    ASSERT_TRUE(Drop(&data, QPoint(13 * 11 + 1, 5)));
    ASSERT_EQ(drops_.size(), 1u);
    EXPECT_EQ(drops_[0].Col, 13);
    ExpectCurrent(13, 0);
    EXPECT_EQ(grid_->LeftCol(), 1);
}

TEST_F(DrawGridTextTest, ADropOnNoCellLeavesTheCurrentCellAndSaysSo) {
    QMimeData data;
    data.setText("o!");
    ASSERT_TRUE(Drop(&data, QPoint(5 * 11 + 20, 10)));  // right of the last column
    ASSERT_EQ(drops_.size(), 1u);
    EXPECT_EQ(drops_[0].Col, -1);
    EXPECT_EQ(drops_[0].Row, -1);
    ExpectCurrent(2, 1);
}

TEST_F(DrawGridTextTest, ADroppedFileIsReadUpToOneMegabyte) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const char* name, size_t size) {
        const QString path = dir.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << Content(size);
        return path;
    };
    auto link = [&](const char* name, const char* to) {
        const QString path = dir.filePath(name);
        EXPECT_EQ(::symlink(to, path.toLocal8Bit().constData()), 0);
        return path;
    };
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString locked = write("locked.rle", 10);
    ::chmod(locked.toLocal8Bit().constData(), 0);
    const bool rootReadsAll = ::geteuid() == 0;
    const std::string notAFile = "это не обычный файл";
    struct TCase {
        const char* what;
        QString path;
        TDropKind kind;
        size_t bytes;
        std::string reason = "";  // for an unreadable one
    } cases[] = {
        {"a small file", write("glider.rle", 25), dkFile, 25},
        {"exactly one megabyte", write("full.rle", 1048576), dkFile, 1048576},
        {"a byte more", write("over.rle", 1048577), dkFileTooLarge, 0},
        {"a missing file", dir.filePath("none.rle"), dkFileUnreadable, 0,
         "нет такого файла или папки"},
        {"a name too long", dir.filePath(QString(300, u'x')), dkFileUnreadable, 0,
         "слишком длинное имя"},
        {"a name through a file", dir.filePath("glider.rle/x.rle"), dkFileUnreadable, 0,
         "часть пути — не папка"},
        {"a folder", dir.path(), dkFileUnreadable, 0, "это папка"},
        {"a pipe with no writer", fifo, dkFileUnreadable, 0, notAFile},
        {"an endless device", "/dev/zero", dkFileUnreadable, 0, notAFile},
        {"a device that reads empty", "/dev/null", dkFileUnreadable, 0, notAFile},
        {"a link to a small file", link("link.rle", "glider.rle"), dkFile, 25},
        {"a link to the pipe", link("fifo-link.rle", "fifo"), dkFileUnreadable, 0, notAFile},
        {"a file it may not read", locked, rootReadsAll ? dkFile : dkFileUnreadable,
         rootReadsAll ? 10u : 0u, rootReadsAll ? "" : "нет прав доступа"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        drops_.clear();
        ASSERT_TRUE(DropFiles({c.path}, CellCentre(1, 3)));
        ASSERT_EQ(drops_.size(), 1u);
        const TDropped& got = drops_[0].What;
        EXPECT_EQ(got.Kind, c.kind);
        EXPECT_EQ(got.FileName, c.path.toStdString());
        EXPECT_EQ(got.Text.size(), c.bytes);
        EXPECT_TRUE(c.kind != dkFile || got.Text == Content(c.bytes));
        EXPECT_EQ(got.Limit, c.kind == dkFileTooLarge ? kDroppedFileLimit : 0);
        EXPECT_EQ(got.Reason, c.reason);
        ExpectCurrent(1, 3);
    }
}

// A writer of a named pipe, waiting in its open for a reader: any open of the pipe to read
// lets it go.
class TWaitingWriter {
public:
    explicit TWaitingWriter(std::string path) : path_(std::move(path)) {
        thread_ = std::thread([this] {
            tid_ = static_cast<pid_t>(::syscall(SYS_gettid));
            const int fd = ::open(path_.c_str(), O_WRONLY);
            opened_ = true;
            if (fd >= 0) ::close(fd);
        });
    }
    ~TWaitingWriter() { Release(); }
    TWaitingWriter(const TWaitingWriter&) = delete;
    TWaitingWriter& operator=(const TWaitingWriter&) = delete;

    // Whether it sleeps by now, which it only does in its open; within a generous while.
    bool Waits() const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (tid_ != 0 && State() == 'S') return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Whether its open has returned, given a generous moment to return in.
    bool Opened() const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (!opened_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return opened_;
    }
    // Opens the pipe to read, not waiting, so that the writer goes and its thread ends.
    void Release() {
        if (!thread_.joinable()) return;
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        thread_.join();
        if (fd >= 0) ::close(fd);
    }

private:
    // The thread's state letter, from the third field of its stat line.
    char State() const {
        std::ifstream stat("/proc/self/task/" + std::to_string(tid_) + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t name = line.rfind(')');
        return name == std::string::npos || name + 2 >= line.size() ? '?' : line[name + 2];
    }

    std::string path_;
    std::atomic<pid_t> tid_{0};
    std::atomic<bool> opened_{false};
    std::thread thread_;
};

// A pipe is never opened, by its name or through a link: opening it would let a writer that
// waits for a reader go, and a pipe with none would have the window wait.
TEST_F(DrawGridTextTest, ADroppedPipeIsNeverOpened) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string fifo = dir.filePath("fifo").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = dir.filePath("link.rle").toStdString();
    ASSERT_EQ(::symlink("fifo", link.c_str()), 0);
    for (const std::string& name : {fifo, link}) {
        SCOPED_TRACE(name);
        drops_.clear();
        TWaitingWriter writer(fifo);
        ASSERT_TRUE(writer.Waits());
        ASSERT_TRUE(DropFiles({QString::fromStdString(name)}, CellCentre(1, 3)));
        ASSERT_EQ(drops_.size(), 1u);
        EXPECT_EQ(drops_[0].What.Kind, dkFileUnreadable);
        EXPECT_FALSE(writer.Opened()) << "the drop opened the pipe";
        writer.Release();
        EXPECT_TRUE(writer.Opened());
    }
}

// A file may hold more than its size says, as a file still being written does: the reading
// holds it to the limit all the same. The kernel's symbol table says 0 and holds megabytes.
TEST_F(DrawGridTextTest, AFileHoldingMoreThanItsSizeSaysIsRefusedPastTheLimit) {
    const QString path = "/proc/kallsyms";
    struct stat info {};
    std::ifstream file(path.toStdString(), std::ios::binary);
    file.ignore(kDroppedFileLimit + 1);
    if (::stat(path.toLocal8Bit().constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > kDroppedFileLimit || file.gcount() <= kDroppedFileLimit)
        GTEST_SKIP() << "no file here holds more than its size says";
    ASSERT_TRUE(DropFiles({path}, CellCentre(1, 3)));
    ASSERT_EQ(drops_.size(), 1u);
    EXPECT_EQ(drops_[0].What.Kind, dkFileTooLarge);
    EXPECT_EQ(drops_[0].What.Limit, kDroppedFileLimit);
    EXPECT_TRUE(drops_[0].What.Text.empty());
}

// Only one local file, or text, is taken; anything else is refused at the drag already and
// raises nothing when dropped all the same.
TEST_F(DrawGridTextTest, SeveralFilesOrALinkAreNotTaken) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath("a.rle"), b = dir.filePath("b.rle");
    std::ofstream(a.toStdString()) << "o!";
    std::ofstream(b.toStdString()) << "o!";
    EXPECT_FALSE(DropFiles({a, b}, CellCentre(1, 1)));
    QMimeData link;
    link.setUrls({QUrl("https://example.org/glider.rle")});
    link.setText("https://example.org/glider.rle");
    EXPECT_FALSE(Drop(&link, CellCentre(1, 1)));
    QMimeData image;
    image.setData("image/png", "\x89PNG");
    EXPECT_FALSE(Drop(&image, CellCentre(1, 1)));
    QDropEvent drop(CellCentre(1, 1), Qt::CopyAction, &link, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &drop);
    EXPECT_TRUE(drops_.empty());
    ExpectCurrent(2, 1);
}

TEST_F(DrawGridTextTest, ANoticeShowsBelowTheCurrentCellAndBecomesItsDescription) {
    // Qt tells assistive technology only while some is listening; offscreen, none is.
    QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
        if (e->type() == QAccessible::DescriptionChanged) ++Described();
    });
    const int before = Described();
    grid_->ShowNotice("строка 2: неизвестная метка «x»");
    const TNotice* tip = TNotice::Visible();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text().toStdString(), "строка 2: неизвестная метка «x»");
    const TRect cell = grid_->CellRect(2, 1);
    const QPoint below = Viewport()->mapToGlobal(QPoint(cell.Left, cell.Bottom));
    const QPoint shownAt = tip->mapToGlobal(QPoint(0, 0));
    // Moved left no further than the window's edge asks.
    EXPECT_LE(shownAt.x(), below.x());
    EXPECT_TRUE(tip->parentWidget()->rect().contains(tip->geometry()));
    EXPECT_TRUE(shownAt.x() == below.x() ||
                tip->geometry().right() >= tip->parentWidget()->rect().right() - 2);
    EXPECT_EQ(shownAt.y(), below.y() + 2) << "just below the cell, with the notes' gap";
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Area());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Description).toStdString(),
              "строка 2: неизвестная метка «x»");
    if (QAccessible::isActive()) {
        EXPECT_GT(Described(), before);
    }
    QAccessible::installUpdateHandler(nullptr);
    delete tip;
}

// A note goes by itself after five seconds of the layer's clock, and at once at the next key
// but a modifier, press or turn of the wheel.
TEST_F(DrawGridTextTest, ANoticeGoesAfterFiveSecondsOrAtTheNextKeyPressOrWheel) {
    TManualClock clock;
    grid_->ShowNotice("текст больше 1 МБ");
    ASSERT_NE(TNotice::Visible(), nullptr);
    clock.Advance(4999);
    EXPECT_NE(TNotice::Visible(), nullptr) << "gone before five seconds";
    clock.Advance(1);
    EXPECT_TRUE(QTest::qWaitFor([] { return TNotice::Visible() == nullptr; }, 1000))
        << "still there after five seconds";

    const QPoint at = CellCentre(1, 1);
    struct TTakeDown {
        const char* What;
        std::function<void()> Do;
        bool Goes;
    } cases[] = {
        {"a key", [this] { QTest::keyClick(Viewport(), Qt::Key_A); }, true},
        {"a modifier", [this] { QTest::keyPress(Viewport(), Qt::Key_Shift); }, false},
        {"a right press", [&] { QTest::mousePress(Viewport(), Qt::RightButton, {}, at); }, true},
        {"a turn of the wheel",
         [&] {
             QWheelEvent wheel(at, Viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(Viewport(), &wheel);
         },
         true},
    };
    for (const TTakeDown& c : cases) {
        SCOPED_TRACE(c.What);
        grid_->ShowNotice("текст больше 1 МБ");
        ASSERT_NE(TNotice::Visible(), nullptr);
        c.Do();
        EXPECT_EQ(QTest::qWaitFor([] { return TNotice::Visible() == nullptr; }, c.Goes ? 1000 : 50),
                  c.Goes);
        QTest::keyRelease(Viewport(), Qt::Key_Shift);
        QTest::mouseRelease(Viewport(), Qt::RightButton, {}, at);
        if (TNotice* left = TNotice::Visible()) delete left;
    }
}

// A note asked for before its window is on the screen (a file refused at the start) waits for
// the window, and then stands by its cell inside it.
TEST(Notice, AskedForBeforeTheWindowShowsItStandsInTheWindowOnceItIsShown) {
    TOwned<TPanel> host = MakeHost(200, 150);
    auto* grid = new TDrawGrid(host.get());
    grid->SetParent(host.get());
    grid->SetBounds(10, 10, 150, 100);
    grid->ShowNotice("файл «a.rle» больше 1 МБ");
    EXPECT_EQ(TNotice::Visible(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowActiveHost(*host));
    ASSERT_TRUE(QTest::qWaitFor([] { return TNotice::Visible() != nullptr; }, 5000));
    const TNotice* tip = TNotice::Visible();
    EXPECT_EQ(tip->text().toStdString(), "файл «a.rle» больше 1 МБ");
    EXPECT_EQ(tip->window(), NativeWidget(*host)->window());
    EXPECT_TRUE(tip->parentWidget()->rect().contains(tip->geometry()));
    const TRect cell = grid->CellRect(grid->Col(), grid->Row());
    ASSERT_GT(cell.Width(), 0);
    const QWidget* viewport = static_cast<QAbstractScrollArea*>(NativeWidget(*grid))->viewport();
    const QPoint below = viewport->mapToGlobal(QPoint(cell.Left, cell.Bottom));
    const QPoint shownAt = tip->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(shownAt.y(), below.y() + 2) << "just below the current cell, with the notes' gap";
    delete tip;
}

TEST(Beep, RingsTheLayersBell) {
    const int before = TBell::Rings();
    Beep();
    EXPECT_EQ(TBell::Rings(), before + 1);
}

}  // namespace
