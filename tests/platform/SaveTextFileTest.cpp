#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../support/FailingCalls.h"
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
// for byte, and no file beside it. A name that is there but no regular file is not replaced.
struct TRefusal {
    std::string Name;
    std::string Target;  // in the test's folder, which holds old.rle, a folder sub/ and a pipe
    std::string Reason;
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
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    const std::set<std::string> before = Listing(folder);

    const std::string& name = GetParam().Target;
    const std::string target = name.empty() || name[0] == '/' ? name : (folder / name).string();
    const TSaveResult result = SaveTextFile(target, "x = 1, y = 1\no!\n");
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Reason, GetParam().Reason);
    EXPECT_EQ(Listing(folder), before);
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
    EXPECT_EQ(Listing(folder / "sub"), (std::set<std::string>{"inside.rle"}));
    EXPECT_EQ(ReadBytes(folder / "old.rle"), old);
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
}

INSTANTIATE_TEST_SUITE_P(
    SaveTextFile, Refused,
    ::testing::Values(TRefusal{"IntoAFolderThatDoesNotExist", "gone/new.rle", "нет такой папки"},
                      TRefusal{"ThroughAFile", "old.rle/new.rle", "часть пути — не папка"},
                      TRefusal{"OverAFolder", "sub", "это папка"},
                      TRefusal{"OverAFolderNamedWithASlash", "sub/", "это папка"},
                      TRefusal{"OverANamedPipe", "pipe", "это не обычный файл"},
                      TRefusal{"OverADevice", "/dev/null", "это не обычный файл"},
                      TRefusal{"WithANameTooLong", std::string(300, 'x') + ".rle",
                               "слишком длинное имя"},
                      TRefusal{"WithoutAName", "", "нет такого файла или папки"}),
    [](const auto& param) { return param.param.Name; });

