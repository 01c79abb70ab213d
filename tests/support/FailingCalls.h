#pragma once

// A test's stand-in for a disk or a file system that refuses: while a TFailingCall lives, the
// C library's calls of its kind fail in this process with the error it names, as they do when
// a disk fails or fills, whoever makes them (Qt's file classes included), on the thread that
// made it and on files other than the standard streams only. The calls are taken over by defining
// them in the test program, which the dynamic linker prefers to the C library's own.

#include <cstddef>
#include <functional>

enum class TCall {
    Read,    // read()
    Write,   // write()
    Sync,    // fdatasync() and fsync()
    Rename,  // rename(), renameat(), renameat2() and linkat(): putting a file in place
};

class TFailingCall {
public:
    // The next times calls, or all while it lives.
    TFailingCall(TCall call, int error, int times = -1);
    ~TFailingCall();
    TFailingCall(const TFailingCall&) = delete;
    TFailingCall& operator=(const TFailingCall&) = delete;
    int Calls() const;  // how many it refused so far

private:
    TCall call_;
};

// While one lives, every write() to a file takes at most bytes of what it is given, as the
// system may when a signal comes or a disk fills: the caller must go on from there. With an
// error, the write after each one cut short fails with it, once, as one would that the signal
// interrupted before it wrote anything.
class TShortWrites {
public:
    explicit TShortWrites(size_t bytes, int thenError = 0);
    ~TShortWrites();
    TShortWrites(const TShortWrites&) = delete;
    TShortWrites& operator=(const TShortWrites&) = delete;
    int Calls() const;  // how many writes it cut short so far
};

// While one lives, the next open() by the thread that made it first does what it is given, as
// another program may between a check of a file and its opening (swap it for another).
class TBeforeOpen {
public:
    explicit TBeforeOpen(std::function<void()> meanwhile);
    ~TBeforeOpen();
    TBeforeOpen(const TBeforeOpen&) = delete;
    TBeforeOpen& operator=(const TBeforeOpen&) = delete;
    bool Done() const;  // an open came
};
