/*
 * Decides where one rectangle rests on another. standingOverlap applies the standing rule and
 * yields the horizontal overlap. anchor records the rider's horizontal offset from the support,
 * and supportIndex picks the support with the largest overlap. restingOrigin rebuilds the rider's
 * position on the support's top edge from a stored anchor.
 */
#include "GlimmetStackGeometry.h"

#include <algorithm>

#include "MotionMath.h"

namespace glimmets::GlimmetStackGeometry {

namespace {

// The horizontal overlap when the rider stands on the support; none otherwise.
std::optional<double> standingOverlap(const DesktopRect& rider, const DesktopRect& support, double maximumVerticalGap,
                                      double minimumHorizontalOverlapRatio) {
    const DesktopRect r = rider.normalized();
    const DesktopRect s = support.normalized();
    if (!(r.width > 0 && r.height > 0 && s.width > 0 && s.height > 0)) return std::nullopt;
    const double g = motion::nonNegativeOrZero(maximumVerticalGap);
    // The ratio is bounded to [0, 1], and NaN counts as 0.
    const double q = minimumHorizontalOverlapRatio > 0 ? std::min(minimumHorizontalOverlapRatio, 1.0) : 0.0;
    // The rider's centre must lie on the support's maxY side or level with it.
    if (!(r.midY() >= s.midY())) return std::nullopt;
    // For example, with a maximum gap of 4, a gap of 3 passes, and so does a rider sunk 3 points
    // into the support, giving -3.
    const double gap = r.minY() - s.maxY();
    if (!(gap >= -g && gap <= g)) return std::nullopt;
    // This is 0 for rectangles apart horizontally. With a ratio of 0.5, a 40-wide rider needs 20
    // points of overlap.
    const double overlap = std::max(0.0, std::min(r.maxX(), s.maxX()) - std::max(r.minX(), s.minX()));
    if (!(overlap >= q * r.width)) return std::nullopt;
    return overlap;
}

}  // namespace

std::optional<GlimmetStackAnchor> anchor(const DesktopRect& rider, const DesktopRect& support,
                                         double maximumVerticalGap, double minimumHorizontalOverlapRatio) {
    if (!standingOverlap(rider, support, maximumVerticalGap, minimumHorizontalOverlapRatio)) return std::nullopt;
    // Only the horizontal offset is kept; restingOrigin adds it back to the support's current
    // minX.
    return GlimmetStackAnchor{rider.minX() - support.minX()};
}

std::optional<std::size_t> supportIndex(const DesktopRect& rider, std::span<const DesktopRect> supports,
                                        double maximumVerticalGap, double minimumHorizontalOverlapRatio) {
    std::optional<std::size_t> best;
    double bestOverlap = 0;
    for (std::size_t i = 0; i < supports.size(); ++i) {
        const auto overlap = standingOverlap(rider, supports[i], maximumVerticalGap, minimumHorizontalOverlapRatio);
        // Strictly greater, so a later support with an equal overlap leaves the earlier one
        // chosen.
        if (overlap && (!best || *overlap > bestOverlap)) {
            best = i;
            bestOverlap = *overlap;
        }
    }
    return best;
}

// The rider size is not used. The origin's y is the support's maxY, the top edge the rider's minY
// is measured against.
DesktopPoint restingOrigin(DesktopSize, const DesktopRect& support, GlimmetStackAnchor anchor) {
    return DesktopPoint{support.minX() + anchor.horizontalOffset, support.maxY()};
}

}  // namespace glimmets::GlimmetStackGeometry
