#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

// A set of an enum's values 0 .. Last as one bit each: copied and compared as an integer, where a
// std::set allocates a node for each value. It reads as a std::set of them does, and iterates in
// the same order, the smallest value first.
template <class E, E Last>
class TEnumSet {
    static_assert(static_cast<int>(Last) >= 0 && static_cast<int>(Last) < 32);
    using TBits = std::uint32_t;

public:
    using value_type = E;
    using key_type = E;
    using size_type = std::size_t;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = E;
        using difference_type = std::ptrdiff_t;
        using pointer = const E*;
        using reference = E;

        constexpr const_iterator() = default;
        constexpr E operator*() const { return static_cast<E>(std::countr_zero(rest_)); }
        constexpr const_iterator& operator++() {
            rest_ &= rest_ - 1;  // drops the lowest bit
            return *this;
        }
        constexpr const_iterator operator++(int) {
            const const_iterator was = *this;
            ++*this;
            return was;
        }
        friend constexpr bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        friend class TEnumSet;
        constexpr explicit const_iterator(TBits rest) : rest_(rest) {}
        TBits rest_ = 0;  // the values not visited yet
    };
    using iterator = const_iterator;

    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values) {
        for (const E value : values)
            insert(value);
    }
    template <class TIterator>
    constexpr TEnumSet(TIterator first, TIterator last) {
        for (; first != last; ++first)
            insert(*first);
    }

    constexpr void insert(E value) { bits_ |= Bit(value); }
    constexpr size_type erase(E value) {
        const size_type had = count(value);
        bits_ &= ~Bit(value);
        return had;
    }
    constexpr void clear() { bits_ = 0; }
    constexpr size_type count(E value) const { return (bits_ & Bit(value)) != 0 ? 1 : 0; }
    constexpr bool contains(E value) const { return (bits_ & Bit(value)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr size_type size() const { return static_cast<size_type>(std::popcount(bits_)); }
    constexpr const_iterator begin() const { return const_iterator(bits_); }
    constexpr const_iterator end() const { return const_iterator(0); }

    friend constexpr bool operator==(const TEnumSet&, const TEnumSet&) = default;

private:
    static constexpr TBits Bit(E value) { return TBits{1} << static_cast<unsigned>(value); }

    TBits bits_ = 0;
};
