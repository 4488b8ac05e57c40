#pragma once

#include "DesktopGeometry.h"

namespace glimmets {

// The small decisions the creature host and the photo-mode controller take around a photo pause.
namespace GlimmetPhotoModeRules {

// A creature paused by photo mode is not stepped.
bool shouldAdvanceControllerSimulation(bool isPhotoPaused);
// A creature released while paused is not thrown.
DesktopPoint effectiveReleaseVelocity(bool isPhotoPaused, DesktopPoint velocity);
// Auto-repeated key-downs are ignored.
bool shouldHandlePhotoModeKeyDown(bool isARepeat);
// A click selects the creature and brings the photo controls forward only while photo mode is on.
bool shouldSelectAndActivatePhotoChromeOnGlimmetClick(bool photoModeEnabled);
// The application's own windows count as open when any of them is visible.
bool chromeWindowOpen(bool collectionOrSettingsVisible, bool photoModeHUDVisible, bool poseInspectGridVisible);

}  // namespace GlimmetPhotoModeRules

}  // namespace glimmets
