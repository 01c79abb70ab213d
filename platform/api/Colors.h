#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Types.h"

struct TColorIdent {
    TColor Color;
    const char* Ident;
};

// The colours a colour box offers, in its order: standard, extended, system.
const std::vector<TColorIdent>& StandardColorList();

std::optional<TColor> ColorFromIdent(std::string_view ident);
std::string ColorToIdent(TColor colour);  // "clBlack", or a hex literal for other values

// The colour as 0x00RRGGBB, system colours resolved through the application palette.
std::uint32_t ColorToRGB(TColor colour);
