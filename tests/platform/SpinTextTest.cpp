#include "SpinText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The size edits' rows: 5 to 50.
constexpr TSpinRange kRows{5, 50};

TEST(SpinText, ReadsWholeNumbersAndGivesTheMinimumForAnyOtherText) {
    struct TCase {
        const char* Text;
        int Value;
    };
    const TCase cases[] = {
        {"10", 10},
        {"2", 2},  // outside the range while typing: read as it stands
        {"75", 75},
        {"0", 0},
        {"-7", -7},
        {"+7", 7},
        {"007", 7},
        {"-0", 0},
        {"", 5},
        {"+", 5},
        {"-", 5},
        {"+-7", 5},
        {"--7", 5},
        {"abc", 5},
        {"7a", 5},
        {"1e3", 5},
        {"10,5", 5},
        {"10.5", 5},
        {"0x10", 5},
        {" 7", 5},
        {"7 ", 5},
        {"\xD9\xA3", 5},          // an Arabic-Indic three
        {"1\xD9\xA3", 5},         // a digit followed by one
        {"\xEF\xBC\x97", 5},      // a fullwidth seven
        {"2147483647", INT_MAX},  // the ends of int read exactly
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},  // beyond them: the nearer end
        {"-2147483649", INT_MIN},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
        {"0000000000000000000000012", 12},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
        EXPECT_EQ(SpinValue(c.Text, kRows), c.Value);
    }
}

TEST(SpinText, StepsFromTheValueAsReadAndStaysInsideTheRange) {
    struct TCase {
        const char* Text;
        long long Delta;
        const char* Stepped;
    };
    const TCase cases[] = {
        {"10", +1, "11"},
        {"10", -1, "9"},
        {"2", +1, "5"},  // from below the range, Up lands on its minimum
        {"2", -1, "5"},
        {"999", -1, "50"},  // from above, Down lands on its maximum
        {"999", +1, "50"},
        {"50", +1, "50"},
        {"5", -1, "5"},
        {"49", +5, "50"},
        {"", +1, "6"},  // text that is no number reads as the minimum
        {"", -1, "5"},
        {"abc", +1, "6"},
        {"007", +1, "8"},
        {"99999999999999999999", -1, "50"},
        {"-99999999999999999999", +1, "5"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.Text + "\" by " + std::to_string(c.Delta));
        EXPECT_EQ(SpinSteppedText(c.Text, kRows, c.Delta), c.Stepped);
    }
}

TEST(SpinText, StepsWithoutLimitOrOverflowWhenTheRangeIsEmpty) {
    constexpr TSpinRange unlimited{0, 0};
    EXPECT_EQ(SpinSteppedText("41", unlimited, +1), "42");
    EXPECT_EQ(SpinSteppedText("-41", unlimited, -1), "-42");
    EXPECT_EQ(SpinSteppedText("2147483647", unlimited, +1), "2147483647");
    EXPECT_EQ(SpinSteppedText("-2147483648", unlimited, -1), "-2147483648");
    EXPECT_EQ(SpinLeftText("99999999999999999999", unlimited), "99999999999999999999");
}

TEST(SpinText, LeavingCorrectsOnlyNumbersOutsideTheRange) {
    struct TCase {
        const char* Text;
        const char* Left;
    };
    const TCase cases[] = {
        {"75", "50"},
        {"150", "50"},
        {"99999999999999999999", "50"},
        {"2", "5"},
        {"0", "5"},
        {"-7", "5"},
        {"-99999999999999999999", "5"},
        {"5", "5"},
        {"20", "20"},
        {"50", "50"},
        {"007", "007"},  // a number inside the range is left as typed
        {"+7", "+7"},
        {"", ""},  // no number: stays, and keeps reading as the minimum
        {"+", "+"},
        {"-", "-"},
        {"abc", "abc"},
        {"1e3", "1e3"},
        {"10,5", "10,5"},
        {" 7", " 7"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
        EXPECT_EQ(SpinLeftText(c.Text, kRows), c.Left);
    }
}

TEST(SpinText, AcceptsDigitsSignsTheDecimalSeparatorAndControlKeysButEnter) {
    struct TCase {
        char32_t Typed;
        char32_t Separator;
        bool Accepted;
    };
    const TCase cases[] =
        {
            {U'0', U'.', true},
            {U'9', U'.', true},
            {U'+', U'.', true},
            {U'-', U'.', true},
            {U'.', U'.', true},
            {U',', U'.', false},
            {U',', U',', true},  // a locale that writes decimals with a comma
            {U'.', U',', false},
            {U'\x66b', U'\x66b', true},  // Arabic decimal separator, in a locale that uses it
            {U'a', U'.', false},
            {U'e', U'.', false},
            {U' ', U'.', false},
            {U'/', U'.', false},
            {U':', U'.', false},
            {U'\x663', U'.', false},  // Arabic-Indic three: not read as a digit, so not taken
            {U'\b', U'.', true},      // Backspace
            {U'\x7f', U'.', true},    // Delete
            {U'\x03', U'.', true},    // Ctrl+C
            {U'\x16', U'.', true},    // Ctrl+V
            {U'\x18', U'.', true},    // Ctrl+X
            {U'\x1a', U'.', true},    // Ctrl+Z
            {U'\t', U'.', true},
            {U'\r', U'.', false},  // Enter
            {U'\n', U'.', false},
        };
    for (const TCase& c : cases) {
        SCOPED_TRACE("character U+" + std::to_string(static_cast<unsigned>(c.Typed)));
        EXPECT_EQ(SpinAcceptsTyped(c.Typed, c.Separator), c.Accepted);
    }
}

}  // namespace
