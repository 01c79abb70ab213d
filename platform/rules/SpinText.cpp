/*
 * Reads a spin edit's text as a number and writes corrected text back. SpinValue hides a failed
 * read behind range.Min, while SpinLeftText calls ReadWholeNumber itself because it must tell a
 * failure from a number.
 */
#include "SpinText.h"

#include <algorithm>
#include <climits>

int TSpinRange::Limit(long long value) const {
    // std::clamp is undefined when its low end is above its high end, so such a range is caught
    // first; the value must still fit an int.
    if (Max <= Min) return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    return static_cast<int>(std::clamp<long long>(value, Min, Max));
}

std::optional<int> ReadWholeNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Counting stops growing just past the int range, so no digit string can overflow it.
    constexpr long long kPast = static_cast<long long>(INT_MAX) + 2;
    long long magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // The cap is 2147483649, which even negated lies beyond INT_MIN, so the final clamp
        // settles both signs. Later characters are still checked.
        magnitude = std::min(kPast, magnitude * 10 + (c - '0'));
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int SpinValue(std::string_view text, const TSpinRange& range) {
    return ReadWholeNumber(text).value_or(range.Min);
}

std::string SpinSteppedText(std::string_view text, const TSpinRange& range, long long delta) {
    return std::to_string(range.Limit(SpinValue(text, range) + delta));
}

std::string SpinLeftText(std::string_view text, const TSpinRange& range) {
    const std::optional<int> number = ReadWholeNumber(text);
    // A number in range keeps its spelling: "+007" in 0 to 100 is not rewritten as "7".
    if (!number || range.Limit(*number) == *number) return std::string(text);
    return std::to_string(range.Limit(*number));
}

bool SpinAcceptsTyped(char32_t typed, char32_t decimalSeparator) {
    if (typed == U'\r' || typed == U'\n') return false;  // Enter
    if (typed < 0x20 || typed == 0x7F) return true;
    return (typed >= U'0' && typed <= U'9') || typed == U'+' || typed == U'-' ||
           typed == decimalSeparator;
}
