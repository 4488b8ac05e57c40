/*
 * Answers the photo-pause questions for the creature host and photo-mode controller from plain
 * flags, so callers share one rule.
 */
#include "GlimmetPhotoModeRules.h"

namespace glimmets {

bool GlimmetPhotoModeRules::shouldAdvanceControllerSimulation(bool isPhotoPaused) { return !isPhotoPaused; }

DesktopPoint GlimmetPhotoModeRules::effectiveReleaseVelocity(bool isPhotoPaused, DesktopPoint velocity) {
    // A creature released while paused gets a default-constructed DesktopPoint, not its real drag
    // velocity.
    return isPhotoPaused ? DesktopPoint{} : velocity;
}

bool GlimmetPhotoModeRules::shouldHandlePhotoModeKeyDown(bool isARepeat) { return !isARepeat; }

bool GlimmetPhotoModeRules::shouldSelectAndActivatePhotoChromeOnGlimmetClick(bool photoModeEnabled) {
    return photoModeEnabled;
}

bool GlimmetPhotoModeRules::chromeWindowOpen(bool collectionOrSettingsVisible, bool photoModeHUDVisible,
                                             bool poseInspectGridVisible) {
    // True when any of the three window groups is visible.
    return collectionOrSettingsVisible || photoModeHUDVisible || poseInspectGridVisible;
}

}  // namespace glimmets
