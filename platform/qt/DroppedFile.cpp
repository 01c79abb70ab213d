#include "DroppedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "SystemReason.h"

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

TReadAtMost ReadAtMost(int fd, long long limit) {
    TReadAtMost got;
    std::string& bytes = got.Bytes;
    char chunk[64 * 1024];
    while (static_cast<long long>(bytes.size()) <= limit) {
        const size_t want = std::min(sizeof chunk, static_cast<size_t>(limit + 1) - bytes.size());
        const ssize_t read = ::read(fd, chunk, want);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) {
            got.Failed = true;
            got.Error = errno;
            break;
        }
        if (read == 0) break;
        bytes.append(chunk, static_cast<size_t>(read));
    }
    got.More = !got.Failed && static_cast<long long>(bytes.size()) > limit;
    if (got.More || got.Failed) bytes.clear();
    return got;
}

TDropped ReadDroppedFile(const std::string& path) {
    TDropped dropped;
    dropped.FileName = path;
    dropped.Kind = dkFileUnreadable;
    auto unreadable = [&dropped](int error) {
        dropped.Error = error;
        dropped.Reason = error != 0 ? SystemReason(error) : std::string(kNotARegularFile);
        return dropped;
    };
    auto tooLarge = [&dropped] {
        dropped.Kind = dkFileTooLarge;
        dropped.Limit = kDroppedFileLimit;
        return dropped;
    };
    // Only a regular file is opened: opening a device may already do something, and opening
    // a named pipe wakes its writer. Then the file opened is checked again, as the name may
    // name another by now; non-blocking, so that a pipe put there meanwhile does not wait for
    // a writer.
    auto kind = [](const struct stat& info) { return S_ISDIR(info.st_mode) ? EISDIR : 0; };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return unreadable(errno);
    if (!S_ISREG(info.st_mode)) return unreadable(kind(info));
    const TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0) return unreadable(errno);
    if (!S_ISREG(info.st_mode)) return unreadable(kind(info));
    if (info.st_size > kDroppedFileLimit) return tooLarge();
    // The size may have changed since: the reading tells.
    TReadAtMost read = ReadAtMost(fd.Get(), kDroppedFileLimit);
    if (read.More) return tooLarge();
    if (read.Failed) return unreadable(read.Error);
    dropped.Kind = dkFile;
    dropped.Text = std::move(read.Bytes);
    return dropped;
}
