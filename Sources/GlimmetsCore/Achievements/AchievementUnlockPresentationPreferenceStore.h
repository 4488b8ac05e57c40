#pragma once

#include "AchievementIdentity.h"
#include "AchievementUnlockPresentationCoordinator.h"

#include <string>
#include <string_view>

namespace glimmets {

class PreferencesSuite;

// The user's unlock presentation choices of the handheld companion's variant. The desktop presenter
// reads neither key: it always uses the desktop defaults.
class AchievementUnlockPresentationPreferenceStore {
public:
    static constexpr std::string_view showInAppUnlocksKey = "tuckitglimmets.achievements.showInAppUnlocks";
    static constexpr std::string_view systemNotificationsEnabledKey =
        "tuckitglimmets.achievements.systemNotificationsEnabled";

    // The localisation keys of the presentation settings.
    struct ContentKey {
        static const LocalizedContentID sectionTitle;
        static const LocalizedContentID showInAppTitle;
        static const LocalizedContentID showInAppFooter;
        static const LocalizedContentID systemNotificationsTitle;
        static const LocalizedContentID systemNotificationsFooter;
        static const LocalizedContentID systemNotificationsDenied;
        static const LocalizedContentID systemNotificationsOpenSettings;
    };

    explicit AchievementUnlockPresentationPreferenceStore(PreferencesSuite& defaults) : defaults_(defaults) {}

    bool showInAppUnlocks() const;  // true when never set
    void setShowInAppUnlocks(bool value);
    bool systemNotificationsEnabled() const;  // false when never set
    void setSystemNotificationsEnabled(bool value);

    AchievementUnlockPresentationPreferences tuckitPresentationPreferences(bool osNotificationAuthorized) const;
    static AchievementUnlockPresentationPreferences desktopPresentationPreferences(bool showInAppUnlocks);

private:
    PreferencesSuite& defaults_;
};

inline const LocalizedContentID AchievementUnlockPresentationPreferenceStore::ContentKey::sectionTitle{
    "achievement.settings.section.title"};
inline const LocalizedContentID AchievementUnlockPresentationPreferenceStore::ContentKey::showInAppTitle{
    "achievement.settings.showInAppUnlocks.title"};
inline const LocalizedContentID AchievementUnlockPresentationPreferenceStore::ContentKey::showInAppFooter{
    "achievement.settings.showInAppUnlocks.footer"};
inline const LocalizedContentID AchievementUnlockPresentationPreferenceStore::ContentKey::systemNotificationsTitle{
    "achievement.settings.systemNotifications.title"};
inline const LocalizedContentID AchievementUnlockPresentationPreferenceStore::ContentKey::systemNotificationsFooter{
    "achievement.settings.systemNotifications.footer"};
inline const LocalizedContentID AchievementUnlockPresentationPreferenceStore::ContentKey::systemNotificationsDenied{
    "achievement.settings.systemNotifications.denied"};
inline const LocalizedContentID
    AchievementUnlockPresentationPreferenceStore::ContentKey::systemNotificationsOpenSettings{
        "achievement.settings.systemNotifications.openSettings"};

// English texts of the presentation settings.
namespace AchievementUnlockPresentationPreferenceCopy {
// The text of one of the seven setting keys; any other key comes back as its raw value.
std::string string(const LocalizedContentID& key);
}  // namespace AchievementUnlockPresentationPreferenceCopy

}  // namespace glimmets
