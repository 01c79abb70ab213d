#include "TextFile.h"

#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstring>

namespace {

TSaveResult Failed(const QString& reason) {
    return {false, reason.toStdString()};
}

}  // namespace

// QSaveFile writes a temporary file in the target's folder (on Linux one with no name until it
// is linked in); commit() flushes it, syncs it to the disk (fdatasync) and only then puts it in
// the target's place, and removes it instead when any write failed, as its destructor does
// when it is never committed. It refuses a folder, and keeps a replaced file's permissions.
// Two gaps are closed here: a write the system takes only in part is no error to Qt, and a
// failure when commit() flushes Qt's buffer does not stop the rename (a short text would be
// put in place cut off). So the file is unbuffered: every write goes to the system at once,
// and is checked for all its bytes.
TSaveResult SaveTextFile(const std::string& path, std::string_view text) {
    if (path.empty()) return Failed(QString::fromLocal8Bit(std::strerror(ENOENT)));
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Failed(file.errorString());
    const auto size = static_cast<qint64>(text.size());
    qint64 written = 0;
    while (written < size) {
        errno = 0;
        const qint64 done = file.write(text.data() + written, size - written);
        if (done <= 0) {
            const int error = errno;
            const QString reason = file.error() != QFileDevice::NoError || error == 0
                                       ? file.errorString()
                                       : QString::fromLocal8Bit(std::strerror(error));
            file.cancelWriting();  // and the destructor removes the temporary file
            return Failed(reason);
        }
        written += done;
    }
    if (!file.commit()) return Failed(file.errorString());
    return {true, {}};
}
