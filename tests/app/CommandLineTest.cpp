/*
 * Checks how arguments become either a file for the window to open or an answer with an exit code,
 * and how the environment selects the message language. The argument tests pass version and
 * language into ReadCommandLine and inspect the Exit, File, Out and Err it returns; a table covers
 * the outcomes by substring, while separate tests pin whole messages. The language tests instead
 * go through the process environment, which their cases share, so each one sets up its variables
 * before calling MessageLanguage.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

// An argument as a message quotes it: set apart from the text around it.
#define QUOTED(text) "\u2068" text "\u2069"

// One row of the table. An empty Exit means that no answer is due and the window opens; File can
// be empty as an optional, or hold an empty string, and the two are different results.
struct TLineCase {
    const char* Name;
    std::vector<std::string> Args;
    std::optional<int> Exit;
    std::optional<std::string> File;
    const char* OutHas = "";  // standard output holds this
    const char* ErrHas = "";  // standard error holds this
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const TLineCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CommandLine : public ::testing::TestWithParam<TLineCase> {};

TEST_P(CommandLine, AnswersOrOpensTheWindow) {
    const TLineCase& Case = GetParam();
    const TCommandLine Line = ReadCommandLine(Case.Args, "4.5", TTextLanguage::English);
    EXPECT_EQ(Line.Exit, Case.Exit);
    EXPECT_EQ(Line.File, Case.File);
    // An empty needle is found at position 0, so a case that leaves OutHas or ErrHas at its
    // default puts no demand on that stream here.
    EXPECT_NE(Line.Out.find(Case.OutHas), std::string::npos) << Line.Out;
    EXPECT_NE(Line.Err.find(Case.ErrHas), std::string::npos) << Line.Err;
    // An answer goes to one stream: help and version to the output, a mistake to the errors.
    const bool OneStream = Line.Out.empty() != Line.Err.empty();
    const bool Silent = Line.Out.empty() && Line.Err.empty();
    // This asks whether Exit holds a value, not whether it is nonzero: help with exit code 0 still
    // has to fill exactly one stream.
    EXPECT_TRUE(Line.Exit ? OneStream : Silent);
}

// Order matters among the arguments: "--zoom" ahead of "--help" gives 2, yet two files ahead of
// "--help" still give help and 0. After "--", the text "--help" is a file name. The lambda's names
// become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLine,
    ::testing::Values(
        TLineCase{"Nothing", {}, std::nullopt, std::nullopt},
        TLineCase{"AFile", {"glider.rle"}, std::nullopt, "glider.rle"},
        TLineCase{"Help", {"--help"}, 0, std::nullopt, "Usage: quellar [OPTION]... [FILE]"},
        TLineCase{"ShortHelp", {"-h"}, 0, std::nullopt, "--version"},
        TLineCase{"HelpAfterFiles", {"a.rle", "b.rle", "--help"}, 0, std::nullopt, "Ctrl+O"},
        TLineCase{"Version", {"--version"}, 0, std::nullopt, "quellar 4.5\n"},
        TLineCase{"ShortVersion", {"-v"}, 0, std::nullopt, "quellar 4.5\n"},
        TLineCase{"UnknownLong",
                  {"--zoom"},
                  2,
                  std::nullopt,
                  "",
                  "unknown option '" QUOTED("--zoom") "'"},
        TLineCase{"UnknownShort", {"-x", "a.rle"}, 2, std::nullopt, "", "quellar --help"},
        TLineCase{"UnknownBeforeHelp", {"--zoom", "--help"}, 2, std::nullopt, "", QUOTED("--zoom")},
        TLineCase{"TwoFiles", {"a.rle", "b.rle"}, 2, std::nullopt, "", "'" QUOTED("b.rle") "'"},
        TLineCase{"DashesEndTheOptions", {"--", "--help"}, std::nullopt, "--help"},
        TLineCase{"ALoneDashIsAName", {"-"}, std::nullopt, "-"},
        TLineCase{"AnEmptyName", {""}, std::nullopt, ""}),
    [](const ::testing::TestParamInfo<TLineCase>& Info) { return Info.param.Name; });

TEST(CommandLine, AMistakeIsOneLineAndAPointerToTheHelp) {
    const TCommandLine Line = ReadCommandLine({"--bogus"}, "1", TTextLanguage::English);
    // Compares the whole text, so an extra line or a lost final newline fails, which the substring
    // checks of the table would let through.
    EXPECT_EQ(Line.Err, "quellar: unknown option '" QUOTED(
                            "--bogus") "'\nTry 'quellar --help' for more information.\n");
}

TEST(CommandLine, RussianTextsKeepTheOptionsAndKeysAsTheyAre) {
    const TCommandLine Help = ReadCommandLine({"-h"}, "1", TTextLanguage::Russian);
    for (const char* Same : {"quellar", "-h, --help", "-v, --version", "Ctrl+O", "Ctrl+S"})
        EXPECT_NE(Help.Out.find(Same), std::string::npos) << Same;
    EXPECT_NE(Help.Out.find("Использование"), std::string::npos);
    const TCommandLine Bad = ReadCommandLine({"--bogus"}, "1", TTextLanguage::Russian);
    EXPECT_EQ(Bad.Err,
              "quellar: неизвестный параметр «" QUOTED("--bogus") "»\nПодробнее: quellar --help\n");
    // The version line is the same in Russian as in English.
    EXPECT_EQ(ReadCommandLine({"-v"}, "1", TTextLanguage::Russian).Out, "quellar 1\n");
}

// What comes from outside reaches the terminal as text: no escape sequence, no second line.
TEST(CommandLine, AMistakeShowsTheControlCharactersItEchoes) {
    const TCommandLine Option =
        ReadCommandLine({"--x\x1b]0;PWNED\a\x1b[2J"}, "1", TTextLanguage::English);
    // Each control character comes back as its code point in four hex digits: byte 0x1b as U+001B,
    // the bell as U+0007. The printable characters between them stay.
    EXPECT_EQ(Option.Err, "quellar: unknown option '" QUOTED("--xU+001B]0;PWNEDU+0007U+001B[2J") "'\n"
                          "Try 'quellar --help' for more information.\n");
    // The second name contains a newline; echoed as U+000A, it cannot start a line that looks like
    // a message of the program's own.
    const TCommandLine Second =
        ReadCommandLine({"a.rle", "two\nquellar: forged.rle"}, "1", TTextLanguage::Russian);
    EXPECT_EQ(Second.Err, "quellar: не больше одного ФАЙЛА; дан ещё и «" QUOTED(
                              "twoU+000Aquellar: forged.rle") "»\nПодробнее: quellar --help\n");
}

// One environment and the language it must give. In all four variables nullptr means unset, while
// "" means set but empty.
struct TLocaleCase {
    const char* Name;
    const char* Language;  // nullptr: unset
    const char* All;
    const char* Messages;
    const char* Lang;
    TTextLanguage Expected;
};

void PrintTo(const TLocaleCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class MessageLanguageOf : public ::testing::TestWithParam<TLocaleCase> {};

// Tests the pointer, not the text, so "" is really stored as an empty value. The final 1 lets
// setenv overwrite what an earlier case left.
void SetOrUnset(const char* Name, const char* Value) {
    if (Value)
        ::setenv(Name, Value, 1);
    else
        ::unsetenv(Name);
}

// Sets or clears all four variables each time, because the environment outlives a case and a
// leftover value would decide the next one.
TEST_P(MessageLanguageOf, TheLocaleAsTheCLibraryReadsIt) {
    const TLocaleCase& Case = GetParam();
    SetOrUnset("LANGUAGE", Case.Language);
    SetOrUnset("LC_ALL", Case.All);
    SetOrUnset("LC_MESSAGES", Case.Messages);
    SetOrUnset("LANG", Case.Lang);
    EXPECT_EQ(MessageLanguage(), Case.Expected);
}

using L = TTextLanguage;
// LC_ALL beats LC_MESSAGES, which beats LANG, and an empty LC_ALL is passed over: with LANG at
// "ru_UA.UTF-8" the answer is Russian. LANGUAGE goes ahead of them, its first entry winning in
// "ru:en", but only if the others name a locale besides "C".
INSTANTIATE_TEST_SUITE_P(
    Environments, MessageLanguageOf,
    ::testing::Values(
        TLocaleCase{"NoneSet", nullptr, nullptr, nullptr, nullptr, L::English},
        TLocaleCase{"RussianLang", nullptr, nullptr, nullptr, "ru_RU.UTF-8", L::Russian},
        TLocaleCase{"MessagesOverLang", nullptr, nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", L::English},
        TLocaleCase{"AllOverMessages", nullptr, "ru_RU.UTF-8", "en_US.UTF-8", nullptr, L::Russian},
        TLocaleCase{"EmptyAllIsUnset", nullptr, "", nullptr, "ru_UA.UTF-8", L::Russian},
        TLocaleCase{"LanguageListFirst", "ru:en", nullptr, nullptr, "en_US.UTF-8", L::Russian},
        TLocaleCase{"LanguageIgnoredInTheCLocale", "ru", "C", nullptr, nullptr, L::English},
        TLocaleCase{"LanguageIgnoredWithoutALocale", "ru", nullptr, nullptr, nullptr, L::English}),
    [](const ::testing::TestParamInfo<TLocaleCase>& Info) { return Info.param.Name; });

}  // namespace
