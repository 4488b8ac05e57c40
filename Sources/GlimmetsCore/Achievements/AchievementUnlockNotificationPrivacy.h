#pragma once

#include "AchievementUnlockNotificationPayload.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Checks that an unlock notification gives nothing away on a locked screen, and its one log line.
namespace AchievementUnlockNotificationPrivacy {

// The payload's wording matches its disclosure (and, for a full one, a visible definition).
bool isLockScreenCopySpoilerSafe(const AchievementUnlockNotificationPayload& payload,
                                 const std::optional<AchievementDefinition>& definition);
// For a secret definition: the notification text names its title key, description key or id, or
// their last words, in any letter case.
bool lockScreenLeaksSecretCatalogCopy(const AchievementUnlockNotificationPayload& payload,
                                      const AchievementDefinition& definition);
// A non-empty title or body occurs in the message (case-sensitive).
bool messageContainsNotificationCopy(std::string_view message, std::string_view title, std::string_view body);
// "achievementUnlockNotification id=… [achievementId=…] [disclosure=…]": never a title or a body.
std::string logSafeDescription(std::string_view requestIdentifier, const std::optional<AchievementID>& achievementID,
                               std::optional<AchievementUnlockNotificationDisclosure> disclosure);

}  // namespace AchievementUnlockNotificationPrivacy

}  // namespace glimmets
