#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>

namespace glimmets {

// The vehicle of an edge-exit joyride crossing the screen in a panel of its own: where it enters, how
// far it moves per timer fire and when it has gone. The kart pokes its nose in at once (a lead on
// screen) and drives on the floor line; the plane starts just outside and flies under the top. Pure.
struct EdgeExitFlybyCrossing {
    struct Parameters {
        DesktopSize designSize;
        // Points per second at a pixel scale below 1.5.
        double speed = 0;
        // Whether the vehicle enters with max(0.28 × width, minimumLead) points already on screen.
        bool leadsIn = false;
        // Set: the panel's top stays this far below the playfield's top; none: it stands on the floor y.
        std::optional<double> gapBelowTop;
        // How far past the far side the panel goes before the crossing ends.
        double finishMargin = 24;
        // The least part of a leading vehicle on screen as it enters.
        double minimumLead = 24;
    };

    // Size and speed grow by 35/26 at a pixel scale of 1.5 or more.
    static constexpr double largeFactor = 1.3461538461538463;
    static constexpr double firesPerSecond = 60;

    static DesktopSize onscreenSize(const Parameters& parameters, double pixelScale);
    static double onscreenSpeed(const Parameters& parameters, double pixelScale);
    static double lead(const Parameters& parameters, double onscreenWidth);
    // The crossing from the side (left when fromLeft) over the playfield; floorY is read only without a
    // gap below the top.
    static EdgeExitFlybyCrossing begin(const Parameters& parameters, bool fromLeft, const DesktopRect& playfield,
                                       double floorY, double pixelScale);

    // One timer fire: a fixed step of speed / 60 whatever time has passed. True when the panel is now
    // past the far side by more than the margin.
    bool advance();
    bool isFinished() const;
    // Seconds from entry until the crossing ends at 60 fires a second.
    double duration() const;
    DesktopRect frame() const { return {origin.x, origin.y, size.width, size.height}; }

    DesktopPoint origin;
    DesktopSize size;
    double speed = 0;
    // +1 moving right, -1 moving left.
    double facing = 1;
    DesktopRect playfield;
    double finishMargin = 24;
};

}  // namespace glimmets
