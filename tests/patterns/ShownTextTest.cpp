/*
 * Checks that ShownText puts its result between the isolates U+2068 and U+2069 and replaces
 * control and invisible characters with their codes. Letters of any script in the cases pass
 * unchanged. One parameterized test compares the whole result for each pair of input and expected
 * text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PatternText.h"

namespace {

// How a text from outside is shown in a message: whatever it holds, one line of plain
// characters in the order they are written, set apart from the message around it.
struct TShownCase {
    // Also the test's name in gtest, so it must be unique and have no spaces or punctuation.
    const char* Name;
    std::string Text;
    std::string Shown;  // between the isolates
};

void PrintTo(const TShownCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class ShownText_ : public ::testing::TestWithParam<TShownCase> {};

TEST_P(ShownText_, ShowsEveryCharacterThatIsNoPlainTextByItsCode) {
    // The isolates are added here, so an empty text must give just the two of them.
    EXPECT_EQ(ShownText(GetParam().Text), "\u2068" + GetParam().Shown + "\u2069");
}

// A character is shown as "U+" and its code, but bytes that form no character are shown one by one
// as "0x". The literal "a\xff" "b" is split because "\xffb" would be one escape, and Nul passes a
// length because the string would otherwise end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShownText_,
    ::testing::Values(TShownCase{"Plain", "glider.rle", "glider.rle"}, TShownCase{"Empty", "", ""},
                      TShownCase{"Cyrillic", "Глайдер.rle", "Глайдер.rle"},
                      TShownCase{"RightToLeftLetters", "\u05D0\u05D1.rle", "\u05D0\u05D1.rle"},
                      TShownCase{"TerminalTitleAndClear", "--x\x1b]0;PWNED\a\x1b[2J",
                                 "--xU+001B]0;PWNEDU+0007U+001B[2J"},
                      TShownCase{"Colour", "e\x1b[31mRED.rle", "eU+001B[31mRED.rle"},
                      TShownCase{"NewlineAndReturn", "two\nquellar: forged\r.rle",
                                 "twoU+000Aquellar: forgedU+000D.rle"},
                      TShownCase{"Tab", "a\tb", "aU+0009b"},
                      TShownCase{"Delete", "a\x7f", "aU+007F"},
                      TShownCase{"C1ControlSequenceIntroducer", "a\u009b2J", "aU+009B2J"},
                      TShownCase{"RightToLeftOverride", "rtl\u202Eelr.txt", "rtlU+202Eelr.txt"},
                      TShownCase{"IsolatesOfItsOwn", "a\u2066b\u2069c", "aU+2066bU+2069c"},
                      TShownCase{"LineSeparator", "a\u2028b", "aU+2028b"},
                      TShownCase{"ZeroWidthAndMarks", "a\u200Bb\u200Fc\uFEFF",
                                 "aU+200BbU+200FcU+FEFF"},
                      TShownCase{"ByteOfNoCharacter",
                                 "a\xff"
                                 "b",
                                 "a0xFFb"},
                      TShownCase{"CutCharacter", "a\xd0", "a0xD0"},
                      TShownCase{"OverlongSlash", "a\xc0\xaf", "a0xC00xAF"},
                      TShownCase{"Nul", std::string("a\0b", 3), "aU+0000b"}),
    [](const ::testing::TestParamInfo<TShownCase>& Info) { return Info.param.Name; });

}  // namespace
