#pragma once

#include "AchievementUnlockNotificationPayload.h"
#include "Foundation/GlimmetsDeepLinkParser.h"

#include <optional>
#include <string_view>

namespace glimmets {

// Turns the user's response to an unlock notification into a deep-link command. A missing, unsafe or
// unknown achievement id, or a route version other than 1, opens the achievement list.
namespace AchievementUnlockNotificationResponseRouter {

// The identifier begins with "tuckitglimmets.achievements.unlock." (the grouped one included).
bool isAchievementUnlockRequest(std::string_view requestIdentifier);
// None for a request that is not an unlock notification's.
std::optional<GlimmetsDeepLinkCommand> command(const AchievementUnlockNotificationUserInfo& userInfo,
                                               std::string_view requestIdentifier);
// One achievement when the user info names a catalogue achievement with a safe id under route
// version 1; the achievement list otherwise.
GlimmetsDeepLinkCommand command(const AchievementUnlockNotificationUserInfo& userInfo);
GlimmetsDeepLinkCommand command(const AchievementUnlockNotificationPayload& payload);

}  // namespace AchievementUnlockNotificationResponseRouter

}  // namespace glimmets
