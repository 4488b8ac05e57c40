#pragma once

#include <array>
#include <cstddef>

namespace glimmets {

// Every case of an enumeration whose `Count` cases count up from 0, in declaration order.
template <typename Enum, std::size_t Count>
constexpr std::array<Enum, Count> enumCases() {
    std::array<Enum, Count> cases{};
    for (std::size_t i = 0; i < Count; ++i) cases[i] = static_cast<Enum>(i);
    return cases;
}

}  // namespace glimmets
