/*
 * After each frame pass, checks a Screen Walker's panel against the visible frame of the screen
 * under the panel's centre, reports whether it is at the floor, then resyncs the view. Other
 * behaviours, and panels whose centre lies on no screen, are skipped.
 */
#include "Characters/SurfaceCreatures/ScreenWalkerFloorCompanion.h"

#include "Characters/SurfaceCreatures/ScreenWalkerModel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <cmath>

namespace glimmets {

bool ScreenWalkerFloorCompanion::isAtFloor(double panelBottom, double visibleBottom) {
    // The reach applies in either direction. For example, with a visible bottom of 100, a panel
    // bottom of 110 counts as at the floor and one of 125 does not.
    return std::fabs(panelBottom - visibleBottom) <= floorReach;
}

void ScreenWalkerFloorCompanion::afterFramePass(GlimmetWindowController& host, DesktopPoint origin, DesktopSize size) {
    auto* walker = dynamic_cast<ScreenWalkerModel*>(&host.behavior());
    if (!walker) return;
    const auto screen = host.screenContaining({origin.x + size.width / 2, origin.y + size.height / 2});
    if (!screen) return;
    // origin.y is compared with the visible frame's minY, so the panel's origin serves as its
    // bottom edge in these desktop coordinates.
    walker->observeFloor(isAtFloor(origin.y, screen->visibleFrame.minY()));
    host.syncViewFromBehavior();
}

}  // namespace glimmets
