#include "DroppedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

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

}  // namespace
