// Each library pattern is what its metadata says it is, found by running it through the engine
// on the whole 100 × 100 torus, far larger than any pattern's reach in the generations looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Library.h"
#include "LifeEngine.h"

// A failing case names its file, not the bytes of its parameter.
void PrintTo(const TLibraryFile& file, std::ostream* out) {
    *out << file.Path.filename();
}

namespace {

// Serves as both the row and column count given to NextGeneration and as the starting minimum in
// Shape, which works because no live cell's index is above it.
constexpr int kSide = FieldCapacity;
// Longer than any period in the library, short enough that a glider stays clear of itself.
constexpr int kLongestPeriod = 60;

using TCells = std::vector<std::pair<int, int>>;  // live cells, row first, sorted

// A pattern alone in the middle of an empty field. Cells are addressed from 1 to kSide in both
// directions, so row 0 and column 0 are never written here or read by Live.
struct TBoard {
    TCellField Field{};
    explicit TBoard(const TPattern& pattern) {
        ClearField(Field);
        // Centring leaves about equal room on each side: a 3 × 3 glider gets (100 - 3) / 2 + 1 =
        // 49, so it fills rows and columns 49..51. A pattern 100 cells high gets top 1 and still
        // fits exactly.
        const int top = (kSide - pattern.Height) / 2 + 1, left = (kSide - pattern.Width) / 2 + 1;
        for (int r = 0; r < pattern.Height; ++r)
            for (int c = 0; c < pattern.Width; ++c)
                if (pattern.Live(r, c)) Field[top + r][left + c] = 1;
    }
    void Step(int generations = 1) {
        for (int i = 0; i < generations; ++i)
            NextGeneration(Field, kSide, kSide);
    }
    // Scanning row by row yields the cells already sorted. Equality of two boards,
    // std::set_difference and std::includes below all depend on that order.
    TCells Live() const {
        TCells cells;
        for (int r = 1; r <= kSide; ++r)
            for (int c = 1; c <= kSide; ++c)
                if (Field[r][c]) cells.emplace_back(r, c);
        return cells;
    }
};

// The cells moved so that the topmost row and leftmost column are 0, and how far they moved.
std::pair<TCells, std::pair<int, int>> Shape(TCells cells) {
    // An empty board has no corner; without this return it would report kSide as its offset. A
    // pattern that has died out therefore simply fails to match any living shape.
    if (cells.empty()) return {cells, {0, 0}};
    int top = kSide, left = kSide;
    for (const auto& [r, c] : cells) {
        top = std::min(top, r);
        left = std::min(left, c);
    }
    for (auto& [r, c] : cells) {
        r -= top;
        c -= left;
    }
    // Subtracting one offset from every cell keeps their order, so this matters only for a caller
    // whose cells are not sorted; equal shapes then compare equal whatever order they came in.
    std::sort(cells.begin(), cells.end());
    return {cells, {top, left}};
}

// A missing folder reads as an empty list, which would leave the parameterized suite with no
// cases. The count of at least 30 in HoldsTheNamedPatternsOfEachKind is what notices that.
std::vector<TLibraryFile> LibraryFiles() {
    return ReadPatternFolder(QUELLAR_LIBRARY_DIR);
}

// GoogleTest accepts only letters, digits and underscores here, so gosper-glider-gun becomes
// gosper_glider_gun. The names must also be unique: two files differing only in '-' against '_'
// would collide.
std::string FileName(const testing::TestParamInfo<TLibraryFile>& info) {
    std::string name = info.param.Path.stem().string();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

class LibraryPattern : public testing::TestWithParam<TLibraryFile> {};

// Runs once per listed file, broken ones included, so a file that cannot be read fails under its
// own name with the reader's reason.
TEST_P(LibraryPattern, IsWhatItsMetadataSays) {
    const TLibraryFile& file = GetParam();
    ASSERT_TRUE(file.Pattern) << file.Reason;
    const TLibraryPattern& p = *file.Pattern;
    EXPECT_FALSE(p.English.empty());
    EXPECT_FALSE(p.Russian.empty());
    TBoard board(p.Pattern);
    const TCells start = board.Live();
    switch (p.Kind) {
        case TPatternKind::StillLife: {
            // One generation is enough: the next board depends only on the present one, so a board
            // unchanged once stays unchanged for good.
            board.Step();
            EXPECT_EQ(board.Live(), start);
            EXPECT_EQ(p.Period, 1);
            break;
        }
        case TPatternKind::Oscillator: {
            int found = 0;
            // Stops at the first return to the start, so found is the smallest period and not a
            // multiple of it. A blinker differs at g = 1 and returns at g = 2, giving 2. No return
            // leaves 0, and a still life gives 1; the check for more than 1 rejects both.
            for (int g = 1; g <= kLongestPeriod && !found; ++g) {
                board.Step();
                if (board.Live() == start) found = g;
            }
            EXPECT_GT(found, 1) << "a still life, or no return within " << kLongestPeriod;
            EXPECT_EQ(found, p.Period);
            break;
        }
        case TPatternKind::Spaceship: {
            // A spaceship returns to its shape but not its place, so the two are compared apart. A
            // glider whose corner goes from (49, 49) to (50, 50) in 4 generations gives moved =
            // (1, 1): rows count downwards, columns to the right. Shape knows nothing of the wrap,
            // so the ship has to repeat before it straddles an edge.
            const auto [shape, at] = Shape(start);
            int found = 0;
            std::pair<int, int> moved{};
            for (int g = 1; g <= kLongestPeriod && !found; ++g) {
                board.Step();
                const auto [now, nowAt] = Shape(board.Live());
                if (now == shape) {
                    found = g;
                    moved = {nowAt.first - at.first, nowAt.second - at.second};
                }
            }
            EXPECT_EQ(found, p.Period);
            EXPECT_NE(moved, std::make_pair(0, 0)) << "an oscillator, not a spaceship";
            EXPECT_EQ(moved, std::make_pair(p.MoveRows, p.MoveCols));
            break;
        }
        case TPatternKind::Gun: {
            // The checks below expect exactly one new glider per period, so a gun with another
            // period would need its own count of cells.
            ASSERT_EQ(p.Period, 30);
            board.Step(p.Period);
            const TCells after = board.Live();
            TCells away;
            std::set_difference(after.begin(), after.end(), start.begin(), start.end(),
                                std::back_inserter(away));
            // After one period every starting cell must be live again; whatever is live besides
            // them is what the gun has fired.
            EXPECT_TRUE(std::includes(after.begin(), after.end(), start.begin(), start.end()));
            ASSERT_EQ(away.size(), 5u);
            // The five cells alone are a glider: in four generations they are themselves,
            // one cell on diagonally.
            TPattern glider;
            const auto [shape, at] = Shape(away);
            glider.Width = glider.Height = 3;
            glider.Cells.assign(9, 0);
            for (const auto& [r, c] : shape) {
                // Keeps the index below inside the nine cells: (2, 2) gives 2 * 3 + 2 = 8, the
                // last one. Five cells spread wider than 3 × 3 are no glider anyway.
                ASSERT_LT(r, 3);
                ASSERT_LT(c, 3);
                glider.Cells[static_cast<size_t>(r) * 3 + c] = 1;
            }
            // A board of its own keeps the gun from touching the glider. Centring moves the cells,
            // so the distance is measured from this board's start, not from where the gun left
            // them.
            TBoard alone(glider);
            const auto [gliderShape, gliderAt] = Shape(alone.Live());
            alone.Step(4);
            const auto [later, laterAt] = Shape(alone.Live());
            EXPECT_EQ(later, gliderShape);
            // Only the size of the move is checked, since a gun may fire along any of the four
            // diagonals.
            EXPECT_EQ(std::abs(laterAt.first - gliderAt.first), 1);
            EXPECT_EQ(std::abs(laterAt.second - gliderAt.second), 1);
            break;
        }
        case TPatternKind::Methuselah: {
            EXPECT_LE(start.size(), 10u) << "a methuselah starts small";
            // Holds every board so far. The next board follows from the present one alone, so any
            // repeat means a cycle has begun. Places count too: a glider flying off makes a new
            // board each time.
            std::set<TCells> seen{start};
            // A Lifespan of 0 means the metadata names no end; then 100 generations must pass
            // without dying out or repeating.
            const int looked = p.Lifespan ? p.Lifespan : 100;
            for (int g = 1; g <= looked; ++g) {
                board.Step();
                const TCells now = board.Live();
                // Tested before the check for an empty board, because here emptiness is the
                // expected result. With a Lifespan of 130, generations 1..129 must be alive and
                // new, and 130 must be empty. With 0 this never holds, as g starts at 1.
                if (g == p.Lifespan) {
                    EXPECT_TRUE(now.empty()) << "still alive at " << g;
                    break;
                }
                ASSERT_FALSE(now.empty()) << "died out at " << g;
                ASSERT_TRUE(seen.insert(now).second) << "settled by generation " << g;
            }
            break;
        }
        // This kind promises no behaviour, so only the reading and the two names are checked.
        case TPatternKind::Other:
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryPattern, testing::ValuesIn(LibraryFiles()), FileName);

TEST(Library, HoldsTheNamedPatternsOfEachKind) {
    struct TNamed {
        std::string File;
        TPatternKind Kind;
    };
    // Files are looked up by name without extension, so renaming one in the library breaks this
    // test even if its cells stay the same.
    const TNamed named[] = {
        {"block", TPatternKind::StillLife},       {"beehive", TPatternKind::StillLife},
        {"loaf", TPatternKind::StillLife},        {"boat", TPatternKind::StillLife},
        {"tub", TPatternKind::StillLife},         {"blinker", TPatternKind::Oscillator},
        {"toad", TPatternKind::Oscillator},       {"beacon", TPatternKind::Oscillator},
        {"pulsar", TPatternKind::Oscillator},     {"pentadecathlon", TPatternKind::Oscillator},
        {"glider", TPatternKind::Spaceship},      {"lwss", TPatternKind::Spaceship},
        {"mwss", TPatternKind::Spaceship},        {"hwss", TPatternKind::Spaceship},
        {"gosper-glider-gun", TPatternKind::Gun}, {"r-pentomino", TPatternKind::Methuselah},
        {"diehard", TPatternKind::Methuselah},    {"acorn", TPatternKind::Methuselah},
    };
    const std::vector<TLibraryFile> files = LibraryFiles();
    EXPECT_GE(files.size(), 30u);
    for (const TNamed& n : named) {
        const auto found = std::find_if(files.begin(), files.end(), [&](const TLibraryFile& f) {
            return f.Path.stem() == n.File;
        });
        // The assertions stop the test before found, or the pattern it holds, is dereferenced.
        ASSERT_NE(found, files.end()) << n.File;
        ASSERT_TRUE(found->Pattern) << n.File << ": " << found->Reason;
        EXPECT_EQ(found->Pattern->Kind, n.Kind) << n.File;
    }
    // Broken files are skipped here through the test of f.Pattern, which must come first in the
    // chain.
    const bool otherPeriod = std::any_of(files.begin(), files.end(), [](const TLibraryFile& f) {
        return f.Pattern && f.Pattern->Kind == TPatternKind::Oscillator && f.Pattern->Period != 2 &&
               f.Pattern->Period != 3 && f.Pattern->Period != 15;
    });
    EXPECT_TRUE(otherPeriod) << "an oscillator of a period other than 2, 3 and 15";
    const auto diehard = std::find_if(files.begin(), files.end(), [](const TLibraryFile& f) {
        return f.Path.stem() == "diehard";
    });
    ASSERT_NE(diehard, files.end());
    // Pattern can be dereferenced without a check, because the loop above has already asserted
    // that diehard was read.
    EXPECT_EQ(diehard->Pattern->Lifespan, 130);
}

}  // namespace
