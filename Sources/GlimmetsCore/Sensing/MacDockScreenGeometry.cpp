#include "Sensing/MacDockScreenGeometry.h"

#include <algorithm>

namespace glimmets {

namespace {

// A negative or not-a-number difference counts as no inset.
double clamped(double difference) { return difference >= 0 ? difference : 0; }

struct Candidate {
    MacDockOrientation edge;
    double inset;
};

Candidate widestSide(const MacDockScreenInsets& insets) {
    Candidate best{MacDockOrientation::bottom, insets.bottom};
    for (const Candidate next : {Candidate{MacDockOrientation::left, insets.left},
                                 Candidate{MacDockOrientation::right, insets.right}}) {
        if (next.inset > best.inset) best = next;
    }
    return best;
}

Candidate dockSide(const DesktopRect& frame, const DesktopRect& visibleFrame, double minimumInset) {
    const Candidate best = widestSide(MacDockScreenGeometry::insets(frame, visibleFrame));
    if (minimumInset <= best.inset) return best;
    return {MacDockOrientation::hidden, 0};
}

// The smallest strip the island estimate accepts, whatever minimum the caller uses for orientation.
constexpr double minimumIslandStrip = 4;
// The island never covers more of the screen's width than this.
constexpr double maximumIslandWidthShare = 0.95;

}  // namespace

MacDockScreenInsets MacDockScreenGeometry::insets(const DesktopRect& frame, const DesktopRect& visibleFrame) {
    return {
        clamped(frame.maxY() - visibleFrame.maxY()),
        clamped(visibleFrame.minX() - frame.minX()),
        clamped(visibleFrame.minY() - frame.minY()),
        clamped(frame.maxX() - visibleFrame.maxX()),
    };
}

MacDockOrientation MacDockScreenGeometry::orientation(const DesktopRect& frame, const DesktopRect& visibleFrame,
                                                      double minimumInset) {
    return dockSide(frame, visibleFrame, minimumInset).edge;
}

double MacDockScreenGeometry::stripInset(const DesktopRect& frame, const DesktopRect& visibleFrame,
                                         double minimumInset) {
    return dockSide(frame, visibleFrame, minimumInset).inset;
}

std::optional<DesktopRect> MacDockIslandEstimate::bottomIsland(const DesktopRect& screenFrame, double stripHeight,
                                                               int tileCount, double tileSize, double gap,
                                                               double endPad) {
    const DesktopRect screen = screenFrame.normalized();
    // Written so that a not-a-number input fails every test.
    if (!(screen.width > 0) || !(screen.height > 0) || tileCount < 1 || !(tileSize > 0) ||
        !(stripHeight >= minimumIslandStrip)) {
        return std::nullopt;
    }
    const double contentWidth = (tileSize + gap) * tileCount + 2 * endPad;
    double width = std::max(contentWidth, tileSize + 2 * endPad);
    width = std::min(width, maximumIslandWidthShare * screen.width);
    // A gap or end pad that is not finite describes no Dock.
    return DesktopRect::make(screenFrame.midX() - width / 2, screenFrame.minY(), width, stripHeight);
}

}  // namespace glimmets
