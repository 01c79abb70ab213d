#pragma once

// A named pipe that nobody writes, for tests of text that names it: opening it to read waits
// for a writer. Should the code under test try to read it, a watchdog opens it for writing
// after a while and lets the reader go, so that the test fails on the time it took instead of
// hanging.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class TUnwrittenFifo {
public:
    // In a folder of its own, or at name in the current folder.
    explicit TUnwrittenFifo(const std::string& name = {})
        : path_(name.empty() ? dir_.filePath("never-written").toStdString() : name) {
        ok_ = ::mkfifo(path_.c_str(), 0600) == 0;
        watchdog_ = std::thread([this] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!done_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            while (!done_) {
                const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~TUnwrittenFifo() {
        done_ = true;
        watchdog_.join();
        ::unlink(path_.c_str());
    }
    TUnwrittenFifo(const TUnwrittenFifo&) = delete;
    TUnwrittenFifo& operator=(const TUnwrittenFifo&) = delete;

    bool Made() const { return ok_; }
    const std::string& Path() const { return path_; }

private:
    QTemporaryDir dir_;
    std::string path_;
    bool ok_ = false;
    std::atomic<bool> done_{false};
    std::thread watchdog_;
};
