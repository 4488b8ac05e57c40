/*
 * Reads and writes the two user switches for unlock presentation in a preferences suite and
 * combines them into presentation preferences. It also supplies the English text for each settings
 * key. The in-app switch reads as on when it was never stored, while the notification switch
 * relies on boolValue alone.
 */
#include "AchievementUnlockPresentationPreferenceStore.h"

#include "Foundation/PreferencesSuite.h"

#include <array>

namespace glimmets {

bool AchievementUnlockPresentationPreferenceStore::showInAppUnlocks() const {
    // The contains check is needed because an absent key must read as on, unlike the notification
    // switch.
    if (!defaults_.contains(showInAppUnlocksKey)) return true;
    return defaults_.boolValue(showInAppUnlocksKey);
}

void AchievementUnlockPresentationPreferenceStore::setShowInAppUnlocks(bool value) {
    defaults_.set(showInAppUnlocksKey, value);
}

bool AchievementUnlockPresentationPreferenceStore::systemNotificationsEnabled() const {
    // There is no contains check here, so the documented false-when-unset rests on boolValue of an
    // absent key.
    return defaults_.boolValue(systemNotificationsEnabledKey);
}

void AchievementUnlockPresentationPreferenceStore::setSystemNotificationsEnabled(bool value) {
    defaults_.set(systemNotificationsEnabledKey, value);
}

AchievementUnlockPresentationPreferences AchievementUnlockPresentationPreferenceStore::tuckitPresentationPreferences(
    bool osNotificationAuthorized) const {
    // Fields follow the struct's order. The last one is fixed to true, so whether a notification
    // is posted depends on the user switch and osNotificationAuthorized.
    return {showInAppUnlocks(), systemNotificationsEnabled(), osNotificationAuthorized, true};
}

AchievementUnlockPresentationPreferences AchievementUnlockPresentationPreferenceStore::desktopPresentationPreferences(
    bool showInAppUnlocks) {
    // Static, and it never reads the suite. Because both notification flags are false,
    // resolveChannel gives journalOnly whenever the app is not active.
    return {showInAppUnlocks, false, false, false};
}

namespace AchievementUnlockPresentationPreferenceCopy {

std::string string(const LocalizedContentID& key) {
    using Key = AchievementUnlockPresentationPreferenceStore::ContentKey;
    // Entries point at the static keys, and matching compares their values, not their addresses.
    const std::array<std::pair<const LocalizedContentID*, const char*>, 7> texts{{
        {&Key::sectionTitle, "Alerts"},
        {&Key::showInAppTitle, "Show in-app unlocks"},
        {&Key::showInAppFooter,
         "Brief banners when you unlock an achievement while using the app. Turning this off does not pause "
         "achievement tracking."},
        {&Key::systemNotificationsTitle, "Achievement notifications"},
        {&Key::systemNotificationsFooter,
         "Optional alerts when an achievement unlocks while Tuckit is in the background. Achievements still "
         "unlock without this."},
        {&Key::systemNotificationsDenied,
         "Notifications are off in iOS Settings. Achievements still unlock and show in the journal."},
        {&Key::systemNotificationsOpenSettings, "Open Settings"},
    }};
    // Linear search over the seven entries; the first equal key wins.
    for (const auto& [candidate, text] : texts) {
        if (*candidate == key) return text;
    }
    // An unknown key comes back unchanged, so a missing text shows as its key.
    return key.rawValue;
}

}  // namespace AchievementUnlockPresentationPreferenceCopy

}  // namespace glimmets
