#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace glimmets {

// A fixed table between the cases of an enumeration and their stored texts.
template <typename Enum, std::size_t N>
using RawValueTable = std::array<std::pair<Enum, std::string_view>, N>;

template <typename Enum, std::size_t N>
std::string_view rawValueOf(const RawValueTable<Enum, N>& table, Enum value) {
    for (const auto& [candidate, raw] : table) {
        if (candidate == value) return raw;
    }
    return {};
}

// Exact, case-sensitive match.
template <typename Enum, std::size_t N>
std::optional<Enum> caseForRawValue(const RawValueTable<Enum, N>& table, std::string_view text) {
    for (const auto& [value, raw] : table) {
        if (raw == text) return value;
    }
    return std::nullopt;
}

}  // namespace glimmets
