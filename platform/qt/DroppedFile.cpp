#include "DroppedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

// Closes the file however the reading ends.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

TDropped ReadDroppedFile(const std::string& path) {
    TDropped dropped;
    dropped.FileName = path;
    dropped.Kind = dkFileUnreadable;
    // Only a regular file is opened: opening a device may already do something. Then the file
    // opened is checked again, as the name may name another by now; non-blocking, so that a
    // pipe put there meanwhile does not wait for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return dropped;
    const TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return dropped;
    if (info.st_size > kDroppedFileLimit) {
        dropped.Kind = dkFileTooLarge;
        return dropped;
    }
    // The size may have changed since: read on to one byte past the limit to tell.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[64 * 1024];
    while (static_cast<long long>(bytes.size()) <= kDroppedFileLimit) {
        const size_t want =
            std::min(sizeof chunk, static_cast<size_t>(kDroppedFileLimit + 1) - bytes.size());
        const ssize_t got = ::read(fd.Get(), chunk, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return dropped;
        if (got == 0) break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    if (static_cast<long long>(bytes.size()) > kDroppedFileLimit) {
        dropped.Kind = dkFileTooLarge;
        return dropped;
    }
    dropped.Kind = dkFile;
    dropped.Text = std::move(bytes);
    return dropped;
}
