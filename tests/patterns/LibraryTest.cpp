/*
 * Checks the library's reading, describing, finding and searching of patterns against small inputs
 * whose results are written out by hand. Text passed straight to ReadLibraryPattern covers the
 * metadata and its refusals, while tables of cases cover descriptions, name searches and the
 * user's folder. Tests that need real files use the PatternFolder fixture, which gives each of
 * them an empty directory to fill before calling ReadPatternFolder or LibraryFolder. No test
 * relies on another's files or on the library shipped with the program.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Library.h"

namespace {

namespace fs = std::filesystem;

// A smallest valid body, three live cells in a row, to which tests prepend metadata lines. It ends
// in a newline, so text can be appended as well.
const std::string kHeader = "x = 3, y = 1, rule = B3/S23\n3o!\n";

TEST(ReadLibraryPattern, ReadsEachKeyOfTheMetadata) {
    // The metadata is read, not checked against the cells or against itself: an oscillator with a
    // move and a lifespan is accepted. The move gives rows first, so "-1 3" is one row up and
    // three columns right. A comment with an unknown key is passed over.
    const TLibraryRead read = ReadLibraryPattern(
        "#N Blinker\n#C ru: Мигалка\n#C kind: oscillator\n#C period: 2\n#C move: -1 3\n"
        "#C lifespan: 7\n#C any other comment: kept out\n" +
        kHeader);
    ASSERT_TRUE(read.Pattern) << read.Error.Message;
    EXPECT_EQ(read.Pattern->English, "Blinker");
    EXPECT_EQ(read.Pattern->Russian, "Мигалка");
    EXPECT_EQ(read.Pattern->Kind, TPatternKind::Oscillator);
    EXPECT_EQ(read.Pattern->Period, 2);
    EXPECT_EQ(read.Pattern->MoveRows, -1);
    EXPECT_EQ(read.Pattern->MoveCols, 3);
    EXPECT_EQ(read.Pattern->Lifespan, 7);
    EXPECT_EQ(read.Pattern->Pattern.Width, 3);
}

// Metadata is optional, and a plain comment without a known key is no error. What is not stated
// keeps its default: kind Other, period 0, an empty Russian name.
TEST(ReadLibraryPattern, AFileWithoutMetadataIsAPatternOfNoKind) {
    const TLibraryRead read = ReadLibraryPattern("#C made by hand\n" + kHeader);
    ASSERT_TRUE(read.Pattern);
    EXPECT_EQ(read.Pattern->Kind, TPatternKind::Other);
    EXPECT_EQ(read.Pattern->Period, 0);
    EXPECT_TRUE(read.Pattern->Russian.empty());
}

TEST(ReadLibraryPattern, RefusesWrongMetadataNamingItsLine) {
    struct TCase {
        std::string Line;
    };
    // The cases cover an unknown kind, words for numbers, trailing characters, a missing second
    // number, and values too small or too large.
    const TCase cases[] = {{"#C kind: spinner"}, {"#C period: two"},  {"#C period: 0"},
                           {"#C period: 2x"},    {"#C move: 1"},      {"#C lifespan: -3"},
                           {"#C move: 1 b"},     {"#C period: 99999"}};
    for (const TCase& c : cases) {
        const TLibraryRead read = ReadLibraryPattern("#N Name\n" + c.Line + "\n" + kHeader);
        EXPECT_FALSE(read.Pattern) << c.Line;
        EXPECT_EQ(read.Error.Line, 2) << c.Line;
        // rfind with position 0 can match only at the very start, so this is a test of the prefix.
        EXPECT_EQ(read.Error.Message.rfind("строка 2: ", 0), 0u) << read.Error.Message;
    }
}

TEST(ReadLibraryPattern, RefusesCellsAsReadPatternDoes) {
    // The metadata is valid here, so the refusal can come only from the rule B36/S23, which is not
    // the B3/S23 of the accepted texts.
    const TLibraryRead read = ReadLibraryPattern("#C kind: gun\nx = 3, y = 1, rule = B36/S23\n3o!");
    EXPECT_FALSE(read.Pattern);
    EXPECT_FALSE(read.Error.Message.empty());
}

TEST(DescribePattern, SaysKindPeriodSpeedAndSize) {
    struct TCase {
        TPatternKind Kind;
        int Period, MoveRows, MoveCols, Lifespan, Width, Height;
        std::string Said;
    };
    // Speed is the longer of the two moves over the period, reduced: a move of (0, -2) in 4 is
    // 2/4, written c/2, and (2, 0) in 5 is 2c/5. The sign is dropped. The noun agrees with the
    // width, not the height: 5 × 4 takes "клеток" as 5 does, and 1 × 21 takes "клетка" as 1 does.
    // A still life's period of 1 is left out.
    const TCase cases[] = {
        {TPatternKind::StillLife, 1, 0, 0, 0, 2, 2, "натюрморт, 2 × 2 клетки"},
        {TPatternKind::Oscillator, 3, 0, 0, 0, 13, 13, "осциллятор, период 3, 13 × 13 клеток"},
        {TPatternKind::Spaceship, 4, 1, 1, 0, 3, 3,
         "космический корабль, период 4, скорость c/4, 3 × 3 клетки"},
        {TPatternKind::Spaceship, 4, 0, -2, 0, 5, 4,
         "космический корабль, период 4, скорость c/2, 5 × 4 клеток"},
        {TPatternKind::Spaceship, 5, 2, 0, 0, 1, 21,
         "космический корабль, период 5, скорость 2c/5, 1 × 21 клетка"},
        {TPatternKind::Gun, 30, 0, 0, 0, 36, 9, "ружьё, период 30, 36 × 9 клеток"},
        {TPatternKind::Methuselah, 0, 0, 0, 130, 8, 3,
         "долгожитель, живёт 130 поколений, 8 × 3 клеток"},
        {TPatternKind::Other, 0, 0, 0, 0, 1, 1, "образец, 1 × 1 клетка"},
    };
    for (const TCase& c : cases) {
        // Cells stays empty, so the size has to come from Width and Height and not from counting
        // cells.
        TLibraryPattern p;
        p.Kind = c.Kind;
        p.Period = c.Period;
        p.MoveRows = c.MoveRows;
        p.MoveCols = c.MoveCols;
        p.Lifespan = c.Lifespan;
        p.Pattern.Width = c.Width;
        p.Pattern.Height = c.Height;
        EXPECT_EQ(DescribePattern(p), c.Said);
    }
}

// A folder of its own under the test's temporary folder, gone when the test ends.
class PatternFolder : public testing::Test {
protected:
    // The process id keeps test programs running at once apart, and the test's name keeps tests
    // within one program apart. GoogleTest has set the current test before it builds the fixture,
    // so the name is available in this initializer.
    fs::path Folder =
        fs::temp_directory_path() / ("quellar-library-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(Folder); }
    // Runs after a failed assertion too, so a failing test leaves no folder behind.
    void TearDown() override { fs::remove_all(Folder); }
    // The stream is a temporary, closed at the end of the statement, so the whole text is in the
    // file before a test reads it. Binary mode keeps the bytes as given.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(Folder / name, std::ios::binary) << text;
    }
};

TEST_F(PatternFolder, ListsGoodAndBrokenFilesByNameWithTheBrokenOnesReason) {
    // Written in reverse order, so the sorted result below cannot come from the order of creation.
    Write("b-good.rle", kHeader);
    // The second run of cells lies outside the 3 × 1 box the header declares, so the file is
    // refused but must still be listed with its reason.
    Write("a-broken.rle", "x = 3, y = 1, rule = B3/S23\n3o2$4o!\n");
    Write("notes.md", "not a pattern, not listed");
    // A directory with the right extension must not be taken for a pattern.
    fs::create_directory(Folder / "folder.rle");
    const std::vector<TLibraryFile> files = ReadPatternFolder(Folder);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].Path.filename(), "a-broken.rle");
    EXPECT_FALSE(files[0].Pattern);
    EXPECT_FALSE(files[0].Reason.empty());
    EXPECT_EQ(files[1].Path.filename(), "b-good.rle");
    ASSERT_TRUE(files[1].Pattern) << files[1].Reason;
    EXPECT_EQ(files[1].Pattern->English, "b-good") << "named by its file without #N";
}

// A folder that does not exist is an ordinary case, giving an empty list and no exception.
TEST_F(PatternFolder, AMissingFolderHoldsNothing) {
    EXPECT_TRUE(ReadPatternFolder(Folder / "none").empty());
}

TEST_F(PatternFolder, AFileOverAMegabyteIsRefusedUnread) {
    // The header's 32 bytes and 1,048,576 newlines make 1,048,608, just over the limit. The exact
    // reason expected below shows that the size was what refused it.
    Write("huge.rle", kHeader + std::string(1 << 20, '\n'));
    const std::vector<TLibraryFile> files = ReadPatternFolder(Folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_FALSE(files[0].Pattern);
    EXPECT_EQ(files[0].Reason, "файл больше мегабайта");
}

// The four paths given to LibraryFolder are the program's own folder, the build tree, the source
// library and the installed library. The order of the steps matters: folders are removed as the
// test goes on, so each later case has fewer places to fall back on.
TEST_F(PatternFolder, TheLibraryIsTheTreesFromTheBuildTreeElseTheInstalledOne) {
    const fs::path build = Folder / "build", games = Folder / "usr" / "games";
    const fs::path tests = build / "tests" / "ui";
    const fs::path source = Folder / "src" / "patterns" / "library";
    const fs::path beside = Folder / "usr" / "share" / "quellar" / "patterns";
    const fs::path built = Folder / "opt" / "share" / "quellar" / "patterns";
    for (const fs::path& p : {tests, games, source, beside, built})
        fs::create_directories(p);
    // The program's folder need not exist: build/app is never created, yet it counts as inside the
    // build tree.
    EXPECT_EQ(LibraryFolder({build / "app", build, source, built}), source);
    EXPECT_EQ(LibraryFolder({tests, build, source, built}), source) << "a test program";
    // Paths must be compared by whole components; as plain text "build-other" would begin with
    // "build" and wrongly select the sources.
    EXPECT_EQ(LibraryFolder({Folder / "build-other", build, source, built}), built)
        << "a folder beside the build tree whose name begins as its";
    // A program in usr/games finds usr/share/quellar/patterns beside it, and that goes before the
    // installed path fixed at build time.
    EXPECT_EQ(LibraryFolder({games, build, source, built}), beside);
    EXPECT_EQ(LibraryFolder({Folder / "elsewhere", build, source, built}), built);
    fs::remove_all(source);
    EXPECT_EQ(LibraryFolder({tests, build, source, built}), built)
        << "a build tree whose sources are gone";
    fs::remove_all(built);
    // With the sources and the installed folder both gone and nothing beside the program, the
    // answer is no folder at all, not a path that does not exist.
    EXPECT_EQ(LibraryFolder({Folder / "elsewhere", build, source, built}), std::nullopt);
}

TEST(NameMatches, FindsEitherNameAnywhereInEitherCase) {
    TLibraryPattern glider;
    glider.English = "Glider";
    glider.Russian = "Глайдер";
    TLibraryPattern hedgehog;
    hedgehog.English = "Hedgehog";
    hedgehog.Russian = "Ёжик";
    struct TCase {
        // A reference, so the two patterns must outlive the table; both are declared before it.
        const TLibraryPattern& Pattern;
        std::string Query;
        bool Matches;
    };
    // An empty query matches everything. Case is ignored in Cyrillic as well as Latin, so "ЁЖИК"
    // finds "Ёжик", but ё and е stay different letters: "еж" does not find it.
    const TCase cases[] = {
        {glider, "", true},      {glider, "glider", true},     {glider, "GLID", true},
        {glider, "ider", true},  {glider, "глайдер", true},    {glider, "ГЛАЙ", true},
        {glider, "Айд", true},   {glider, "gliders", false},   {glider, "ёж", false},
        {hedgehog, "ёж", true},  {hedgehog, "ЁЖИК", true},     {hedgehog, "еж", false},
        {hedgehog, "hog", true}, {hedgehog, "глайдер", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(NameMatches(c.Pattern, c.Query), c.Matches)
            << c.Pattern.English << " / " << c.Query;
}

TEST(UserPatternFolder, FollowsXdgDataHomeElseTheHomesDefault) {
    struct TCase {
        // Pointers, because an unset variable (nullptr) and an empty one are separate inputs, as
        // they are from getenv.
        const char *Xdg, *Home, *Folder;
    };
    // Only an absolute XDG_DATA_HOME is used; a relative or empty one counts as unset and falls
    // back to .local/share under the home. With no home either, the result is an empty path.
    const TCase cases[] = {
        {"/x/data", "/home/u", "/x/data/quellar/patterns"},
        {nullptr, "/home/u", "/home/u/.local/share/quellar/patterns"},
        {"", "/home/u", "/home/u/.local/share/quellar/patterns"},
        {"relative/data", "/home/u", "/home/u/.local/share/quellar/patterns"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(UserPatternFolder(c.Xdg, c.Home), fs::path(c.Folder))
            << (c.Xdg ? c.Xdg : "(unset)") << ", " << (c.Home ? c.Home : "(unset)");
}

}  // namespace
