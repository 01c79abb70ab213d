/*
 * Feeds whole texts to ReadPattern and checks which half of the TPatternRead comes back: a Pattern
 * with its size, cells and name, or an Error with a place and a message in two languages. Three
 * parameterized suites carry most of the cases: texts that must be read, rules that are or are not
 * B3/S23, and texts that must be refused. Each case pairs an input with its full expected outcome,
 * and the accepted boxes are compared as pictures, so a cell in the wrong place shows up as a
 * wrong character. The helpers at the top build long inputs and their pictures from one row, to
 * reach the limit of 100 rows and columns from both sides. The tests share nothing but constants,
 * so they can run in any order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Pattern.h"
#include "PatternPictures.h"

namespace {

// Copies the text character by character and puts lineBreak in place of each "\n", so one constant
// serves for all three line endings: "a\nb" with "\r\n" becomes "a\r\nb". The input has to use
// bare "\n"; a "\r" already in it would be copied through and stand next to the new break.
std::string WithBreaks(std::string text, const std::string& lineBreak) {
    std::string out;
    for (const char c : text)
        out += c == '\n' ? lineBreak : std::string(1, c);
    return out;
}

// The row the given number of times, each ending with a line break.
std::string PlaintextRows(int rows, const std::string& row) {
    // Zero rows give an empty text, and an empty row gives a bare line break, which the reader
    // takes as a blank line.
    std::string text;
    for (int i = 0; i < rows; ++i)
        text += row + "\n";
    return text;
}

// The row the given number of times as a picture: lines joined by line breaks.
std::string PictureRows(int rows, const std::string& row) {
    std::string text = PlaintextRows(rows, row);
    // Picture puts breaks between rows and none after the last, so the final one comes off here.
    // This needs at least one row: with none the text is empty, and pop_back on an empty string is
    // undefined.
    text.pop_back();
    return text;
}

// The runs of a box the given rows tall, each row the given item.
std::string RunsOfRows(int rows, const std::string& row) {
    std::string runs;
    // "$" separates rows and "!" ends the pattern, so the last row gets "!" alone: 3 rows of "o"
    // give "o$o$o!". With no rows the result is empty and has no "!".
    for (int i = 0; i < rows; ++i)
        runs += row + (i + 1 < rows ? "$" : "!");
    return runs;
}

// In the runs "b" is a dead cell, "o" a live one, "$" the end of a row and "!" the end of the
// pattern, with a count in front standing for repeats. So "bob" is ".O.", "2bo" is "..O" and "3o"
// is "OOO".
const std::string kGlider =
    "#N Glider\n"
    "#O Richard K. Guy\n"
    "#C The smallest, most common, and first discovered spaceship.\n"
    "x = 3, y = 3, rule = B3/S23\n"
    "bob$2bo$3o!\n";

// Pictures have no break after the last row, because they are compared for equality with what
// Picture returns.
const std::string kGliderPicture =
    ".O.\n"
    "..O\n"
    "OOO";

// As collections publish it: the runs broken at 70 characters.
const std::string kGun =
    "#N Gosper glider gun\n"
    "#O Bill Gosper\n"
    "#C A true period 30 glider gun.\n"
    "#C The first known gun and the first known finite pattern with unbounded growth.\n"
    "x = 36, y = 9, rule = B3/S23\n"
    "24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4b\n"
    "obo$10bo5bo7bo$11bo3bo$12b2o!\n";

// Breaks between every kind of neighbour: inside a count, between a count and its tag, before
// and after "$", and blank lines.
const std::string kGunSplit =
    "#N Gosper glider gun\n"
    "x = 36, y = 9, rule = B3/S23\n"
    "2\n4\nbo$22bo\nbo\n$12b2o6b2o12b2o$\n\n11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4\n"
    "bobo$10bo5bo7bo$11bo3bo$12b2\no\n!\n";

// Shared by the published gun, the split one and their copies with other line breaks, since breaks
// among the runs must not change the cells. Rows are as wide as the header says, though the runs
// stop at the last live cell: "24bo" fills 25 columns and the other 11 of the 36 are dead.
const std::string kGunPicture =
    "........................O...........\n"
    "......................O.O...........\n"
    "............OO......OO............OO\n"
    "...........O...O....OO............OO\n"
    "OO........O.....O...OO..............\n"
    "OO........O...O.OO....O.O...........\n"
    "..........O.....O.......O...........\n"
    "...........O...O....................\n"
    "............OO......................";

// The plaintext form: lines starting with "!" are comments, one of which gives the name, and the
// other lines are the cells themselves. There is no header, so the size of the box comes from the
// rows.
const std::string kPulsar =
    "!Name: Pulsar\n"
    "!Author: John Conway\n"
    "!Despite its size, this is the fourth most common oscillator.\n"
    "..OOO...OOO..\n"
    ".............\n"
    "O....O.O....O\n"
    "O....O.O....O\n"
    "O....O.O....O\n"
    "..OOO...OOO..\n"
    ".............\n"
    "..OOO...OOO..\n"
    "O....O.O....O\n"
    "O....O.O....O\n"
    "O....O.O....O\n"
    ".............\n"
    "..OOO...OOO..\n";

struct TReadCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // letters, digits and underscores, as gtest requires.
    const char* What;
    std::string Text;
    // The whole expected box, dead margins included. Its first line also gives the expected width,
    // so its rows must be equally long.
    std::string Picture;
    // Empty where the text gives no name.
    std::string Name;
};
// Names the case in test listings instead of its bytes.
void PrintTo(const TReadCase& c, std::ostream* out) {
    *out << c.What;
}

// Holds no state; it exists to give the suite its name and parameter type.
class ReadsPattern : public testing::TestWithParam<TReadCase> {};

TEST_P(ReadsPattern, GivesTheCellsOfItsBox) {
    const TReadCase& c = GetParam();
    const TPatternRead read = ReadPattern(c.Text);
    // Has to be an ASSERT: the lines below dereference Pattern, which is not set when the text is
    // refused. The message then tells why it was.
    ASSERT_TRUE(read.Pattern) << read.Error.Message;
    const TPattern& pattern = *read.Pattern;
    EXPECT_EQ(Picture(pattern), c.Picture);
    // For a picture of one row find gives npos, and the smaller of that and the picture's length
    // is the length itself. So "OO..\n....\n...." gives a width of 4, and ".O" gives 2.
    const size_t firstRow = c.Picture.find('\n');
    EXPECT_EQ(pattern.Width, static_cast<int>(std::min(firstRow, c.Picture.size())));
    // One entry for each cell of the box, with dead margins stored too: a 4 by 3 box with two live
    // cells still holds 12.
    EXPECT_EQ(pattern.Cells.size(), static_cast<size_t>(pattern.Width) * pattern.Height);
    // Spaces around the name are not part of it: "!Name:  Blinker on its side  " is read as
    // "Blinker on its side".
    EXPECT_EQ(pattern.Name, c.Name);
}

// The header sets the box and the runs fill it from the top left. In "o3$2bo!" with y = 5 the "o"
// is in row 1, "3$" moves on to row 4, and "2bo" sets its third cell; rows 2, 3 and 5 stay dead. A
// skip past the last row is accepted when only "!" follows, even with a count too long for an
// integer, but SkipPastHeight below is refused because a run comes after it. In plaintext, blank
// lines before the first row are no rows, while 98 of them between two rows make exactly 100.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadsPattern,
    testing::Values(
        TReadCase{"GliderAsPublished", kGlider, kGliderPicture, "Glider"},
        TReadCase{"GunAsPublished", kGun, kGunPicture, "Gosper glider gun"},
        TReadCase{"GunWithCrLf", WithBreaks(kGun, "\r\n"), kGunPicture, "Gosper glider gun"},
        TReadCase{"GunWithCr", WithBreaks(kGun, "\r"), kGunPicture, "Gosper glider gun"},
        TReadCase{"GunSplitAnywhere", kGunSplit, kGunPicture, "Gosper glider gun"},
        TReadCase{"GunSplitWithCrLf", WithBreaks(kGunSplit, "\r\n"), kGunPicture,
                  "Gosper glider gun"},
        TReadCase{"PlaintextPulsar", kPulsar,
                  "..OOO...OOO..\n.............\nO....O.O....O\nO....O.O....O\n"
                  "O....O.O....O\n..OOO...OOO..\n.............\n..OOO...OOO..\n"
                  "O....O.O....O\nO....O.O....O\nO....O.O....O\n.............\n"
                  "..OOO...OOO..",
                  "Pulsar"},
        // Short rows padded, "*" live, an empty line a row, empty lines at the end none.
        TReadCase{"PlaintextShortRows",
                  "!Name:  Blinker on its side  \r\n*\r\n.O.\r\n\r\n.*\r\n\r\n\r\n",
                  "O..\n.O.\n...\n.O.", "Blinker on its side"},
        TReadCase{"PlaintextTrailingSpaces", ".O \t\nO.\n", ".O\nO.", ""},
        // Among the rows each empty line is a dead row, however many stand together; after the
        // last row empty lines are no rows, with a comment among them or not, while a row of
        // dead cells is one.
        TReadCase{"PlaintextEmptyLineBetweenEachRow", "O\n\nO\n\nO\n", "O\n.\nO\n.\nO", ""},
        TReadCase{"PlaintextEmptyLinesTogetherEachARow", "O.\n\n\n.O\n", "O.\n..\n..\n.O", ""},
        TReadCase{"PlaintextEmptyLinesOfSpacesWithCrLf", ".O\r\n \t\r\n\r\nO\r\n", ".O\n..\n..\nO.",
                  ""},
        TReadCase{"PlaintextEmptyLinesAtTheEndNoRows", "O.\n.O\n\n \n\t\n\n", "O.\n.O", ""},
        TReadCase{"PlaintextEmptyLinesAndCommentAtTheEndNoRows", "O\n\n!the end\n\n", "O", ""},
        TReadCase{"PlaintextDeadRowAtTheEndARow", ".O\n..\n\n", ".O\n..", ""},
        // "*" is a live cell wherever it stands, the first letter of the text too.
        TReadCase{"PlaintextFirstRowStartsWithStar", "*.\n.O\n", "O.\n.O", ""},
        TReadCase{"PlaintextOnlyStarsAfterEmptyLines", "\n \n***\n", "OOO", ""},
        TReadCase{"PlaintextNameInLowerCase", "!name: Glider\n.O.\n..O\nOOO\n", kGliderPicture,
                  "Glider"},
        TReadCase{"PlaintextNameInCapitals", "!NAME: Glider\n.O.\n..O\nOOO\n", kGliderPicture,
                  "Glider"},
        TReadCase{"HeaderWithoutRule", "x = 3, y = 2\n3o$obo!", "OOO\nO.O", ""},
        TReadCase{"HeaderWithoutSpaces", "x=3,y=2,rule=B3/S23\n3o$obo!", "OOO\nO.O", ""},
        TReadCase{"HeaderInCapitals", "X = 2, Y = 1\nbo!", ".O", ""},
        TReadCase{"HeaderInCapitalsAfterComments", "#N Dot\nX = 1, Y = 1, RULE = B3/S23\no!", "O",
                  "Dot"},
        TReadCase{"SpacesAfterHeader", "x = 2, y = 1  \nbo!", ".O", ""},
        TReadCase{"TabsAfterHeaderWithCrLf", "x = 2, y = 1\t \t\r\nbo!", ".O", ""},
        TReadCase{"CountBeforeEndOfRowSkipsRows", "x = 3, y = 5\no3$2bo!",
                  "O..\n...\n...\n..O\n...", ""},
        TReadCase{"TrailingDeadCellsAndRowsLeftOut", "x = 4, y = 3, rule = B3/S23\n2o!",
                  "OO..\n....\n....", ""},
        TReadCase{"EmptyBox", "x = 2, y = 2, rule = B3/S23\n!", "..\n..", ""},
        TReadCase{"MissingEndAtTheVeryEnd", "x = 2, y = 2\n2o$bo", "OO\n.O", ""},
        TReadCase{"MissingEndAfterALineBreak", "x = 2, y = 2\r\n2o$bo\r\n", "OO\n.O", ""},
        TReadCase{"AnythingAfterEndIgnored", "x = 1, y = 1\no!#C 2x$ z\n!!", "O", ""},
        TReadCase{"HugeSkipPastTheLastRow", "x = 1, y = 2\no99999999999999999999999$!", "O\n.", ""},
        TReadCase{"ByteOrderMarkAndBlankLines", "\xEF\xBB\xBF\n  \n#N Dot\nx = 1, y = 1\no!", "O",
                  "Dot"},
        TReadCase{"LongestLinesAndWidestBox", "x = 100, y = 1\n" + std::string(99, 'b') + "o!",
                  std::string(99, '.') + "O", ""},
        // The box at the field's size, every row and column of it written.
        TReadCase{"HundredRowsWritten", "x = 1, y = 100\n" + RunsOfRows(100, "o"),
                  PictureRows(100, "O"), ""},
        TReadCase{"HundredByHundredWritten", "x = 100, y = 100\n" + RunsOfRows(100, "100o"),
                  PictureRows(100, std::string(100, 'O')), ""},
        TReadCase{"PlaintextHundredRows", PlaintextRows(100, "O"), PictureRows(100, "O"), ""},
        TReadCase{"PlaintextHundredColumns", std::string(99, '.') + "*\n",
                  std::string(99, '.') + "O", ""},
        TReadCase{"PlaintextHundredRowsMostOfThemBlank", "O\n" + std::string(98, '\n') + "O\n",
                  "O\n" + PlaintextRows(98, ".") + "O", ""}),
    [](const testing::TestParamInfo<TReadCase>& param) { return param.param.What; });

struct TRuleCase {
    const char* What;
    // Put into the header exactly as written, so spaces at its ends are part of the case.
    std::string Rule;
    // True when the text must be accepted, false when it must be refused because of its rule.
    bool Read;
};
// Names the case in test listings instead of its bytes.
void PrintTo(const TRuleCase& c, std::ostream* out) {
    *out << c.What;
}

class ReadsRule : public testing::TestWithParam<TRuleCase> {};

// The box and runs are the same for each case and are valid, so the rule alone decides the
// outcome.
TEST_P(ReadsRule, OnlyB3S23HoweverWritten) {
    const TRuleCase& c = GetParam();
    // "x = 2, y = 1, rule = " is 21 characters long, which puts the start of the rule at column
    // 22, the one named in the message below. Changing this prefix means changing that number too.
    const TPatternRead read = ReadPattern("x = 2, y = 1, rule = " + c.Rule + "\nbo!");
    if (c.Read) {
        ASSERT_TRUE(read.Pattern) << read.Error.Message;
        EXPECT_EQ(Picture(*read.Pattern), ".O");
    } else {
        EXPECT_FALSE(read.Pattern);
        // The message quotes the rule as it was written. The refused rules in the list have no
        // spaces around them, so the case's text can be put in unchanged and the column stays 22.
        EXPECT_EQ(read.Error.Message,
                  "строка 1, знак 22: правило " + c.Rule + " не поддерживается: только B3/S23");
    }
}

// B3/S23 in either notation, in any case and with spaces anywhere, is read; a part of it, or
// it with more after it, is another rule.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadsRule,
    testing::Values(
        TRuleCase{"AsUsual", "B3/S23", true}, TRuleCase{"InLowerCase", "b3/s23", true},
        TRuleCase{"InMixedCase", "B3/s23", true}, TRuleCase{"WithSpaces", " B3 / S23 ", true},
        TRuleCase{"WithSpacesBetweenDigits", "B 3 / S 2 3", true},
        TRuleCase{"WithTabs", "\tB3/S23\t", true}, TRuleCase{"AsSurvivalSlashBirth", "23/3", true},
        TRuleCase{"AsSurvivalSlashBirthWithSpaces", " 2 3 / 3 ", true},
        TRuleCase{"BirthWithPartOfSurvival", "B3/S2", false}, TRuleCase{"BirthOnly", "B3", false},
        TRuleCase{"BirthAndSlash", "B3/", false}, TRuleCase{"SurvivalOnly", "S23", false},
        TRuleCase{"SlashAndSurvival", "/S23", false}, TRuleCase{"SurvivalDigitsOnly", "23", false},
        TRuleCase{"WithSlashAfter", "B3/S23/", false},
        TRuleCase{"WithMoreSurvival", "B3/S234", false},
        TRuleCase{"SurvivalSlashWithoutBirth", "23/", false},
        TRuleCase{"SurvivalSlashBirthWithSlashAfter", "23/3/", false},
        TRuleCase{"SurvivalSlashMoreBirth", "23/34", false},
        TRuleCase{"PartOfSurvivalSlashBirth", "2/3", false},
        TRuleCase{"BirthSlashSurvivalWithoutLetters", "3/23", false}),
    [](const testing::TestParamInfo<TRuleCase>& param) { return param.param.What; });

// A count that does not depend on the picture written out above. The width and the number of live
// cells are both 36 by coincidence; by rows the cells are 1, 2, 6, 6, 6, 8, 3, 2 and 2.
TEST(ReadPattern, GunHasItsThirtySixCells) {
    const TPatternRead read = ReadPattern(kGun);
    ASSERT_TRUE(read.Pattern);
    EXPECT_EQ(read.Pattern->Width, 36);
    EXPECT_EQ(read.Pattern->Height, 9);
    EXPECT_EQ(LiveCells(*read.Pattern), 36);
}

// Four rows of six live cells and six rows of four make 48, and the three empty rows bring the
// height to 13. Those empty rows are written as dots, so they count as rows in their own right.
TEST(ReadPattern, PulsarIsThirteenByThirteenWithFortyEightCells) {
    const TPatternRead read = ReadPattern(kPulsar);
    ASSERT_TRUE(read.Pattern);
    EXPECT_EQ(read.Pattern->Width, 13);
    EXPECT_EQ(read.Pattern->Height, 13);
    EXPECT_EQ(LiveCells(*read.Pattern), 48);
}

struct TRefusalCase {
    const char* What;
    std::string Text;
    // Both count from 1, and 0 means there is no such place: 0, 0 is an error about the text as a
    // whole, and a line with column 0 is one about a whole row. Blank lines count, and "\r\n"
    // counts as one break.
    int Line, Column;
    // The full Russian message, with the place at its start when there is one. It has to agree
    // with Line and Column, which are checked separately.
    std::string Message;
};
// Names the case in test listings instead of its bytes.
void PrintTo(const TRefusalCase& c, std::ostream* out) {
    *out << c.What;
}

class RefusesPattern : public testing::TestWithParam<TRefusalCase> {};

TEST_P(RefusesPattern, SaysWhereAndWhy) {
    const TRefusalCase& c = GetParam();
    const TPatternRead read = ReadPattern(c.Text);
    // EXPECT is enough here, since nothing below dereferences Pattern, and a failure still lets
    // the place and both messages be reported.
    EXPECT_FALSE(read.Pattern);
    EXPECT_EQ(read.Error.Line, c.Line);
    EXPECT_EQ(read.Error.Column, c.Column);
    EXPECT_EQ(read.Error.Message, c.Message);
    // The same in English, for a terminal in another language: the place named alike, and in
    // words of its own, quoting with plain quotes what the Russian quotes with «».
    std::string place;
    if (c.Line > 0) place = "line " + std::to_string(c.Line);
    if (c.Column > 0) place += ", column " + std::to_string(c.Column);
    const std::string& english = read.Error.English;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with the place. An empty place matches any message.
    EXPECT_EQ(english.rfind(place, 0), 0u) << english;
    // Demands more than four characters after the place, so a message with nothing but the place
    // and some punctuation fails.
    EXPECT_GT(english.size(), place.size() + 4) << english;
    EXPECT_EQ(english.find("«"), std::string::npos) << english;
    EXPECT_EQ(english.find("строка"), std::string::npos) << english;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusesPattern,
    testing::Values(
        TRefusalCase{"EmptyText", "", 0, 0, "не образец: пустой текст"},
        TRefusalCase{"OnlyBlankLines", "\r\n \t\n\n", 0, 0, "не образец: пустой текст"},
        TRefusalCase{"Prose", "Hello, world.\n", 0, 0,
                     "не образец: нет ни заголовка RLE, ни строк из «.» и «O»"},
        TRefusalCase{"PlaintextOnlyComments", "!Name: nothing\n!\n\n", 0, 0,
                     "не образец: нет ни заголовка RLE, ни строк из «.» и «O»"},
        TRefusalCase{"RunsWithoutHeader", "bob$2bo$3o!\n", 1, 1,
                     "строка 1, знак 1: нет заголовка «x = …, y = …»"},
        TRefusalCase{"CommentsThenRuns", "#N Glider\n  bob$2bo$3o!\n", 2, 3,
                     "строка 2, знак 3: нет заголовка «x = …, y = …»"},
        TRefusalCase{"OnlyComments", "#N Glider\n#C nothing more\n", 0, 0,
                     "нет заголовка «x = …, y = …»"},
        TRefusalCase{"HeaderWithoutComma", "x = 3 y = 3\n3o!", 1, 7,
                     "строка 1, знак 7: в заголовке ожидалось «,»"},
        TRefusalCase{"HeaderWithoutHeight", "x = 3,\n3o!", 1, 7,
                     "строка 1, знак 7: в заголовке ожидалось «y»"},
        TRefusalCase{"HeaderWithoutNumber", "x = three, y = 3\n3o!", 1, 5,
                     "строка 1, знак 5: в заголовке ожидалось число"},
        TRefusalCase{"HeaderWithOtherKey", "x = 3, y = 3, size = 4\n3o!", 1, 15,
                     "строка 1, знак 15: в заголовке ожидалось «rule»"},
        TRefusalCase{"HeaderWithEmptyRule", "x = 3, y = 3, rule =\n3o!", 1, 21,
                     "строка 1, знак 21: в заголовке нет правила после «rule =»"},
        TRefusalCase{"OtherRule", "#N Replicator\nx = 5, y = 5, rule = B36/S23\n2b3o!", 2, 22,
                     "строка 2, знак 22: правило B36/S23 не поддерживается: только B3/S23"},
        TRefusalCase{"RuleWithTopology", "x = 1, y = 1, rule = B3/S23:T10,10\no!", 1, 22,
                     "строка 1, знак 22: правило B3/S23:T10,10 не поддерживается: только "
                     "B3/S23"},
        TRefusalCase{"RuleInCyrillicAfterCyrillic", "x = 1, y = 1, rule = Б3/С23\no!", 1, 22,
                     "строка 1, знак 22: правило Б3/С23 не поддерживается: только B3/S23"},
        TRefusalCase{"LongRuleCut", "x=1,y=1,rule=" + std::string(60, '3') + "\no!", 1, 14,
                     "строка 1, знак 14: правило " + std::string(24, '3') +
                         "… не поддерживается: только B3/S23"},
        TRefusalCase{"TooWide", "x = 101, y = 9\n!", 1, 5,
                     "строка 1, знак 5: образец больше 100 × 100"},
        TRefusalCase{"TooTall", "x = 9, y = 100000000000000000000000\n!", 1, 12,
                     "строка 1, знак 12: образец больше 100 × 100"},
        TRefusalCase{"NoWidth", "x = 0, y = 0\n!", 1, 5,
                     "строка 1, знак 5: образец без клеток (x = 0)"},
        TRefusalCase{"NoHeight", "x = 2, y = 00\n!", 1, 12,
                     "строка 1, знак 12: образец без клеток (y = 0)"},
        TRefusalCase{"RowLongerThanWidth", "x = 3, y = 2\n3o$\n\n4o!", 4, 1,
                     "строка 4, знак 1: ряд 2 длиннее ширины образца (3)"},
        TRefusalCase{"DeadCellsPastWidth", "x = 3, y = 1\no3b!", 2, 2,
                     "строка 2, знак 2: ряд 1 длиннее ширины образца (3)"},
        TRefusalCase{"HugeRun", "x = 3, y = 1\r\nbo99999999999999999999o!", 2, 3,
                     "строка 2, знак 3: ряд 1 длиннее ширины образца (3)"},
        TRefusalCase{"RowsPastHeight", "x = 2, y = 2\no$o$o!", 2, 5,
                     "строка 2, знак 5: рядов больше высоты образца (2)"},
        TRefusalCase{"SkipPastHeight", "x = 2, y = 2\no2$b!", 2, 4,
                     "строка 2, знак 4: рядов больше высоты образца (2)"},
        TRefusalCase{"ZeroCount", "x = 3, y = 1\n0o!", 2, 1,
                     "строка 2, знак 1: число повторений 0"},
        TRefusalCase{"MultiStateTag", "x = 3, y = 1, rule = B3/S23\n.A2B!", 2, 1,
                     "строка 2, знак 1: неизвестная метка «.»"},
        TRefusalCase{"MultiStateLetter", "#C marked cells\nx = 3, y = 3\nbob$2bA$3o!", 3, 7,
                     "строка 3, знак 7: неизвестная метка «A»"},
        TRefusalCase{"ControlCharacter", "x = 2, y = 1\no\x01o!", 2, 2,
                     "строка 2, знак 2: неизвестная метка «U+0001»"},
        TRefusalCase{"StrayByte", "x = 2, y = 1\no\xFFo!", 2, 2,
                     "строка 2, знак 2: неизвестная метка «0xFF»"},
        TRefusalCase{"PlaintextOtherCharacter", "!Name: blinker\n..O\n.x.\n", 3, 2,
                     "строка 3, знак 2: неизвестный знак «x»"},
        TRefusalCase{"PlaintextCyrillic", ".O\nОж\n", 2, 1,
                     "строка 2, знак 1: неизвестный знак «О»"},
        TRefusalCase{"PlaintextTooWide", std::string(101, '.') + "\n", 1, 101,
                     "строка 1, знак 101: образец больше 100 × 100"},
        TRefusalCase{"PlaintextTooTall", "!tall\n" + PlaintextRows(100, "O") + "\n.O\n", 103, 0,
                     "строка 103: образец больше 100 × 100"},
        // One row or column past the field's size, each way a box can get there.
        TRefusalCase{"HundredAndOneRowsTall", "x = 1, y = 101\n!", 1, 12,
                     "строка 1, знак 12: образец больше 100 × 100"},
        TRefusalCase{"HundredAndOneRowsWritten", "x = 1, y = 100\n" + RunsOfRows(101, "o"), 2, 201,
                     "строка 2, знак 201: рядов больше высоты образца (100)"},
        TRefusalCase{"HundredAndOneColumnsWritten", "x = 100, y = 2\no$100bo!", 2, 7,
                     "строка 2, знак 7: ряд 2 длиннее ширины образца (100)"},
        TRefusalCase{"PlaintextHundredAndOneRows", PlaintextRows(101, "O"), 101, 0,
                     "строка 101: образец больше 100 × 100"},
        TRefusalCase{"PlaintextHundredAndOneRowsTheLastAfterABlankLine",
                     PlaintextRows(99, "O") + "\nO\n", 101, 0,
                     "строка 101: образец больше 100 × 100"},
        TRefusalCase{"PlaintextHundredAndOneRowsMostOfThemBlank",
                     "O\n" + std::string(99, '\n') + "O\n", 101, 0,
                     "строка 101: образец больше 100 × 100"},
        TRefusalCase{"PlaintextHundredAndOneColumnsBelowANarrowRow",
                     "O\n" + std::string(100, '.') + "O\n", 2, 101,
                     "строка 2, знак 101: образец больше 100 × 100"}),
    [](const testing::TestParamInfo<TRefusalCase>& param) { return param.param.What; });

// The counterpart of PlaintextTooTall: blank lines turn into rows only when another row comes
// after them.
TEST(ReadPattern, HundredPlaintextRowsAndBlankLinesAfterThemFit) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "O\n";
    // The text already ends with a break, so this adds three blank lines. Counting them as rows
    // would make 103 and refuse the pattern.
    const TPatternRead read = ReadPattern(text + "\n\n\n");
    ASSERT_TRUE(read.Pattern) << read.Error.Message;
    EXPECT_EQ(read.Pattern->Height, 100);
}

}  // namespace
