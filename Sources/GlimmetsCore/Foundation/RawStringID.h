#pragma once

#include "Foundation/RawValueHash.h"

#include <compare>
#include <string>
#include <string_view>
#include <utility>

namespace glimmets {

// The base of a name with a type of its own (`Self`): any string is one, made only explicitly, and two
// are equal when their strings are. Ordered and hashed (RawValueHash) by the string.
template <class Self>
struct RawStringID {
    std::string rawValue;

    RawStringID() = default;
    explicit RawStringID(std::string raw) : rawValue(std::move(raw)) {}
    explicit RawStringID(std::string_view raw) : rawValue(raw) {}
    explicit RawStringID(const char* raw) : rawValue(raw) {}

    bool operator==(const RawStringID&) const = default;
    auto operator<=>(const RawStringID&) const = default;
};

}  // namespace glimmets
