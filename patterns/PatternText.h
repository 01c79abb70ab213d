#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the reader shows of the text in its messages and names: valid UTF-8 without control or
// direction-changing characters, whatever bytes the text held.

// The character at text[pos] as a message names it: itself when printable, else its code
// ("U+0007", or "0xFF" for a byte that starts no UTF-8 character). Sets length to the bytes
// it spans.
std::string ShownCharacter(std::string_view text, size_t pos, size_t& length);

// A text from outside (an argument, a file's name) as a message quotes it, on a terminal as in a
// note: each character as ShownCharacter shows it, so that the message stays one line in the
// order it is written whatever the text holds, and isolated (U+2068 ... U+2069), so that a name
// written right to left does not reorder the message around it.
std::string ShownText(std::string_view text);

// The text with each unprintable character or stray byte as "?", cut to maxChars characters
// (with "…" when cut).
std::string Printable(std::string_view text, size_t maxChars);

// 1-based column of pos in a line starting at lineStart, counted in characters.
int ColumnOf(std::string_view text, size_t lineStart, size_t pos);
