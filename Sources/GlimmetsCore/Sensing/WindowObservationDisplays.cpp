/*
 * Pure geometry for window observation: flipping a desktop-space frame into the window list's
 * y-down convention, and picking the display that holds the largest part of a rectangle.
 */
#include "Sensing/WindowObservationDisplays.h"

#include <algorithm>

namespace glimmets::WindowObservationDisplays {

WindowObservationBounds quartzFrame(double appKitX, double appKitY, double width, double height, double primaryMaxY) {
    // Example: primaryMaxY 900, y 100 and height 200 give 900 - 100 - 200 = 600 as the top edge.
    return WindowObservationBounds{appKitX, primaryMaxY - appKitY - height, width, height};
}

std::optional<std::size_t> indexContaining(const WindowObservationBounds& bounds,
                                           const std::vector<WindowObservationBounds>& displays) {
    double bestArea = 0;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < displays.size(); ++i) {
        const WindowObservationBounds& d = displays[i];
        // Overlap is the smaller right edge minus the larger left edge; spans 0 to 100 and 100 to
        // 200 give 0, which the next test rejects.
        const double overlapWidth = std::min(d.x + d.width, bounds.x + bounds.width) - std::max(bounds.x, d.x);
        const double overlapHeight = std::min(d.y + d.height, bounds.y + bounds.height) - std::max(bounds.y, d.y);
        // Written so that NaN overlaps do not count either.
        if (!(overlapWidth > 0) || !(overlapHeight > 0)) continue;
        const double area = overlapWidth * overlapHeight;
        // Strictly greater, so an equal area later in the list never replaces the earlier display.
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    return best;
}

}  // namespace glimmets::WindowObservationDisplays
