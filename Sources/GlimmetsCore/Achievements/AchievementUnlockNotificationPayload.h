#pragma once

#include "AchievementDefinition.h"
#include "AchievementIdentity.h"
#include "AchievementUnlockPresentationQueue.h"
#include "Foundation/PreferenceValue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// How much a system notification of an unlock reveals.
enum class AchievementUnlockNotificationDisclosure { fullAfterUnlock, genericOnly, suppressSystemNotification };
std::string_view toString(AchievementUnlockNotificationDisclosure disclosure);
std::optional<AchievementUnlockNotificationDisclosure> achievementUnlockNotificationDisclosureFromString(
    std::string_view raw);

// A visible achievement may be named in a notification; a secret or unknown one gets generic wording.
namespace AchievementUnlockNotificationDisclosurePolicy {
AchievementUnlockNotificationDisclosure disclosure(const std::optional<AchievementDefinition>& definition);
// The rule above for the first definition with the id.
AchievementUnlockNotificationDisclosure disclosure(const AchievementID& id,
                                                   const std::vector<AchievementDefinition>& definitions);
// Inside the app any known achievement may be named, secret or not.
bool allowsInAppTitleReveal(const std::optional<AchievementDefinition>& definition);
}  // namespace AchievementUnlockNotificationDisclosurePolicy

namespace AchievementUnlockNotificationCopy {
inline constexpr std::string_view genericTitle = "Secret achievement unlocked";
inline constexpr std::string_view genericBody = "Open Achievements to see what you earned.";
inline constexpr std::string_view fullBody = "Open Achievements to view details.";
inline constexpr std::string_view groupedBody = "Open Achievements to view them.";
// "<count> achievements unlocked", with no singular form.
std::string groupedTitle(std::int64_t count);
}  // namespace AchievementUnlockNotificationCopy

// A notification's user info: string keys, integer or string values (other number types may arrive
// from a notification service and are read as numbers).
using AchievementUnlockNotificationUserInfo = std::map<std::string, PreferenceValue>;

// One system notification of an unlock, or of a group of unlocks (no achievement id).
struct AchievementUnlockNotificationPayload {
    static constexpr std::int64_t currentRouteVersion = 1;
    static constexpr std::string_view userInfoAchievementIdKey = "achievementId";
    static constexpr std::string_view userInfoRouteVersionKey = "routeVersion";
    static constexpr std::string_view requestIdentifierPrefix = "tuckitglimmets.achievements.unlock.";
    static constexpr std::string_view groupedRequestIdentifier = "tuckitglimmets.achievements.unlock.group";

    std::optional<AchievementID> achievementID;
    AchievementUnlockNotificationDisclosure disclosure = AchievementUnlockNotificationDisclosure::genericOnly;
    std::string title;
    std::string body;
    std::int64_t routeVersion = currentRouteVersion;

    // The prefix and the id, or the grouped identifier.
    std::string requestIdentifier() const;
    // "routeVersion", and "achievementId" when there is an id.
    AchievementUnlockNotificationUserInfo userInfo() const;
    // "tuckitglimmets://achievements/<id>" for a safe id, else "tuckitglimmets://achievements".
    std::string deepLinkURLString() const;

    bool operator==(const AchievementUnlockNotificationPayload&) const = default;
};

namespace AchievementUnlockNotificationPayloadBuilder {

using TitleForVisibleID = std::function<std::string(const AchievementID&)>;

// The title function is asked for visible achievements only, so a secret title never reaches a
// notification. Always gives a payload.
std::optional<AchievementUnlockNotificationPayload> payload(const AchievementUnlockPresentationItem& item,
                                                            const std::vector<AchievementDefinition>& definitions,
                                                            const TitleForVisibleID& titleForVisibleID);
// One payload per item, in order.
std::vector<AchievementUnlockNotificationPayload> payloads(const std::vector<AchievementUnlockPresentationItem>& items,
                                                           const std::vector<AchievementDefinition>& definitions,
                                                           const TitleForVisibleID& titleForVisibleID);
// None without items; the title counts the larger of the count and the number of items.
std::optional<AchievementUnlockNotificationPayload> groupedPayload(
    std::int64_t count, const std::vector<AchievementUnlockPresentationItem>& items,
    const std::vector<AchievementDefinition>& definitions);

}  // namespace AchievementUnlockNotificationPayloadBuilder

}  // namespace glimmets
