#pragma once

#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <cmath>
#include <optional>

namespace glimmets {

// A behaviour model whose creature can peek over another application's window. The host shows the
// peek pose through it: a preview while the creature is dragged near an edge, the held pose once it
// is attached, and nothing after it lets go. A model that does not adopt it never peeks.
class WindowPeekAttaching {
public:
    virtual ~WindowPeekAttaching() = default;

    // The creature's horizontal facing, -1 or +1.
    virtual double facing() const = 0;
    // The pose shown now; absent while not peeking.
    virtual std::optional<WindowPeekPose> windowPeek() const = 0;
    // Shows the pose as a preview; a present, non-zero facing turns the creature to its sign.
    virtual void presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) = 0;
    // As a preview, and the creature is attached: its own motion stops (no velocity, back to idle),
    // so that only the host places it.
    virtual void stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) = 0;
    virtual void clearWindowPeek() = 0;

    // The facing after a present or stick with `requested`: its sign when present and not zero,
    // else the current one.
    static double adoptedFacing(double current, std::optional<double> requested) {
        if (!requested || *requested == 0 || std::isnan(*requested)) return current;
        return *requested < 0 ? -1.0 : 1.0;
    }
};

}  // namespace glimmets
