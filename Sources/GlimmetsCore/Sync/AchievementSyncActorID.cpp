#include "AchievementSyncActorID.h"

#include <algorithm>

namespace glimmets {

namespace {
bool isActorCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}
}  // namespace

AchievementSyncActorID::AchievementSyncActorID(std::string_view opaque)
    : size_(static_cast<std::uint8_t>(opaque.size())) {
    std::copy(opaque.begin(), opaque.end(), text_.begin());
}

bool AchievementSyncActorID::isOpaque(std::string_view text) {
    // Every allowed character is one ASCII byte, so bytes count characters; any byte of a non-ASCII
    // character or of a multi-scalar cluster (CR LF) fails on its own.
    if (text.size() < 8 || text.size() > maximumLength) return false;
    for (const char c : text) {
        if (!isActorCharacter(c)) return false;
    }
    return true;
}

std::optional<AchievementSyncActorID> AchievementSyncActorID::fromRawValue(std::string_view rawValue) {
    if (!isOpaque(rawValue)) return std::nullopt;
    return AchievementSyncActorID(rawValue);
}

AchievementSyncActorID AchievementSyncActorID::make(const std::function<Uuid()>& random) {
    return AchievementSyncActorID(random().uuidString());
}

}  // namespace glimmets
