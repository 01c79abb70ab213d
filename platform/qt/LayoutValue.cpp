/*
 * Turns a parsed value into the type a component's property wants, or throws ELayoutError saying
 * what was expected. Each As... method checks the value's kind first, then its content. The errors
 * hold no source or line; the builder catches them and adds both.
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
    // Reached only by a kind outside the enumeration; the switch has no default.
    return "a value";
}

void Expect(const TLayoutValue& value, TLayoutValue::TKind kind) {
    if (value.Kind != kind)
        throw ELayoutError(std::string("expected ") + KindName(kind) + ", found " +
                           KindName(value.Kind));
}

}  // namespace

// Both bounds are allowed. The value is known to lie between two ints by the time it is cast, so
// nothing is cut off.
int TLayoutValue::AsInt(int min, int max) const {
    Expect(*this, TKind::Integer);
    if (Integer < min || Integer > max)
        throw ELayoutError("value " + std::to_string(Integer) + " is outside " +
                           std::to_string(min) + ".." + std::to_string(max));
    return static_cast<int>(Integer);
}

std::string TLayoutValue::AsString() const {
    Expect(*this, TKind::String);
    return Text;
}

bool TLayoutValue::AsBool() const {
    // Quoted 'True' is a string, not an identifier, and fails here; the words below are matched
    // with their case.
    Expect(*this, TKind::Identifier);
    if (Text == "True") return true;
    if (Text == "False") return false;
    throw ELayoutError("expected True or False, found " + Text);
}

TColor TLayoutValue::AsColor() const {
    // A number from 0 to 0xFFFFFF is taken as the colour itself; otherwise it must be a known
    // colour name.
    if (Kind == TKind::Integer) return static_cast<TColor>(AsInt(0, 0xFFFFFF));
    Expect(*this, TKind::Identifier);
    if (auto colour = ColorFromIdent(Text)) return *colour;
    throw ELayoutError("unknown colour " + Text);
}

const std::string& TLayoutValue::AsIdentifier() const {
    Expect(*this, TKind::Identifier);
    // A reference into this value, valid only as long as the value is; AsSet does the same.
    return Text;
}

const std::vector<std::string>& TLayoutValue::AsSet() const {
    Expect(*this, TKind::Set);
    return Items;
}

namespace {

constexpr std::pair<const char*, TAlign> kAlignNames[] = {
    {"alNone", alNone}, {"alTop", alTop},     {"alBottom", alBottom},
    {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient},
};

constexpr std::pair<const char*, TAnchorKind> kAnchorNames[] = {
    {"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};

}  // namespace

TAlign TLayoutValue::AsAlign() const {
    return AsEnum(kAlignNames, "alignment");
}

TAnchors TLayoutValue::AsAnchors() const {
    return AsEnumSet(kAnchorNames, "anchor");
}
