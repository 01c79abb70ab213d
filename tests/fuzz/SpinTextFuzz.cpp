// Any bytes as a spin edit's text, with any range and step. The input is the range's Min and
// Max and the step, three little-endian 32-bit ints, then the text (a shorter input is all
// text, in the range 0..100 with a step of 1). The edit's value must be the text's number, or
// Min when the text is no number; once the focus has left, the text must read inside a range
// that limits; a step must land inside it. Any sanitizer report is a fault too.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "SpinText.h"

namespace {

[[noreturn]] void Fault(const char* what, std::string_view text, const TSpinRange& range) {
    std::fprintf(stderr, "%s: text \"%.*s\" in %d..%d\n", what, static_cast<int>(text.size()),
                 text.data(), range.Min, range.Max);
    std::abort();
}

// The number a text holds, read the long way: a sign, then digits and nothing else; beyond
// the int range it is the nearer end of it.
std::optional<int> Expected(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
    if (text.size() > 10) return negative ? INT_MIN : INT_MAX;
    const long long magnitude = text.empty() ? 0 : std::stoll(std::string(text));
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

bool Limits(const TSpinRange& range) {
    return range.Max > range.Min;
}
bool Inside(int value, const TSpinRange& range) {
    return !Limits(range) || (value >= range.Min && value <= range.Max);
}

std::int32_t Int32(const std::uint8_t* bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[i];
    std::int32_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    TSpinRange range;
    long long step = 1;
    if (size >= 12) {
        range.Min = Int32(data);
        range.Max = Int32(data + 4);
        step = Int32(data + 8);
        data += 12;
        size -= 12;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::optional<int> expected = Expected(text);
    if (ReadWholeNumber(text) != expected) Fault("read as another number", text, range);
    if (SpinValue(text, range) != expected.value_or(range.Min))
        Fault("a value other than its number or Min", text, range);

    const std::string left = SpinLeftText(text, range);
    if (!expected && left != text) Fault("text that is no number changed on leaving", text, range);
    if (expected && Inside(*expected, range) && left != text)
        Fault("a number inside the range changed on leaving", text, range);
    if (!Inside(SpinValue(left, range), range))
        Fault("outside the range after leaving", text, range);
    if (SpinLeftText(left, range) != left) Fault("corrected twice", text, range);

    for (const long long direction : {-1LL, 1LL}) {
        const std::string stepped = SpinSteppedText(text, range, direction * step);
        const std::optional<int> value = Expected(stepped);
        if (!value || !Inside(*value, range) || std::to_string(*value) != stepped)
            Fault("a step outside the range", text, range);
    }
    return 0;
}
