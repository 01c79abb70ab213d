#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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

    // An identifier, or a set of them, looked up in a table of {name, value} pairs.
    template <class E, size_t N>
    E AsEnum(const std::pair<const char*, E> (&names)[N], const char* what) const {
        return Lookup(names, AsIdentifier(), what);
    }
    template <class E, size_t N>
    std::set<E> AsEnumSet(const std::pair<const char*, E> (&names)[N], const char* what) const {
        std::set<E> values;
        for (const std::string& item : AsSet())
            values.insert(Lookup(names, item, what));
        return values;
    }

private:
    template <class E, size_t N>
    static E Lookup(const std::pair<const char*, E> (&names)[N], const std::string& ident,
                    const char* what) {
        for (const auto& [name, value] : names)
            if (ident == name) return value;
        throw ELayoutError(std::string("unknown ") + what + " " + ident);
    }
};
