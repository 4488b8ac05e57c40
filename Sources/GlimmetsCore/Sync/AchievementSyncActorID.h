#pragma once

#include "Foundation/Uuid.h"

#include <compare>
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
    static std::optional<AchievementSyncActorID> fromRawValue(std::string rawValue);
    static bool isOpaque(std::string_view text);
    // The upper-case text of a UUID from `random`, which is always opaque.
    static AchievementSyncActorID make(const std::function<Uuid()>& random);

    const std::string& rawValue() const { return rawValue_; }

    friend bool operator==(const AchievementSyncActorID&, const AchievementSyncActorID&) = default;
    friend std::strong_ordering operator<=>(const AchievementSyncActorID& a, const AchievementSyncActorID& b) {
        return a.rawValue_ <=> b.rawValue_;
    }

private:
    explicit AchievementSyncActorID(std::string rawValue) : rawValue_(std::move(rawValue)) {}

    std::string rawValue_;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::AchievementSyncActorID> {
    std::size_t operator()(const glimmets::AchievementSyncActorID& id) const noexcept {
        return std::hash<std::string>{}(id.rawValue());
    }
};
