/*
 * Forwards the achievement hooks to the sync host and to the banner controller held by reference.
 */
#include "DesktopAchievementHooks.h"

#include "AchievementDesktopSyncHost.h"
#include "Features/Achievements/DesktopAchievementUnlockBannerController.h"

namespace glimmets {

void DesktopAchievementHooks::installSyncHost() { AchievementDesktopSyncHost::install(); }

void DesktopAchievementHooks::syncForLifecycle() { AchievementDesktopSyncHost::syncForLifecycle(); }

void DesktopAchievementHooks::startUnlockBanner(TapRoute onTapRoute) {
    banner_.start();
    if (!onTapRoute) {
        banner_.onTapRoute = nullptr;
        return;
    }
    // The banner's optional achievement id reaches the shell's route as its raw string value, or
    // as nullopt when the click carried no id.
    banner_.onTapRoute = [route = std::move(onTapRoute)](const std::optional<AchievementID>& id) {
        route(id ? std::optional<std::string>(id->rawValue) : std::nullopt);
    };
}

void DesktopAchievementHooks::silenceUnlockBanner() { banner_.stop(); }

}  // namespace glimmets