// Runs saves of text in a child process, after setup (which returns false when the system
// allows it not), and gives the reasons they came to: "" for a save done. In a child, what the
// setup changes (a limit, a mount, the user) stays there.
std::optional<std::vector<std::string>> SavesInAChild(const std::function<bool()>& setup,
                                                      const std::vector<std::string>& targets,
                                                      const std::string& text = "new") {
    int pipe[2];
    if (::pipe(pipe) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(pipe[0]);
        if (!setup()) ::_exit(3);
        for (const std::string& target : targets) {
            const TSaveResult result = SaveTextFile(target, text);
            const std::string line = (result.Ok ? "" : result.Reason) + "\n";
            if (::write(pipe[1], line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string said;
    char chunk[256];
    for (ssize_t got; (got = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
        said.append(chunk, static_cast<size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    std::vector<std::string> reasons;
    for (size_t start = 0, end; (end = said.find('\n', start)) != std::string::npos;
         start = end + 1)
        reasons.push_back(said.substr(start, end - start));
    return reasons;
}

// Makes folder a read-only mount in a mount namespace of the process's own, which root may
// have; anyone else first takes a user namespace in which they are root, where the system
// lets them. Holds in a child process alone.
bool MakeReadOnlyMount(const fs::path& folder) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        const auto put = [](const char* file, const std::string& text) {
            std::ofstream out(file);
            out << text;
            return static_cast<bool>(out.flush());
        };
        if (!put("/proc/self/setgroups", "deny") ||
            !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    // The mount's flags that a user namespace may not drop are kept.
    struct statvfs was {};
    if (::statvfs(folder.c_str(), &was) != 0) return false;
    unsigned long kept = 0;
    if (was.f_flag & ST_NOSUID) kept |= MS_NOSUID;
    if (was.f_flag & ST_NODEV) kept |= MS_NODEV;
    if (was.f_flag & ST_NOEXEC) kept |= MS_NOEXEC;
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY | kept,
                   nullptr) == 0;
}

// On a read-only file system neither a file there nor a new one is saved, and the reason
// says what stood in the way, for root as for anyone.
TEST_F(SaveTextFile_, OnAReadOnlyFileSystemFailsAndKeepsTheFile) {
    ASSERT_TRUE(dir_.isValid());
    const fs::path target = Folder() / "old.rle";
    WriteBytes(target, "old");
    const auto reasons = SavesInAChild([this] { return MakeReadOnlyMount(Folder()); },
                                       {target.string(), (Folder() / "new.rle").string()});
    if (!reasons) GTEST_SKIP() << "this system gives no mount namespace to make one";
    EXPECT_EQ(*reasons, (std::vector<std::string>{"файловая система только для чтения",
                                                  "файловая система только для чтения"}));
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(Listing(Folder()), (std::set<std::string>{"old.rle"}));
}

// Where the user may not write, neither over a file nor beside it: root plays a user without
// the right by becoming nobody.
TEST_F(SaveTextFile_, IntoAFolderTheUserMayNotWriteFailsAndKeepsTheFile) {
    ASSERT_TRUE(dir_.isValid());
    const fs::path target = Folder() / "old.rle";
    WriteBytes(target, "old");
    ::chmod(target.c_str(), 0644);
    ::chmod(Folder().c_str(), 0755);
    const bool root = ::geteuid() == 0;
    if (!root) ::chmod(Folder().c_str(), 0555);
    const auto reasons =
        SavesInAChild([root] { return !root || (::setgid(65534) == 0 && ::setuid(65534) == 0); },
                      {target.string(), (Folder() / "new.rle").string()});
    ::chmod(Folder().c_str(), 0755);
    ASSERT_TRUE(reasons);
    EXPECT_EQ(*reasons, (std::vector<std::string>{"нет прав доступа", "нет прав доступа"}));
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(Listing(Folder()), (std::set<std::string>{"old.rle"}));
}

// The system refusing a write, the sync that puts the text on the disk, or the rename that puts
// the new file in the old one's place: the save is no save, says the system's reason, and the
// folder is as it was, the old file byte for byte.
struct TSystemRefusal {
    const char* Name;
    TCall Call;
    int Error;
    const char* Reason;
};

void PrintTo(const TSystemRefusal& refusal, std::ostream* out) {
    *out << refusal.Name;
}

class SystemRefuses : public ::testing::TestWithParam<TSystemRefusal> {};

TEST_P(SystemRefuses, TheSaveFailsWithItsReasonAndTheOldFileStays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path folder(dir.path().toStdString());
    const fs::path target = folder / "old.rle";
    const std::string old = SampleText();
    WriteBytes(target, old);
    const std::set<std::string> before = Listing(folder);
    TSaveResult result;
    int refused = 0;
    {
        const TFailingCall failing(GetParam().Call, GetParam().Error);
        result = SaveTextFile(target.string(), "x = 1, y = 1\no!\n");
        refused = failing.Calls();
    }
    EXPECT_GT(refused, 0) << "the save never made the call";
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Reason, GetParam().Reason);
    EXPECT_TRUE(ReadBytes(target) == old) << "the old file changed";
    EXPECT_EQ(Listing(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    SaveTextFile, SystemRefuses,
    ::testing::Values(
        TSystemRefusal{"AWriteOnAFullDisk", TCall::Write, ENOSPC, "на диске нет места"},
        TSystemRefusal{"AWriteOverQuota", TCall::Write, EDQUOT, "превышена дисковая квота"},
        TSystemRefusal{"TheSync", TCall::Sync, EIO, "ошибка ввода-вывода"},
        TSystemRefusal{"TheRename", TCall::Rename, EIO, "ошибка ввода-вывода"},
        TSystemRefusal{"TheRenameOnAFullDisk", TCall::Rename, ENOSPC, "на диске нет места"}),
    [](const auto& param) { return std::string(param.param.Name); });

// A system that takes each write only in part; and one that refuses the write after each for a
// moment (a signal interrupting it, a disk full until a file elsewhere goes), which Qt hands on
// as a write taken in part: the text still goes down whole, in order, each write going on from
// where the one before stopped.
TEST_F(SaveTextFile_, WritesTakenInPartStillGiveTheWholeText) {
    ASSERT_TRUE(dir_.isValid());
    const fs::path target = Folder() / "old.rle";
    WriteBytes(target, "old");
    const std::string text = SampleText();
    for (const int interrupted : {0, EINTR, ENOSPC}) {
        SCOPED_TRACE(interrupted ? std::strerror(interrupted) : "taken in part");
        TSaveResult result;
        int cut = 0;
        {
            const TShortWrites shortWrites(4093, interrupted);
            result = SaveTextFile(target.string(), text);
            cut = shortWrites.Calls();
        }
        EXPECT_GT(cut, 0) << "no write was cut short";
        EXPECT_TRUE(result.Ok) << result.Reason;
        EXPECT_EQ(ReadBytes(target).size(), text.size());
        EXPECT_TRUE(ReadBytes(target) == text);
    }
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

    const auto reasons = SavesInAChild(
        [] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = GetParam().Bytes;
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        {target.string()}, text);
    ASSERT_TRUE(reasons);
    EXPECT_EQ(*reasons, std::vector<std::string>{"файл слишком велик"})
        << "\"\" is a save said to be done";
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
