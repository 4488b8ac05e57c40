#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace glimmets {

// A set of up to eight named members kept as bits; `Set` is the set type itself, which names its members
// as static constants and inherits the constructors (`using KeyboardBitSet::KeyboardBitSet;`).
template <class Set>
struct KeyboardBitSet {
    std::uint8_t rawValue = 0;

    constexpr KeyboardBitSet() = default;
    constexpr explicit KeyboardBitSet(std::uint8_t raw) : rawValue(raw) {}
    constexpr KeyboardBitSet(std::initializer_list<Set> members) {
        for (const auto& member : members) rawValue |= member.rawValue;
    }

    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr bool contains(Set member) const { return (rawValue & member.rawValue) == member.rawValue; }

    constexpr Set unionWith(Set other) const { return Set(static_cast<std::uint8_t>(rawValue | other.rawValue)); }
    constexpr Set intersection(Set other) const { return Set(static_cast<std::uint8_t>(rawValue & other.rawValue)); }
    constexpr Set symmetricDifference(Set other) const {
        return Set(static_cast<std::uint8_t>(rawValue ^ other.rawValue));
    }
    constexpr Set subtracting(Set other) const { return Set(static_cast<std::uint8_t>(rawValue & ~other.rawValue)); }
    constexpr bool isSubset(Set other) const { return (rawValue & ~other.rawValue) == 0; }
    constexpr bool isSuperset(Set other) const { return (other.rawValue & ~rawValue) == 0; }
    constexpr bool isDisjoint(Set other) const { return (rawValue & other.rawValue) == 0; }

    constexpr void formUnion(Set other) { rawValue |= other.rawValue; }
    constexpr void formIntersection(Set other) { rawValue &= other.rawValue; }
    constexpr void formSymmetricDifference(Set other) { rawValue ^= other.rawValue; }
    constexpr void subtract(Set other) { rawValue = static_cast<std::uint8_t>(rawValue & ~other.rawValue); }
    // True when the member was not there before.
    constexpr bool insert(Set member) {
        const bool wasNew = !contains(member);
        formUnion(member);
        return wasNew;
    }
    // The part of `member` that was there, if any.
    constexpr std::optional<Set> remove(Set member) {
        const Set removed = intersection(member);
        subtract(member);
        if (removed.isEmpty()) return std::nullopt;
        return removed;
    }
    // Inserts `member`; gives back the part of it that was already there, if any.
    constexpr std::optional<Set> update(Set member) {
        const Set previous = intersection(member);
        formUnion(member);
        if (previous.isEmpty()) return std::nullopt;
        return previous;
    }

    friend constexpr Set operator|(Set a, Set b) { return a.unionWith(b); }
    friend constexpr Set operator&(Set a, Set b) { return a.intersection(b); }
    friend constexpr Set operator^(Set a, Set b) { return a.symmetricDifference(b); }
    friend constexpr Set operator-(Set a, Set b) { return a.subtracting(b); }

    bool operator==(const KeyboardBitSet&) const = default;
};

}  // namespace glimmets
