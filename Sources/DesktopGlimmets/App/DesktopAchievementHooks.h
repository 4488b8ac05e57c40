#pragma once

#include "GlimmetShellHooks.h"

namespace glimmets {

class DesktopAchievementUnlockBannerController;

// The launch and stop steps of the achievement feature: the sync host is installed at launch and asked
// for a pass on activation changes and at quit; the unlock banner starts at launch and routes its clicks
// through the shell; at termination it stops taking unlocks and leaves the screen.
class DesktopAchievementHooks final : public GlimmetAchievementHooks {
public:
    explicit DesktopAchievementHooks(DesktopAchievementUnlockBannerController& banner) : banner_(banner) {}

    void installSyncHost() override;
    void syncForLifecycle() override;
    void startUnlockBanner(TapRoute onTapRoute) override;
    void silenceUnlockBanner() override;

private:
    DesktopAchievementUnlockBannerController& banner_;
};

}  // namespace glimmets
