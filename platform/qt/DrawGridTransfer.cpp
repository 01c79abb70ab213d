// The grid's text exchange with other programs: paste and copy through the clipboard, and
// drops of text or of one local file.
//
// Another program's text comes through Qt, which waits for it on the GUI thread (the X11
// clipboard and drags are synchronous) and gives it up only after a timeout of its own when the
// other side does not answer. So a paste or a drop asks as few times as it can: what is offered
// once, and then the text in one form; a drag asks for its list of files once, when it enters.

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <memory>
#include <new>

#include "Bell.h"
#include "DrawGrid.h"
#include "DrawGridWidget.h"
#include "DroppedFile.h"
#include "TextFile.h"

namespace {

// Qt's names for text, best first; it gives either in UTF-8.
const char* const kTextForms[] = {"text/plain;charset=utf-8", "text/plain"};
const char* const kUriList = "text/uri-list";
const char* const kPngForm = "image/png";

// Offered text up to the limit a dropped file has; more is refused whole.
TDropped OfferedText(const QMimeData& data) {
    TDropped got;
    try {
        const QStringList offered = data.formats();
        for (const char* form : kTextForms) {
            if (!offered.contains(QLatin1String(form))) continue;
            const QByteArray bytes = data.data(QString::fromLatin1(form));
            if (bytes.size() > kDroppedFileLimit) {
                got.Kind = dkTextTooLarge;
                got.Limit = kDroppedFileLimit;
            } else {
                got.Text.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
            }
            break;  // asked once, answered or not
        }
    } catch (const std::bad_alloc&) {
        got = OutOfMemoryDrop();
    }
    return got;
}

// The links of a text/uri-list: a line each, '#' lines are comments.
QList<QUrl> UrlsOf(const QByteArray& list) {
    QList<QUrl> urls;
    for (const QByteArray& line : list.split('\n')) {
        const QByteArray link = line.trimmed();
        if (!link.isEmpty() && !link.startsWith('#')) urls.push_back(QUrl::fromEncoded(link));
    }
    return urls;
}

// Shows that the program waits, for as long as it lives.
class TBusyCursor {
public:
    TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace

// Memory that runs out while the form takes a text in or gives one out refuses that one
// action; the program and its field go on.
template <class TAction>
void TDrawGridWidget::RaiseGuarded(TAction&& action) {
    try {
        action();
    } catch (const std::bad_alloc&) {
        TBell::Ring();
    }
}

// An empty clipboard pastes nothing, as in an edit: there is nothing to refuse. Nor does a key
// pressed while the paste before waited for the clipboard: the key would only wait again.
void TDrawGridWidget::Paste() {
    const quint64 pressed = keyTime_;
    if (pressed > pasteWait_.Key && pressed <= pasteWait_.End) return;
    TDropped what;
    {
        const TBusyCursor busy;
        QElapsedTimer waited;
        waited.start();
        const QMimeData* offered = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        if (offered) what = OfferedText(*offered);
        if (pressed != 0) pasteWait_ = {pressed, pressed + static_cast<quint64>(waited.elapsed())};
    }
    if (what.Kind == dkText && what.Text.empty()) return;
    RaiseGuarded([&] { grid_->Raise(grid_->onPasteText_, grid_, what); });
}

void TDrawGridWidget::Copy() {
    RaiseGuarded([&] {
        std::string text;
        grid_->Raise(grid_->onCopyText_, grid_, text);
        if (text.empty()) return;
        if (!grid_->copyPicture_) {
            QGuiApplication::clipboard()->setText(QString::fromStdString(text),
                                                  QClipboard::Clipboard);
            return;
        }
        // The text as setText puts it, and the picture beside it: a text editor takes the one,
        // an image editor or a document the other.
        auto offer = std::make_unique<QMimeData>();
        offer->setText(QString::fromStdString(text));
        const QByteArray png = Picture(pkPng);
        if (!png.isEmpty()) offer->setData(QLatin1String(kPngForm), png);
        QGuiApplication::clipboard()->setMimeData(offer.release(), QClipboard::Clipboard);
    });
}

// What a drag brings that the grid takes: one local file, or text. Several files, or a link to
// elsewhere, are not taken, even with their text beside them. Asked once a drag, when it
// enters: its moves and its drop use the answer.
TDrawGridWidget::TDragContent TDrawGridWidget::ContentOf(const QMimeData* data) {
    if (!data) return {};
    if (!data->hasFormat(QLatin1String(kUriList))) return {data->hasText(), std::nullopt};
    try {
        const QByteArray list = data->data(QLatin1String(kUriList));
        if (list.size() > kDroppedFileLimit) return {};
        const QList<QUrl> urls = UrlsOf(list);
        if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
        return {true, urls.front().toLocalFile()};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// A copy, never a move: a file manager would otherwise remove the file dropped.
void TDrawGridWidget::AcceptDrag(QDragMoveEvent* e) {
    if (drag_.Taken && (e->possibleActions() & Qt::CopyAction)) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

void TDrawGridWidget::dragEnterEvent(QDragEnterEvent* e) {
    drag_ = ContentOf(e->mimeData());
    AcceptDrag(e);
}

void TDrawGridWidget::dragMoveEvent(QDragMoveEvent* e) {
    AcceptDrag(e);
}

void TDrawGridWidget::dragLeaveEvent(QDragLeaveEvent*) {
    drag_ = {};
}

// The cell under the drop becomes current, as a click makes it, before the grid hears of it.
void TDrawGridWidget::dropEvent(QDropEvent* e) {
    const TDragContent content = std::exchange(drag_, {});
    if (!content.Taken || !(e->possibleActions() & Qt::CopyAction)) {
        e->ignore();
        return;
    }
    e->setDropAction(Qt::CopyAction);
    e->accept();
    TDropped what;
    if (content.File) {
        // Opened by the name's bytes on disk; told to the form in UTF-8.
        what = ReadTextFile(QFile::encodeName(*content.File).toStdString());
        what.FileName = content.File->toStdString();
    } else {
        const TBusyCursor busy;
        what = OfferedText(*e->mimeData());
    }
    const QPoint p = DevicePosition(e->position());
    int col = -1, row = -1;
    grid_->MouseToCell(p.x(), p.y(), col, row);
    if (col >= 0 && row >= 0) {
        TGridView view = grid_->View();
        view.MoveTo(col, row);
        grid_->ApplyView(view);
    }
    RaiseGuarded([&] { grid_->Raise(grid_->onDropText_, grid_, col, row, what); });
}
