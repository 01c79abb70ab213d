#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "TextFile.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every name in the folder, hidden ones too: a temporary file left behind shows here.
std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Not a line of text alone: no newline at the end, a NUL, a CR LF, and more than one buffer's
// worth, so that no write may stop short or translate a byte.
std::string SampleText() {
    std::string text = "#N Глайдер\r\nx = 3, y = 3\n";
    text += std::string(1, '\0');
    for (int i = 0; i < 20000; ++i)
        text += "bo$2bo$3o!";
    return text;
}

class SaveTextFile_ : public ::testing::Test {
protected:
    fs::path Folder() const { return fs::path(dir_.path().toStdString()); }
    QTemporaryDir dir_;
};

TEST_F(SaveTextFile_, WritesANewFileWithExactlyTheTextAndNothingBeside) {
    ASSERT_TRUE(dir_.isValid());
    const fs::path target = Folder() / "Глайдер.rle";
    const std::string text = SampleText();
    const TSaveResult result = SaveTextFile(target.string(), text);
    EXPECT_TRUE(result.Ok) << result.Reason;
    EXPECT_EQ(result.Reason, "");
    EXPECT_EQ(ReadBytes(target), text);
    EXPECT_EQ(Listing(Folder()), (std::set<std::string>{"Глайдер.rle"}));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(Mode(target), 0666u & ~mask);
}

TEST_F(SaveTextFile_, ReplacesALongerFileWhollyAndKeepsItsPermissions) {
    ASSERT_TRUE(dir_.isValid());
    const fs::path target = Folder() / "old.rle";
    WriteBytes(target, std::string(300000, 'o'));
    ::chmod(target.c_str(), 0640);
    const std::string text = SampleText();
    const TSaveResult result = SaveTextFile(target.string(), text);
    EXPECT_TRUE(result.Ok) << result.Reason;
    EXPECT_EQ(ReadBytes(target), text);
    EXPECT_EQ(Mode(target), 0640u);
    EXPECT_EQ(Listing(Folder()), (std::set<std::string>{"old.rle"}));
    // And an empty text empties it.
    EXPECT_TRUE(SaveTextFile(target.string(), "").Ok);
    EXPECT_EQ(ReadBytes(target), "");
}

// A save that cannot be done says why, and leaves the folder as it was: the file there byte
// for byte, and no file beside it.
struct TRefusal {
    std::string Name;
    std::string Target;  // in the test's folder, which holds old.rle and a folder sub/
};

void PrintTo(const TRefusal& refusal, std::ostream* out) {
    *out << refusal.Name;
}

class Refused : public ::testing::TestWithParam<TRefusal> {};

TEST_P(Refused, WithTheSystemsReasonLeavingTheFolderAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path folder(dir.path().toStdString());
    const std::string old = SampleText();
    WriteBytes(folder / "old.rle", old);
    fs::create_directory(folder / "sub");
    WriteBytes(folder / "sub" / "inside.rle", "b!");
    const std::set<std::string> before = Listing(folder);

    const std::string target = GetParam().Target.empty() ? "" : (folder / GetParam().Target);
    const TSaveResult result = SaveTextFile(target, "x = 1, y = 1\no!\n");
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Reason, "");
    EXPECT_EQ(Listing(folder), before);
    EXPECT_EQ(Listing(folder / "sub"), (std::set<std::string>{"inside.rle"}));
    EXPECT_EQ(ReadBytes(folder / "old.rle"), old);
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
}

INSTANTIATE_TEST_SUITE_P(SaveTextFile, Refused,
                         ::testing::Values(TRefusal{"IntoAFolderThatDoesNotExist", "gone/new.rle"},
                                           TRefusal{"OverAFolder", "sub"},
                                           TRefusal{"OverAFolderNamedWithASlash", "sub/"},
                                           TRefusal{"WithoutAName", ""}),
                         [](const auto& param) { return param.param.Name; });

TEST_F(SaveTextFile_, IntoAReadOnlyFolderFailsAndKeepsTheFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    ASSERT_TRUE(dir_.isValid());
    const fs::path target = Folder() / "old.rle";
    WriteBytes(target, "old");
    ::chmod(Folder().c_str(), 0555);
    const TSaveResult result = SaveTextFile(target.string(), "new");
    ::chmod(Folder().c_str(), 0755);
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Reason, "");
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(Listing(Folder()), (std::set<std::string>{"old.rle"}));
}

// A disk that fills while the new file is written, played by a limit on the size of any file
// the process writes: past it a write is refused (EFBIG, the signal it would bring ignored).
// In a child of its own, so the limit stays there. Limits inside the text: the first write
// refused outright, and taken in part before the rest is refused; and a text short enough to
// sit in a buffer until the file is closed.
struct TLimit {
    rlim_t Bytes;
    size_t TextSize;
};

void PrintTo(const TLimit& limit, std::ostream* out) {
    *out << limit.Bytes << " of " << limit.TextSize;
}

class FileSizeLimit : public ::testing::TestWithParam<TLimit> {};

TEST_P(FileSizeLimit, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path folder(dir.path().toStdString());
    const fs::path target = folder / "old.rle";
    const std::string old = "x = 1, y = 1\no!\n";
    WriteBytes(target, old);
    const std::set<std::string> before = Listing(folder);
    const std::string text = SampleText().substr(0, GetParam().TextSize);
    ASSERT_GT(text.size(), GetParam().Bytes);

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = GetParam().Bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        const TSaveResult result = SaveTextFile(target.string(), text);
        const ssize_t sent = ::write(pipe[1], result.Reason.data(), result.Reason.size());
        ::_exit(sent != static_cast<ssize_t>(result.Reason.size()) ? 4 : result.Ok ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string reason;
    char chunk[256];
    for (ssize_t got; (got = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
        reason.append(chunk, static_cast<size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1) << "1 is a failed save, 0 a save said to be done";
    EXPECT_EQ(reason, std::strerror(EFBIG));
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(Listing(folder), before);
}

INSTANTIATE_TEST_SUITE_P(SaveTextFile, FileSizeLimit,
                         ::testing::Values(TLimit{0, 200000}, TLimit{100, 200000},
                                           TLimit{150000, 200000}, TLimit{100, 1000}),
                         [](const auto& param) {
                             return "At" + std::to_string(param.param.Bytes) + "Of" +
                                    std::to_string(param.param.TextSize);
                         });

}  // namespace
