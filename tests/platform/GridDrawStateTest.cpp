#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <type_traits>
#include <vector>

#include "Types.h"

// A failed comparison names the kinds a state holds.
void PrintTo(const TGridDrawState& state, std::ostream* out) {
    const char* names[] = {"gdSelected", "gdFocused", "gdFixed"};
    *out << "{";
    for (const TGridDrawKind kind : {gdSelected, gdFocused, gdFixed})
        if (state.contains(kind)) *out << " " << names[kind];
    *out << " }";
}

namespace {

static_assert(std::is_trivially_copyable_v<TGridDrawState>);

// Built from a list in any order, a kind named twice held once: it holds the kinds listed and
// no other, and equals every state built from the same kinds.
TEST(GridDrawState, HoldsTheKindsItIsBuiltFromOrGiven) {
    struct TCase {
        TGridDrawState State;
        std::vector<TGridDrawKind> Kinds;
    };
    const TCase cases[] = {
        {{}, {}},
        {{gdFixed}, {gdFixed}},
        {{gdFixed, gdSelected}, {gdSelected, gdFixed}},
        {{gdFocused, gdSelected, gdFocused}, {gdSelected, gdFocused}},
        {{gdFixed, gdFocused, gdSelected}, {gdSelected, gdFocused, gdFixed}},
    };
    for (const TCase& c : cases) {
        TGridDrawState inserted;
        for (auto kind = c.Kinds.rbegin(); kind != c.Kinds.rend(); ++kind)
            inserted.insert(*kind);
        EXPECT_EQ(c.State, inserted);
        for (const TGridDrawKind kind : {gdSelected, gdFocused, gdFixed}) {
            const bool listed = std::find(c.Kinds.begin(), c.Kinds.end(), kind) != c.Kinds.end();
            EXPECT_EQ(c.State.contains(kind), listed) << testing::PrintToString(c.State);
        }
    }
    EXPECT_NE((TGridDrawState{gdSelected}), (TGridDrawState{gdSelected, gdFocused}));
    EXPECT_NE(TGridDrawState{}, TGridDrawState{gdSelected});
}

}  // namespace
