#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Pattern.h"
#include "PatternPictures.h"

namespace {

// A field from a picture of rows of "." and "O" placed at (1,1); everything else dead.
void Place(TCellField& cells, const std::string& picture) {
    std::memset(cells, 0, sizeof(TCellField));
    int row = 1, col = 1;
    for (const char c : picture) {
        if (c == '\n') {
            ++row;
            col = 1;
        } else {
            cells[row][col++] = c == 'O' ? 1 : 0;
        }
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct TWriteCase {
    const char* What;
    std::string Picture;
    int Rows, Cols;
    std::string Rle;
};
// Names the case in test listings instead of its bytes.
void PrintTo(const TWriteCase& c, std::ostream* out) {
    *out << c.What;
}

class WritesRle : public testing::TestWithParam<TWriteCase> {};

TEST_P(WritesRle, AsCollectionsWriteIt) {
    const TWriteCase& c = GetParam();
    TCellField cells;
    Place(cells, c.Picture);
    EXPECT_EQ(WriteRle(cells, c.Rows, c.Cols), c.Rle);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, WritesRle,
    testing::Values(
        TWriteCase{"Glider", ".O.\n..O\nOOO", 3, 3, "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n"},
        TWriteCase{"TrailingDeadCellsAndRowsLeftOut", "OO...\n.O...\n.....\n.....", 4, 5,
                   "x = 5, y = 4, rule = B3/S23\n2o$bo!\n"},
        TWriteCase{"EmptyRowsAsOneCount", "O..\n...\n...\n..O\n...\n.O.", 6, 3,
                   "x = 3, y = 6, rule = B3/S23\no3$2bo2$bo!\n"},
        TWriteCase{"EmptyRowsAtTheTop", "...\n...\n.OO", 3, 3,
                   "x = 3, y = 3, rule = B3/S23\n2$b2o!\n"},
        TWriteCase{"EmptyField", "", 5, 7, "x = 7, y = 5, rule = B3/S23\n!\n"},
        // Hidden cells beyond the rows and columns in force stay out.
        TWriteCase{"HiddenCellsLeftOut", "O..O\n.O.O\nOOOO", 2, 3,
                   "x = 3, y = 2, rule = B3/S23\no$bo!\n"},
        TWriteCase{"OnlyHiddenCells", "...O\n...O\nOOOO", 2, 3, "x = 3, y = 2, rule = B3/S23\n!\n"},
        TWriteCase{"FullRow", std::string(100, 'O'), 1, 100,
                   "x = 100, y = 1, rule = B3/S23\n100o!\n"}),
    [](const testing::TestParamInfo<TWriteCase>& param) { return param.param.What; });

// Alternating cells make the most items a row can have: the lines break at 70 characters
// between items, never inside one.
TEST(WriteRle, BreaksLinesBetweenItemsAtSeventy) {
    TCellField cells;
    std::memset(cells, 0, sizeof(TCellField));
    for (int row = 1; row <= 50; ++row)
        for (int col = 1; col <= 100; ++col)
            cells[row][col] = static_cast<std::uint8_t>((row + col) % 2 == 0 || col % 7 == 0);
    const std::vector<std::string> lines = Lines(WriteRle(cells, 50, 100));
    ASSERT_GT(lines.size(), 50u);
    const std::regex wholeItems("([0-9]*[bo$])*!?");
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 70u) << "line " << i + 1;
        EXPECT_TRUE(std::regex_match(lines[i], wholeItems)) << lines[i];
    }
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        EXPECT_GE(lines[i].size(), 67u) << "line " << i + 1 << " broken early";
}

// A name goes first, on a line of its own whatever it holds, and reads back as the pattern's.
TEST(WriteRle, PutsTheNameFirstOnALineOfItsOwn) {
    TCellField cells;
    Place(cells, "OO\nOO");
    struct TNameCase {
        std::string Name, Line, ReadBack;
    };
    const TNameCase cases[] = {
        {"block", "#N block", "block"},
        {"Блок 2", "#N Блок 2", "Блок 2"},
        {"two\nlines\r\tand\x7f", "#N two lines  and ", "two lines  and"},
    };
    for (const TNameCase& c : cases) {
        const std::string text = WriteRle(cells, 2, 2, c.Name);
        const std::vector<std::string> lines = Lines(text);
        ASSERT_EQ(lines.size(), 3u) << text;
        EXPECT_EQ(lines[0], c.Line);
        EXPECT_EQ(lines[1], "x = 2, y = 2, rule = B3/S23");
        const TPatternRead read = ReadPattern(text);
        ASSERT_TRUE(read.Pattern) << read.Error.Message;
        EXPECT_EQ(read.Pattern->Name, c.ReadBack);
        EXPECT_EQ(read.Pattern->Width, 2);
    }
    EXPECT_EQ(WriteRle(cells, 2, 2, ""), WriteRle(cells, 2, 2)) << "no name, no name line";
}

// Every field a window can hold, from 1 x 1 to 50 x 100 rows by columns, with the cells just
// past its rows and columns random too: reading the text back gives the field's cells and
// nothing else.
TEST(WriteRle, ReadsBackForEveryFieldSize) {
    std::minstd_rand random(20261222u);
    const unsigned densities[] = {0, 8, 35, 65, 92, 100};  // percent live
    TCellField cells;
    std::memset(cells, 1, sizeof(TCellField));
    int sizeIndex = 0;
    for (int rows = 1; rows <= 50; ++rows) {
        for (int cols = 1; cols <= 100; ++cols, ++sizeIndex) {
            const unsigned density = densities[sizeIndex % 6];
            for (int row = 1; row <= rows + 1; ++row)
                for (int col = 1; col <= cols + 1; ++col)
                    cells[row][col] = random() % 100 < density ? 1 : 0;
            std::vector<std::uint8_t> expected(static_cast<size_t>(rows) * cols);
            for (int row = 0; row < rows; ++row)
                std::memcpy(&expected[static_cast<size_t>(row) * cols], &cells[row + 1][1], cols);
            const std::string text = WriteRle(cells, rows, cols);
            const TPatternRead read = ReadPattern(text);
            ASSERT_TRUE(read.Pattern) << rows << " x " << cols << ": " << read.Error.Message;
            ASSERT_EQ(read.Pattern->Width, cols);
            ASSERT_EQ(read.Pattern->Height, rows);
            ASSERT_EQ(read.Pattern->Cells, expected) << rows << " x " << cols << ":\n" << text;
            size_t lineStart = 0;
            for (size_t end; (end = text.find('\n', lineStart)) != std::string::npos;
                 lineStart = end + 1)
                ASSERT_LE(end - lineStart, 70u) << rows << " x " << cols;
            ASSERT_EQ(lineStart, text.size()) << "ends without a line break";
        }
    }
}

}  // namespace
