#include "DroppedFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "../support/FailingCalls.h"
#include "TextFile.h"

namespace {

// Bytes that tell one place from another.
std::string Bytes(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 23);
    return bytes;
}

// What a reading of a pipe gives, the bytes written from a thread as a pipe takes them (in
// pieces of its own size), and what the reading left in the pipe.
struct TPipeRead {
    TReadAtMost Read;
    std::string Left;
};
TPipeRead ReadPipe(const std::string& written, long long limit) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    std::thread writer([&written, fd = ends[1]] {
        for (size_t done = 0; done < written.size();) {
            const ssize_t put = ::write(fd, written.data() + done, written.size() - done);
            if (put <= 0) break;
            done += static_cast<size_t>(put);
        }
        ::close(fd);
    });
    TPipeRead got{ReadAtMost(ends[0], limit), {}};
    char chunk[4096];
    for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) > 0;)
        got.Left.append(chunk, static_cast<size_t>(n));
    writer.join();
    ::close(ends[0]);
    return got;
}

// Up to the limit everything is read; a byte more and none is kept, and nothing past that
// byte is read. The limits sit on and beside the size of the reading's pieces (64 KB).
TEST(ReadAtMost, ReadsToTheLimitAndOneByteMoreToTellThereIsMore) {
    const long long limits[] = {0, 1, 65535, 65536, 65537, 3 * 65536, kDroppedFileLimit};
    for (const long long limit : limits) {
        for (const long long size : {limit - 1, limit, limit + 1, limit + 2, limit + 70000}) {
            if (size < 0) continue;
            SCOPED_TRACE("limit " + std::to_string(limit) + ", " + std::to_string(size) + " bytes");
            const std::string written = Bytes(static_cast<size_t>(size));
            const TPipeRead got = ReadPipe(written, limit);
            EXPECT_FALSE(got.Read.Failed);
            EXPECT_EQ(got.Read.More, size > limit);
            if (size <= limit) {
                EXPECT_TRUE(got.Read.Bytes == written);
                EXPECT_TRUE(got.Left.empty());
            } else {
                EXPECT_TRUE(got.Read.Bytes.empty());
                EXPECT_TRUE(got.Left == written.substr(static_cast<size_t>(limit) + 1))
                    << got.Left.size() << " bytes left";
            }
        }
    }
}

TEST(ReadAtMost, AReadThatFailsGivesNothing) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "o!", 2), 2);
    const TReadAtMost got = ReadAtMost(ends[1], kDroppedFileLimit);  // the end to write to
    EXPECT_TRUE(got.Failed);
    EXPECT_FALSE(got.More);
    EXPECT_TRUE(got.Bytes.empty());
    ::close(ends[0]);
    ::close(ends[1]);
}

// The descriptors the process has open.
int OpenDescriptors() {
    int count = 0;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(fds))
            count += entry->d_name[0] != '.';
        ::closedir(fds);
    }
    return count - 1;  // the listing's own
}

// However a read ends, taken or refused, it leaves no file open: one left per read, and after
// a thousand or so every open would fail.
TEST(ReadTextFile, LeavesNoDescriptorOpenHoweverItEnds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    std::ofstream(folder + "/glider.rle") << "x = 3, y = 3\nbo$2bo$3o!\n";
    std::ofstream(folder + "/large.rle") << std::string(kDroppedFileLimit + 1, '.');
    std::ofstream(folder + "/locked.rle") << "o!";
    ::chmod((folder + "/locked.rle").c_str(), 0);
    ASSERT_EQ(::mkfifo((folder + "/pipe").c_str(), 0600), 0);
    const std::string names[] = {"glider.rle", "large.rle", "locked.rle", "pipe", "gone.rle", ""};
    const int before = OpenDescriptors();
    ASSERT_GT(before, 0);
    for (int round = 0; round < 300; ++round)
        for (const std::string& name : names)
            ReadTextFile(folder + "/" + name);
    EXPECT_EQ(OpenDescriptors(), before);
}

// A read that a signal interrupts goes on: the file is read whole.
TEST(ReadTextFile, GoesOnAfterASignalInterruptsIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("glider.rle").toStdString();
    std::ofstream(path) << "x = 3, y = 3\nbo$2bo$3o!\n";
    TDropped read;
    {
        const TFailingCall interrupted(TCall::Read, EINTR, 2);
        read = ReadTextFile(path);
        EXPECT_EQ(interrupted.Calls(), 2);
    }
    EXPECT_EQ(read.Kind, dkFile);
    EXPECT_EQ(read.Text, "x = 3, y = 3\nbo$2bo$3o!\n");
}

// A file swapped for a named pipe between its check and its opening: the pipe is opened
// without waiting for a writer, and refused. Should the opening wait, a watchdog lets it go
// after a few seconds by opening the pipe to write, and the time shows it.
TEST(ReadTextFile, AFileSwappedForAPipeBeforeItOpensIsRefusedAtOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("glider.rle").toStdString();
    const std::string pipe = dir.filePath("pipe").toStdString();
    std::ofstream(path) << "o!";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::atomic<bool> done{false};
    std::thread watchdog([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        while (!done) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    TDropped read;
    const auto start = std::chrono::steady_clock::now();
    {
        const TBeforeOpen swap([&] { EXPECT_EQ(std::rename(pipe.c_str(), path.c_str()), 0); });
        read = ReadTextFile(path);
        EXPECT_TRUE(swap.Done());
    }
    const auto took = std::chrono::steady_clock::now() - start;
    done = true;
    watchdog.join();
    EXPECT_LT(took, std::chrono::seconds(2)) << "the opening waited for a writer";
    EXPECT_EQ(read.Kind, dkFileUnreadable);
    EXPECT_EQ(read.Reason, "это не обычный файл");
}

}  // namespace
