#pragma once

// Inside the component layer only: the layout text read into objects, before anything is
// built from it.

#include <string>
#include <string_view>
#include <vector>

#include "LayoutValue.h"

struct TProperty {
    std::string Name;
    TLayoutValue Value;
    int Line = 0;
};

struct TObjectText {
    std::string Name;
    std::string Kind;
    int Line = 0;
    std::vector<TProperty> Properties;
    std::vector<TObjectText> Children;
};

// The root object of the text, with everything inside it; a mistake in the text throws
// ELayoutError naming the source and line. Names and kinds are only read here: whether the
// form has them is the builder's to say.
TObjectText ParseLayout(std::string_view text, const std::string& source);
