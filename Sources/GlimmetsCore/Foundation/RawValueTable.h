#pragma once

#include <array>
#include <cstddef>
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

// The stored texts of an enumeration whose cases count up from 0 in declaration order, listed in that
// order: each case's text is written once, beside its neighbours.
template <typename Enum, std::size_t N>
struct RawValueNames {
    // One text for every case, no more and no fewer.
    template <typename... Texts>
        requires(sizeof...(Texts) == N)
    constexpr RawValueNames(Texts... texts) : names{std::string_view(texts)...} {}

    std::array<std::string_view, N> names;
};

template <typename Enum, std::size_t N>
std::string_view rawValueOf(const RawValueNames<Enum, N>& table, Enum value) {
    const auto index = static_cast<std::size_t>(value);
    return index < N ? table.names[index] : std::string_view{};
}

// Exact, case-sensitive match.
template <typename Enum, std::size_t N>
std::optional<Enum> caseForRawValue(const RawValueNames<Enum, N>& table, std::string_view text) {
    for (std::size_t index = 0; index < N; ++index) {
        if (table.names[index] == text) return static_cast<Enum>(index);
    }
    return std::nullopt;
}

}  // namespace glimmets
