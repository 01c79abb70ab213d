/*
 * Turns raw bytes of a text into what a message or a name can show. Decode is the base: it gives
 * the code point at a position and the bytes it spans, and the loops of ShownText and Printable
 * step by that span. ShownCharacter writes a code in place of what cannot be printed, while
 * Printable writes "?" and cuts the length.
 */
#include "PatternText.h"

#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

// The code point starting at text[pos], or -1 when the bytes there are no valid UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
long Decode(std::string_view text, size_t pos, size_t& length) {
    // char may be signed; without the cast, bytes from 0x80 up would compare as negative.
    const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos);
    // Set before any return: a bad byte spans 1, so callers' loops move on.
    length = 1;
    if (lead < 0x80) return lead;
    size_t count = 0;
    long value = 0;
    long least = 0;
    // 0xC0 and 0xC1 could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3, value = lead & 0x07, least = 0x10000;
    } else {
        return -1;
    }
    // The character is cut off by the end of the text.
    if (text.size() - pos <= count) return -1;
    for (size_t i = 1; i <= count; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return -1;
        // Each byte adds 6 bits: 0xD0 0x96 gives 0x10, then 0x416, "Ж".
        value = value << 6 | (byte(pos + i) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return -1;
    length = count + 1;
    return value;
}

// Controls, and the marks that would reorder or hide a message's text around them.
bool Printable(long code) {
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;
    if (code >= 0x200B && code <= 0x200F) return false;
    if (code >= 0x2028 && code <= 0x202E) return false;
    if (code >= 0x2066 && code <= 0x2069) return false;
    return code != 0xFEFF;
}

}  // namespace

std::string ShownCharacter(std::string_view text, size_t pos, size_t& length) {
    const long code = Decode(text, pos, length);
    char buffer[24];
    if (code < 0) {
        // The mask drops the bits a negative char gains when widened.
        std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(text[pos]) & 0xFFu);
        return buffer;
    }
    if (!Printable(code)) {
        std::snprintf(buffer, sizeof buffer, "U+%04lX", code);
        return buffer;
    }
    return std::string(text.substr(pos, length));
}

std::string ShownText(std::string_view text) {
    std::string shown = "\u2068";
    for (size_t pos = 0, length = 0; pos < text.size(); pos += length)
        shown += ShownCharacter(text, pos, length);
    return shown + "\u2069";
}

std::string Printable(std::string_view text, size_t maxChars) {
    std::string shown;
    size_t chars = 0;
    for (size_t pos = 0, length = 0; pos < text.size(); pos += length) {
        // Tested before adding, so a text of exactly maxChars gets no "…".
        if (chars == maxChars) return shown + "…";
        const long code = Decode(text, pos, length);
        if (code >= 0 && Printable(code)) {
            shown.append(text.substr(pos, length));
        } else {
            shown += '?';
        }
        ++chars;
    }
    return shown;
}

int ColumnOf(std::string_view text, size_t lineStart, size_t pos) {
    int column = 1;
    // Continuation bytes are not counted: after "Ж", two bytes, the column is 2.
    for (size_t i = lineStart; i < pos && column < INT_MAX; ++i)
        if ((static_cast<std::uint8_t>(text[i]) & 0xC0) != 0x80) ++column;
    return column;
}
