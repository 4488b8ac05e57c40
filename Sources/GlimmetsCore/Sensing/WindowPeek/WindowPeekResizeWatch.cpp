/*
 * Decides when a held creature lets go after its window changes size. Each sample measures how far
 * the placement clamp would slide the hold, and two out-of-tolerance samples in a row release it.
 * The resize watch also ignores uniform scaling against the last stable size.
 */
#include "Sensing/WindowPeek/WindowPeekResizeWatch.h"

#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <cmath>

namespace glimmets {

namespace {

constexpr double overviewMinimumChange = 4;
constexpr double overviewRatioTolerance = 0.08;

bool outOfTolerance(WindowEdgeKind edge, double along, double windowWidth, double windowHeight, double bodyWidth,
                    double bodyHeight) {
    return WindowPeekPlacement::sideSlide(along, edge, windowWidth, windowHeight, bodyWidth, bodyHeight) >
           WindowPeekSideRelease::tolerance;
}

}  // namespace

bool WindowPeekSideRelease::shouldLetGo(WindowEdgeKind edge, double along, double windowWidth, double windowHeight,
                                        double bodyWidth, double bodyHeight) {
    if (outOfTolerance(edge, along, windowWidth, windowHeight, bodyWidth, bodyHeight)) {
        ++consecutive;
        // The count goes 1 then 2: the first bad sample returns false and the second returns true,
        // as does each one after it.
        return consecutive > 1;
    }
    consecutive = 0;
    return false;
}

bool WindowPeekOverview::suppressesRelease(double stableWidth, double stableHeight, double width, double height) {
    // Sizes of 1 or below, or NaN, never suppress a release.
    if (!(stableWidth > 1 && stableHeight > 1 && width > 1 && height > 1)) return false;
    if (!(std::fabs(width - stableWidth) > overviewMinimumChange && std::fabs(height - stableHeight) > overviewMinimumChange)) {
        return false;
    }
    // Example: 800 by 600 shrunk to 400 by 330 gives ratios of 0.5 and 0.55, within 0.08, so it
    // counts as scaling.
    return std::fabs(width / stableWidth - height / stableHeight) <= overviewRatioTolerance;
}

bool WindowPeekResizeWatch::shouldLetGo(WindowEdgeKind edge, double along, double windowWidth, double windowHeight,
                                        double bodyWidth, double bodyHeight) {
    // While scaled, the count resets and the stable size is kept, so the size from before scaling
    // stays the reference.
    if (WindowPeekOverview::suppressesRelease(stableWidth, stableHeight, windowWidth, windowHeight)) {
        release.consecutive = 0;
        return false;
    }
    if (outOfTolerance(edge, along, windowWidth, windowHeight, bodyWidth, bodyHeight)) {
        ++release.consecutive;
        return release.consecutive > 1;
    }
    release.consecutive = 0;
    stableWidth = windowWidth;
    stableHeight = windowHeight;
    return false;
}

}  // namespace glimmets
