#pragma once

#include <cstdint>
#include <initializer_list>

// A set of an enum's values 0 .. Last as one bit each: copied and compared as an integer, where a
// std::set allocates a node for each value.
template <class E, E Last>
class TEnumSet {
    static_assert(static_cast<int>(Last) >= 0 && static_cast<int>(Last) < 32);
    using TBits = std::uint32_t;

public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values) {
        for (const E value : values)
            insert(value);
    }

    constexpr void insert(E value) { bits_ |= Bit(value); }
    constexpr bool contains(E value) const { return (bits_ & Bit(value)) != 0; }

    friend constexpr bool operator==(const TEnumSet&, const TEnumSet&) = default;

private:
    static constexpr TBits Bit(E value) { return TBits{1} << static_cast<unsigned>(value); }

    TBits bits_ = 0;
};
