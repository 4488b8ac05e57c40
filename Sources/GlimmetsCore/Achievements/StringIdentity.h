#pragma once

#include "Foundation/RawValueHash.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace glimmets {

// A string with a type of its own, so that an achievement id never passes for an event type.
// Created from any string without validation (also as a braced string literal); compared, ordered and
// hashed by the string.
template <class Self>
struct StringIdentity {
    std::string rawValue;

    StringIdentity() = default;
    StringIdentity(std::string raw) : rawValue(std::move(raw)) {}

    bool isEmpty() const { return rawValue.empty(); }

    friend bool operator==(const Self& a, const Self& b) { return a.rawValue == b.rawValue; }
    friend std::strong_ordering operator<=>(const Self& a, const Self& b) { return a.rawValue <=> b.rawValue; }
};

using StringIdentityHash = RawValueHash;

}  // namespace glimmets
