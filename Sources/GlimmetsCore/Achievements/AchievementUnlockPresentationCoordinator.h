#pragma once

#include "AchievementUnlockPresentationQueue.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace glimmets {

enum class AchievementUnlockPresentationChannel { inApp, localNotification, journalOnly };
std::string_view toString(AchievementUnlockPresentationChannel channel);
std::optional<AchievementUnlockPresentationChannel> achievementUnlockPresentationChannelFromString(
    std::string_view raw);

enum class AchievementAppActivityState { active, inactive, background };
std::string_view toString(AchievementAppActivityState state);
std::optional<AchievementAppActivityState> achievementAppActivityStateFromString(std::string_view raw);

struct AchievementUnlockPresentationPreferences {
    bool showInAppUnlocks = true;             // the user wants in-app banners
    bool systemNotificationsEnabled = false;  // the user wants system notifications
    bool osNotificationAuthorized = false;    // the system allows this app's notifications
    bool allowsLocalNotifications = false;    // this variant can post local notifications at all

    static const AchievementUnlockPresentationPreferences tuckitDefaults;
    static const AchievementUnlockPresentationPreferences desktopDefaults;

    bool operator==(const AchievementUnlockPresentationPreferences&) const = default;
};
inline constexpr AchievementUnlockPresentationPreferences AchievementUnlockPresentationPreferences::tuckitDefaults{
    true, false, false, true};
inline constexpr AchievementUnlockPresentationPreferences AchievementUnlockPresentationPreferences::desktopDefaults{
    true, false, false, false};

// What the presenter must do.
struct AchievementUnlockPresentationAction {
    enum class Kind {
        markUnread,                        // achievementIDs
        presentInApp,                      // items, one banner each
        presentInAppGrouped,               // count and items, one banner
        scheduleLocalNotification,         // items, one notification each
        scheduleLocalNotificationGrouped,  // count and items, one notification
    };

    Kind kind = Kind::markUnread;
    std::vector<AchievementID> achievementIDs;
    std::int64_t count = 0;
    std::vector<AchievementUnlockPresentationItem> items;

    static AchievementUnlockPresentationAction markUnread(std::vector<AchievementID> ids) {
        return {Kind::markUnread, std::move(ids), 0, {}};
    }
    static AchievementUnlockPresentationAction withItems(Kind kind, std::vector<AchievementUnlockPresentationItem> items) {
        return {kind, {}, 0, std::move(items)};
    }
    static AchievementUnlockPresentationAction grouped(Kind kind, std::vector<AchievementUnlockPresentationItem> items) {
        const auto count = static_cast<std::int64_t>(items.size());
        return {kind, {}, count, std::move(items)};
    }

    bool operator==(const AchievementUnlockPresentationAction&) const = default;
};

struct AchievementUnlockPresentationDecision {
    AchievementUnlockPresentationChannel channel = AchievementUnlockPresentationChannel::journalOnly;
    std::vector<AchievementUnlockPresentationAction> actions;
    std::vector<AchievementUnlockPresentationItem> enqueued;  // appended to the queue, in order
    std::vector<AchievementID> collapsedDuplicates;           // one per unlock already known
    std::vector<AchievementID> droppedForBound;               // one per unlock that did not fit

    bool operator==(const AchievementUnlockPresentationDecision&) const = default;
};

// Decides how a batch of new unlocks is told: collapses what is already known, bounds the queue,
// picks the channel and lists the actions. Only the queue's pending list grows.
namespace AchievementUnlockPresentationCoordinator {

AchievementUnlockPresentationDecision handle(const std::vector<AchievementUnlock>& newlyUnlocked,
                                             AchievementAppActivityState activity,
                                             const AchievementUnlockPresentationPreferences& preferences,
                                             AchievementUnlockPresentationQueue& queue);

AchievementUnlockPresentationChannel resolveChannel(AchievementAppActivityState activity,
                                                    const AchievementUnlockPresentationPreferences& preferences);

}  // namespace AchievementUnlockPresentationCoordinator

}  // namespace glimmets
