/*
 * Puts this program's own open, read, write, sync and rename functions in front of the C
 * library's, so that a test can make them fail, stop short or run something first. The guard
 * objects' constructors set the state kept here, the calls consult it, and the destructors switch
 * it off. With nothing armed, a call goes straight on to the real function. That state is one set
 * per kind of call, not per guard, so two guards of the same kind alive at once would overwrite
 * each other.
 */
#include "FailingCalls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <utility>

namespace {

struct TArmed {
    std::atomic<bool> On{false};
    std::atomic<int> Error{0};
    std::atomic<int> Calls{0};
    std::atomic<int> Times{-1};   // left to refuse; -1: all
    std::atomic<pthread_t> By{};  // the thread whose calls are refused: the test's
};
TArmed read_, write_, sync_, rename_;
std::atomic<size_t> shortWrite{0};
std::atomic<int> shortCalls{0};
std::atomic<pthread_t> shortBy{};
std::atomic<int> shortThenError{0};
std::atomic<bool> afterShort{false};  // the write before was cut short

TArmed& Of(TCall call) {
    switch (call) {
        case TCall::Read:
            return read_;
        case TCall::Write:
            return write_;
        case TCall::Sync:
            return sync_;
        case TCall::Rename:
            break;
    }
    return rename_;
}

// The call refused, when it is armed.
bool Refused(TArmed& armed) {
    // With times at 2, the first two calls are refused and bring Times to 0; the third passes here
    // although On is still set. At -1 the count is never lowered, so the refusals go on.
    if (!armed.On || armed.Times == 0 || !::pthread_equal(armed.By, ::pthread_self())) return false;
    if (armed.Times > 0) --armed.Times;
    ++armed.Calls;
    errno = armed.Error;
    return true;
}

template <typename F>
F Real(const char* name) {
    // RTLD_NEXT looks past this program's own definition; an ordinary lookup by name could find
    // the function above and call itself for ever.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

std::function<void()> beforeOpen;  // set and run on one thread
std::atomic<pthread_t> beforeOpenBy{};
std::atomic<bool> beforeOpenDone{false};

void BeforeOpen() {
    if (!beforeOpen || !::pthread_equal(beforeOpenBy, ::pthread_self())) return;
    // Emptied before it runs, so an open made by the action itself goes straight through instead
    // of starting the action again.
    const std::function<void()> meanwhile = std::exchange(beforeOpen, nullptr);
    beforeOpenDone = true;
    meanwhile();
}

}  // namespace

TBeforeOpen::TBeforeOpen(std::function<void()> meanwhile) {
    beforeOpenDone = false;
    beforeOpenBy = ::pthread_self();
    beforeOpen = std::move(meanwhile);
}

TBeforeOpen::~TBeforeOpen() {
    // Drops an action that no open came for, so it cannot run in a later test.
    beforeOpen = nullptr;
}

bool TBeforeOpen::Done() const {
    return beforeOpenDone;
}

TFailingCall::TFailingCall(TCall call, int error, int times) : call_(call) {
    Of(call).Error = error;
    Of(call).Times = times;
    Of(call).By = ::pthread_self();
    Of(call).Calls = 0;
    // Switched on last, once the error, the count and the thread are in place for Refused to read.
    Of(call).On = true;
}

TFailingCall::~TFailingCall() {
    Of(call_).On = false;
}

int TFailingCall::Calls() const {
    return Of(call_).Calls;
}

TShortWrites::TShortWrites(size_t bytes, int thenError) {
    shortCalls = 0;
    shortThenError = thenError;
    afterShort = false;
    shortBy = ::pthread_self();
    // The limit is also the switch: 0 means off, so it is set after the rest.
    shortWrite = bytes;
}

TShortWrites::~TShortWrites() {
    shortWrite = 0;
}

int TShortWrites::Calls() const {
    return shortCalls;
}

extern "C" {

// open() and open64() alike: the mode is there only for a file the call may make.
#define QUELLAR_OPEN(name)                                                                   \
    int name(const char* path, int flags, ...) {                                             \
        static const auto real = Real<int (*)(const char*, int, ...)>(#name);                \
        va_list rest;                                                                        \
        va_start(rest, flags);                                                               \
        const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(rest, mode_t) : 0; \
        va_end(rest);                                                                        \
        BeforeOpen();                                                                        \
        return real(path, flags, mode);                                                      \
    }
QUELLAR_OPEN(open)
QUELLAR_OPEN(open64)
#undef QUELLAR_OPEN

ssize_t read(int fd, void* data, size_t size) {
    static const auto real = Real<ssize_t (*)(int, void*, size_t)>("read");
    // The descriptor is checked first, so reading a standard stream uses up none of the refusals
    // and is not counted.
    return fd > STDERR_FILENO && Refused(read_) ? -1 : real(fd, data, size);
}

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    if (fd > STDERR_FILENO) {
        if (Refused(write_)) return -1;
        const size_t most = shortWrite;
        if (most > 0 && ::pthread_equal(shortBy, ::pthread_self())) {
            // The exchange clears the mark, so the error comes once per short write. With 4 bytes
            // and EINTR, a caller writing 10 gets 4, EINTR, 4, EINTR, then its last 2 whole, and
            // Calls gives 2.
            if (afterShort.exchange(false) && shortThenError != 0) {
                errno = shortThenError;
                return -1;
            }
            if (size > most) {
                ++shortCalls;
                size = most;
                afterShort = true;
            }
        }
    }
    return real(fd, data, size);
}

int fdatasync(int fd) {
    static const auto real = Real<int (*)(int)>("fdatasync");
    // Shares its count with fsync: with times at 1, whichever comes first is refused and the other
    // goes through.
    return Refused(sync_) ? -1 : real(fd);
}

int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    return Refused(sync_) ? -1 : real(fd);
}

int rename(const char* from, const char* to) {
    static const auto real = Real<int (*)(const char*, const char*)>("rename");
    return Refused(rename_) ? -1 : real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    return Refused(rename_) ? -1 : real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static const auto real =
        Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return Refused(rename_) ? -1 : real(fromDir, from, toDir, to, flags);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    static const auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
    // A refused link never reaches the system, so no name appears at the target.
    return Refused(rename_) ? -1 : real(fromDir, from, toDir, to, flags);
}

}  // extern "C"
