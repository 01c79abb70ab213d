#include "TextFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <new>

#include "DroppedFile.h"
#include "SystemReason.h"

namespace {

TSaveResult Failed(int error) {
    return {false, SystemReason(error)};
}

// Why the file at path cannot be saved, before anything is written: Qt's own words for these
// cases embed the whole path (which the note names already), are in English, or mislead (a file
// on a read-only file system is "write-protected"). "" when nothing stands in the way.
std::string Obstacle(const std::string& path) {
    if (path.empty() || path.back() == '/') return SystemReason(path.empty() ? ENOENT : EISDIR);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        // A pipe or a device is not replaced by a file of the same name: it is no file to save.
        if (S_ISDIR(info.st_mode)) return SystemReason(EISDIR);
        if (!S_ISREG(info.st_mode)) return kNotARegularFile;
        return ::access(path.c_str(), W_OK) == 0 ? "" : SystemReason(errno);
    }
    if (errno != ENOENT) return SystemReason(errno);
    // A new file: its folder must be there, and take it.
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return "";
    return errno == ENOENT ? "нет такой папки" : SystemReason(errno);
}

// What the system said of the call that failed; Qt's own checks set no error.
TSaveResult FailedAfter(int error) {
    return error != 0 ? Failed(error) : TSaveResult{false, "ошибка записи"};
}

}  // namespace

// QSaveFile writes a temporary file in the target's folder (on Linux one with no name until it
// is linked in); commit() flushes it, syncs it to the disk (fdatasync) and only then puts it in
// the target's place, and removes it instead when any write failed, as its destructor does
// when it is never committed. It keeps a replaced file's permissions. Three gaps are closed
// here: a write the system takes only in part is no error to Qt, a failure when commit() flushes
// Qt's buffer does not stop the rename (a short text would be put in place cut off), and neither
// does a failed sync. So the file is unbuffered: every write goes to the system at once, and is
// checked for all its bytes; and it is synced here first. The reasons are the system's errors,
// read as each call fails.
TSaveResult SaveTextFile(const std::string& path, std::string_view text) {
    if (const std::string obstacle = Obstacle(path); !obstacle.empty()) return {false, obstacle};
    QSaveFile file(QString::fromStdString(path));
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return FailedAfter(errno);
    const auto size = static_cast<qint64>(text.size());
    qint64 written = 0;
    while (written < size) {
        errno = 0;
        const qint64 done = file.write(text.data() + written, size - written);
        if (done <= 0) {
            const int error = errno;
            file.cancelWriting();  // and the destructor removes the temporary file
            return FailedAfter(error);
        }
        written += done;
    }
    // commit() syncs too, but goes on to the rename when the sync fails: the text may then never
    // reach the disk, and the old file would be gone for it.
    if (::fdatasync(file.handle()) != 0) {
        const int error = errno;
        file.cancelWriting();
        return FailedAfter(error);
    }
    errno = 0;
    if (!file.commit()) return FailedAfter(errno);
    return {true, {}};
}

// The name's bytes are the file's name on the disk, as the command line gives it and as Qt
// gives a chosen file in UTF-8, which is how the program names files.
TDropped ReadTextFile(const std::string& path) {
    try {
        return ReadDroppedFile(path);
    } catch (const std::bad_alloc&) {
        TDropped none = OutOfMemoryDrop();
        none.FileName = path;
        return none;
    }
}
