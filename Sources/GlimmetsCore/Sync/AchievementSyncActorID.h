#pragma once

#include "Foundation/Uuid.h"

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// The opaque id of one device, keying its share of a synced counter. Only opaque strings can become
// one: 8 to 64 characters, each an ASCII letter, an ASCII digit or "-".
class AchievementSyncActorID {
public:
    // No value for a string that is not opaque.
    static std::optional<AchievementSyncActorID> fromRawValue(std::string_view rawValue);
    static bool isOpaque(std::string_view text);
    // The upper-case text of a UUID from `random`, which is always opaque.
    static AchievementSyncActorID make(const std::function<Uuid()>& random);

    static constexpr std::size_t maximumLength = 64;

    std::string_view rawValue() const { return {text_.data(), size_}; }

    friend bool operator==(const AchievementSyncActorID& a, const AchievementSyncActorID& b) {
        return a.rawValue() == b.rawValue();
    }
    friend std::strong_ordering operator<=>(const AchievementSyncActorID& a, const AchievementSyncActorID& b) {
        return a.rawValue() <=> b.rawValue();
    }

private:
    explicit AchievementSyncActorID(std::string_view opaque);

    // Held inline: snapshots carry thousands of these, and copying them must not allocate.
    std::array<char, maximumLength> text_{};
    std::uint8_t size_ = 0;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::AchievementSyncActorID> {
    std::size_t operator()(const glimmets::AchievementSyncActorID& id) const noexcept {
        return std::hash<std::string_view>{}(id.rawValue());
    }
};
