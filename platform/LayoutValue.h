#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Types.h"

// Raised for every mistake in a layout; the reader adds the line it was found on.
class ELayoutError : public std::runtime_error {
public:
    explicit ELayoutError(const std::string& message) : std::runtime_error(message) {}
};

// One property value as written in a layout: 12, -11, 'text', Ident or [a, b].
struct TLayoutValue {
    enum class TKind { Integer, String, Identifier, Set };
    TKind Kind = TKind::Integer;
    long long Integer = 0;
    std::string Text;                // the string, or the identifier
    std::vector<std::string> Items;  // the members of a set

    int AsInt(int min, int max) const;
    std::string AsString() const;
    bool AsBool() const;
    TColor AsColor() const;
    const std::string& AsIdentifier() const;
    const std::vector<std::string>& AsSet() const;
    TAlign AsAlign() const;
    TAnchors AsAnchors() const;
};
