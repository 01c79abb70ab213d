/*
 * Checks that TGridDrawState, a small set of TGridDrawKind values, behaves as a std::set of the
 * same kinds would. One test builds states from lists, one plays random inserts and erases on a
 * state and a std::set side by side, and one compares how the two print. Members() turns a state
 * into a vector through its iterators, so the order is compared as well as the content.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <type_traits>
#include <vector>

#include "Types.h"

namespace {

static_assert(std::is_trivially_copyable_v<TGridDrawState>);

std::vector<TGridDrawKind> Members(const TGridDrawState& state) {
    return {state.begin(), state.end()};
}

TEST(GridDrawState, IsBuiltFromAListOfKindsInAnyOrder) {
    struct TCase {
        TGridDrawState State;
        std::vector<TGridDrawKind> Members;
    };
    const TCase cases[] = {
        {{}, {}},
        {{gdFixed}, {gdFixed}},
        {{gdFixed, gdSelected}, {gdSelected, gdFixed}},
        {{gdFocused, gdSelected, gdFocused}, {gdSelected, gdFocused}},
        {{gdFixed, gdFocused, gdSelected}, {gdSelected, gdFocused, gdFixed}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Members(c.State), c.Members);
        EXPECT_EQ(c.State.size(), c.Members.size());
        EXPECT_EQ(c.State.empty(), c.Members.empty());
        // The members go in backwards here, so equality must not depend on the order of insertion.
        EXPECT_EQ(c.State, TGridDrawState(c.Members.rbegin(), c.Members.rend()));
    }
    EXPECT_NE((TGridDrawState{gdSelected}), (TGridDrawState{gdSelected, gdFocused}));
    EXPECT_NE(TGridDrawState{}, TGridDrawState{gdSelected});
}

// Whatever is inserted and erased, it holds what a std::set of the kinds would.
TEST(GridDrawState, FollowsAStdSetThroughInsertsAndErases) {
    const TGridDrawKind kinds[] = {gdSelected, gdFocused, gdFixed};
    // The fixed seed gives the same 300 steps on each run, so a step number in a failure can be
    // replayed.
    std::mt19937 random(7u);
    TGridDrawState state;
    std::set<TGridDrawKind> model;
    for (int step = 0; step < 300; ++step) {
        const TGridDrawKind kind = kinds[random() % 3];
        if (random() % 2 == 0) {
            state.insert(kind);
            model.insert(kind);
        } else {
            // erase() returns how many kinds it removed, 1 if the kind was there and 0 if not, and
            // both sets must agree on it.
            EXPECT_EQ(state.erase(kind), model.erase(kind)) << "step " << step;
        }
        ASSERT_EQ(Members(state), std::vector<TGridDrawKind>(model.begin(), model.end()))
            << "step " << step;
        ASSERT_EQ(state.size(), model.size());
        ASSERT_EQ(state.empty(), model.empty());
        for (const TGridDrawKind k : kinds) {
            ASSERT_EQ(state.count(k), model.count(k)) << "step " << step;
            ASSERT_EQ(state.contains(k), model.contains(k)) << "step " << step;
        }
        ASSERT_EQ(state, TGridDrawState(model.begin(), model.end()));
    }
}

// A failed EXPECT_EQ on states reads as it did when they were std::sets.
TEST(GridDrawState, PrintsItsMembersAsAStdSetDoes) {
    EXPECT_EQ(testing::PrintToString(TGridDrawState{gdFixed, gdSelected}),
              testing::PrintToString(std::set<TGridDrawKind>{gdSelected, gdFixed}));
    EXPECT_EQ(testing::PrintToString(TGridDrawState{}),
              testing::PrintToString(std::set<TGridDrawKind>{}));
}

}  // namespace
