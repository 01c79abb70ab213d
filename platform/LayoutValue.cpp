/*
 * Converts a parsed layout value into the type a property needs. Each accessor first checks the
 * kind, then the content, and throws ELayoutError on a mismatch, so a caller gets a usable value
 * or none at all. Names are compared exactly, including case.
 */
#include "LayoutValue.h"

#include "Colors.h"

namespace {

const char* KindName(TLayoutValue::TKind kind) {
    switch (kind) {
        case TLayoutValue::TKind::Integer:
            return "a number";
        case TLayoutValue::TKind::String:
            return "a string";
        case TLayoutValue::TKind::Identifier:
            return "an identifier";
        case TLayoutValue::TKind::Set:
            return "a set";
    }
    // Reached only by a kind outside the enumerators; it keeps the function returning a string.
    return "a value";
}

void Expect(const TLayoutValue& value, TLayoutValue::TKind kind) {
    if (value.Kind != kind)
        throw ELayoutError(std::string("expected ") + KindName(kind) + ", found " +
                           KindName(value.Kind));
}

}  // namespace

int TLayoutValue::AsInt(int min, int max) const {
    Expect(*this, TKind::Integer);
    // Compared as long long before narrowing, so a number too large for int is reported and not
    // cut down. Both bounds are allowed values.
    if (Integer < min || Integer > max)
        throw ELayoutError("value " + std::to_string(Integer) + " is outside " +
                           std::to_string(min) + ".." + std::to_string(max));
    return static_cast<int>(Integer);
}

std::string TLayoutValue::AsString() const {
    Expect(*this, TKind::String);
    return Text;
}

// True and False are identifiers in a layout, so the quoted string 'True' and the number 1 are
// refused.
bool TLayoutValue::AsBool() const {
    Expect(*this, TKind::Identifier);
    if (Text == "True") return true;
    if (Text == "False") return false;
    throw ELayoutError("expected True or False, found " + Text);
}

TColor TLayoutValue::AsColor() const {
    // A colour may be a number from 0 to 0xFFFFFF or a name; the range check also turns away
    // negative numbers.
    if (Kind == TKind::Integer) return static_cast<TColor>(AsInt(0, 0xFFFFFF));
    Expect(*this, TKind::Identifier);
    if (auto colour = ColorFromIdent(Text)) return *colour;
    throw ELayoutError("unknown colour " + Text);
}

// The reference points into this value and lasts no longer than it does.
const std::string& TLayoutValue::AsIdentifier() const {
    Expect(*this, TKind::Identifier);
    return Text;
}

const std::vector<std::string>& TLayoutValue::AsSet() const {
    Expect(*this, TKind::Set);
    return Items;
}

TAlign TLayoutValue::AsAlign() const {
    const std::string& ident = AsIdentifier();
    if (ident == "alNone") return alNone;
    if (ident == "alTop") return alTop;
    if (ident == "alBottom") return alBottom;
    if (ident == "alLeft") return alLeft;
    if (ident == "alRight") return alRight;
    if (ident == "alClient") return alClient;
    throw ELayoutError("unknown alignment " + ident);
}

// An empty set is valid and gives no anchors; one unknown name refuses the whole set.
TAnchors TLayoutValue::AsAnchors() const {
    TAnchors anchors;
    for (const std::string& item : AsSet()) {
        if (item == "akLeft")
            anchors.insert(akLeft);
        else if (item == "akTop")
            anchors.insert(akTop);
        else if (item == "akRight")
            anchors.insert(akRight);
        else if (item == "akBottom")
            anchors.insert(akBottom);
        else
            throw ELayoutError("unknown anchor " + item);
    }
    return anchors;
}
