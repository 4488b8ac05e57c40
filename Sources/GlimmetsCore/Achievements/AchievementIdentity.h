#pragma once

#include <array>
#include <chrono>
#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glimmets {

// Unlock and occurrence times, in microseconds so that every date a document can hold (years 0000 to
// 9999) fits. Documents store them in whole seconds.
using AchievementDate = std::chrono::sys_time<std::chrono::microseconds>;

// A string with a type of its own, so that an achievement id never passes for an event type.
// Created from any string without validation; compared, ordered and hashed by the string.
template <class Self>
struct StringIdentity {
    std::string rawValue;

    StringIdentity() = default;
    explicit StringIdentity(std::string raw) : rawValue(std::move(raw)) {}

    bool isEmpty() const { return rawValue.empty(); }

    friend bool operator==(const Self& a, const Self& b) { return a.rawValue == b.rawValue; }
    friend std::strong_ordering operator<=>(const Self& a, const Self& b) { return a.rawValue <=> b.rawValue; }
};

struct StringIdentityHash {
    template <class T>
    std::size_t operator()(const T& value) const noexcept {
        return std::hash<std::string>{}(value.rawValue);
    }
};

// The stable identifier of one achievement ("paratrooper.firstLanding").
struct AchievementID : StringIdentity<AchievementID> {
    using StringIdentity::StringIdentity;
};

// The grouping of an achievement.
struct AchievementCategory : StringIdentity<AchievementCategory> {
    using StringIdentity::StringIdentity;
    static const AchievementCategory core;
    static const AchievementCategory interaction;
};
inline const AchievementCategory AchievementCategory::core{"core"};
inline const AchievementCategory AchievementCategory::interaction{"interaction"};

// The type of a semantic game-play event ("paratrooper.landed").
struct AchievementEventType : StringIdentity<AchievementEventType> {
    using StringIdentity::StringIdentity;
};

// A key of localised content ("achievement.slime.firstSplat.title").
struct LocalizedContentID : StringIdentity<LocalizedContentID> {
    using StringIdentity::StringIdentity;
};

// The identity of one event occurrence; the reducer counts each occurrence at most once.
struct AchievementEventID : StringIdentity<AchievementEventID> {
    using StringIdentity::StringIdentity;
};

// What a creature did in an interaction.
struct AchievementInteractionRole : StringIdentity<AchievementInteractionRole> {
    using StringIdentity::StringIdentity;
    static const AchievementInteractionRole participant;
    static const AchievementInteractionRole launcher;
    static const AchievementInteractionRole payload;
};
inline const AchievementInteractionRole AchievementInteractionRole::participant{"participant"};
inline const AchievementInteractionRole AchievementInteractionRole::launcher{"launcher"};
inline const AchievementInteractionRole AchievementInteractionRole::payload{"payload"};

// Enumerations stored by their raw strings share one lookup table form.
template <class E, std::size_t N>
using RawValueTable = std::array<std::pair<E, std::string_view>, N>;

template <class E, std::size_t N>
constexpr std::string_view rawValueIn(const RawValueTable<E, N>& table, E value) {
    for (const auto& [entry, raw] : table) {
        if (entry == value) return raw;
    }
    return {};
}

// Exact, case-sensitive match; anything else gives no value.
template <class E, std::size_t N>
constexpr std::optional<E> caseIn(const RawValueTable<E, N>& table, std::string_view raw) {
    for (const auto& [entry, text] : table) {
        if (text == raw) return entry;
    }
    return std::nullopt;
}

}  // namespace glimmets

template <>
struct std::hash<glimmets::AchievementID> : glimmets::StringIdentityHash {};
template <>
struct std::hash<glimmets::AchievementCategory> : glimmets::StringIdentityHash {};
template <>
struct std::hash<glimmets::AchievementEventType> : glimmets::StringIdentityHash {};
template <>
struct std::hash<glimmets::LocalizedContentID> : glimmets::StringIdentityHash {};
template <>
struct std::hash<glimmets::AchievementEventID> : glimmets::StringIdentityHash {};
template <>
struct std::hash<glimmets::AchievementInteractionRole> : glimmets::StringIdentityHash {};
