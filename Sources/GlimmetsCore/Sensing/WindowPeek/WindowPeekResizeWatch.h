#pragma once

#include "Sensing/WindowEdgeKind.h"

namespace glimmets {

// Counts samples in a row in which a hold is out of tolerance: the clamp of the placement would move
// it by more than `tolerance` points.
struct WindowPeekSideRelease {
    static constexpr double tolerance = 4;

    int consecutive = 0;

    // True on the second sample in a row out of tolerance; a sample within it starts the count again.
    bool shouldLetGo(WindowEdgeKind edge, double along, double windowWidth, double windowHeight, double bodyWidth,
                     double bodyHeight);

    bool operator==(const WindowPeekSideRelease&) const = default;
};

namespace WindowPeekOverview {

// A window that grows or shrinks by about one factor in both directions (the desktop showing all
// windows scaled) has not been resized: both sizes change by more than 4 points and their ratios to
// the stable size differ by at most 0.08.
bool suppressesRelease(double stableWidth, double stableHeight, double width, double height);

}  // namespace WindowPeekOverview

// Watches the held window's size: the creature lets go when a resize leaves it hanging off the edge.
struct WindowPeekResizeWatch {
    WindowPeekSideRelease release;
    double stableWidth = 0;   // the held window's size when last seen within tolerance
    double stableHeight = 0;

    WindowPeekResizeWatch() = default;
    WindowPeekResizeWatch(double width, double height) : stableWidth(width), stableHeight(height) {}

    // A sample without the window restarts the count.
    void noteMiss() { release.consecutive = 0; }
    bool shouldLetGo(WindowEdgeKind edge, double along, double windowWidth, double windowHeight, double bodyWidth,
                     double bodyHeight);

    bool operator==(const WindowPeekResizeWatch&) const = default;
};

}  // namespace glimmets
