#pragma once

#include "Runtime/Windowing/GlimmetHostCompanion.h"

namespace glimmets {

// Tells a Screen Walker after every frame pass that moved its panel whether it is at the floor of the
// screen under its centre (its bottom edge within 24 points of the visible frame's bottom), then shows
// the model again.
class ScreenWalkerFloorCompanion final : public GlimmetHostCompanion {
public:
    static constexpr double floorReach = 24;

    static bool isAtFloor(double panelBottom, double visibleBottom);

    void afterFramePass(GlimmetWindowController& host, DesktopPoint origin, DesktopSize size) override;
};

}  // namespace glimmets
