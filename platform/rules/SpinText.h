#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a spin edit makes of its text, its arrows and its typed characters. No widget here:
// the edit's widget only hands its text and keys to these and shows the result.

// The range a spin edit keeps its steps and corrections in. A range whose maximum is not
// above its minimum limits nothing.
struct TSpinRange {
    int Min = 0;
    int Max = 100;

    int Limit(long long value) const;  // the nearer end for a value outside
};

// A whole number is an optional "+" or "-" followed by one or more ASCII digits and nothing
// else: no spaces, no separators, no exponent. One too large for an int reads as the nearer
// end of the int range, so it behaves as any other number beyond the edit's range.
std::optional<int> ReadWholeNumber(std::string_view text);

// The edit's value: its text as a whole number, unlimited; range.Min for any other text.
int SpinValue(std::string_view text, const TSpinRange& range);

// The text after an arrow or Up/Down: the value as read plus delta, limited to the range.
std::string SpinSteppedText(std::string_view text, const TSpinRange& range, long long delta);

// The text once the focus has left the edit: a number outside the range becomes the nearer
// end; every other text stays as it is (so text that is no number keeps reading as Min).
std::string SpinLeftText(std::string_view text, const TSpinRange& range);

// Whether a typed character reaches the text: ASCII digits, "+", "-" and the locale's decimal
// separator, and control characters other than Enter (Backspace, Delete, the clipboard keys).
bool SpinAcceptsTyped(char32_t typed, char32_t decimalSeparator);
