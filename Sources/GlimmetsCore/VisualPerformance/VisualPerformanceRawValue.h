#pragma once

#include "Foundation/RawValueTable.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace glimmets {

// The stored names of the performance enumerations. Each enumeration specialises this with one
// table, in declaration order, whose texts equal the case names; the functions below read it.
template <class Enum>
struct VisualPerformanceRawValues;

template <class Enum>
concept VisualPerformanceEnumeration = requires { VisualPerformanceRawValues<Enum>::table; };

template <VisualPerformanceEnumeration Enum>
std::string_view toString(Enum value) {
    return rawValueOf(VisualPerformanceRawValues<Enum>::table, value);
}

// Exact, case-sensitive; no value for an unknown name.
template <VisualPerformanceEnumeration Enum>
std::optional<Enum> visualPerformanceCase(std::string_view rawValue) {
    return caseForRawValue(VisualPerformanceRawValues<Enum>::table, rawValue);
}

// Every case in declaration order.
template <VisualPerformanceEnumeration Enum>
constexpr auto visualPerformanceAllCases() {
    constexpr std::size_t count = VisualPerformanceRawValues<Enum>::table.names.size();
    std::array<Enum, count> cases{};
    for (std::size_t i = 0; i < count; ++i) cases[i] = static_cast<Enum>(i);
    return cases;
}

}  // namespace glimmets
