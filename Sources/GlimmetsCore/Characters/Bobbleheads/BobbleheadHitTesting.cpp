/*
 * Decides what a press lands on by mapping it back into each moving part's rest frame before
 * testing that part's rest-position region. Pose offsets are stored in design units, so they are
 * scaled to view points first.
 */
#include "BobbleheadHitTesting.h"

#include "Motion/MotionMath.h"

#include <cmath>

namespace glimmets::BobbleheadHitTesting {

namespace {

// The point q seen from a part that turned by `angle` about `pivot` and then moved by `offset`.
DesktopPoint intoRestFrame(DesktopPoint q, DesktopPoint pivot, DesktopPoint offset, double angle) {
    const double dx = q.x - (pivot.x + offset.x);
    const double dy = q.y - (pivot.y + offset.y);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The matrix rotates by −angle, undoing the part's turn about its pivot once its offset has
    // been taken off.
    return DesktopPoint{pivot.x + c * dx + s * dy, pivot.y + c * dy - s * dx};
}

}  // namespace

BobbleheadHitTarget target(DesktopPoint at, const DesktopRect& in, const BobbleheadGeometryDefinition& geometry,
                           const BobbleheadPose& pose, const std::optional<BobbleheadNormalizedRect>& skirtHitRegion,
                           std::optional<DesktopPoint> skirtPivot, const BobbleheadPose& skirtPose) {
    const DesktopPoint s = geometry.viewScale(in);

    const DesktopPoint headOffset{pose.offset.x * s.x, pose.offset.y * s.y};
    const DesktopPoint inHead = intoRestFrame(at, geometry.restHeadNeck(in), headOffset, pose.angle);
    // The head is tested first, so where its region overlaps the skirt or body, the head wins.
    if (motion::contains(geometry.headHitRegion.rect(in), inHead)) return BobbleheadHitTarget::head;

    if (skirtHitRegion) {
        const DesktopPoint skirtOffset{skirtPose.offset.x * s.x, skirtPose.offset.y * s.y};
        const bool still = skirtOffset.x == 0 && skirtOffset.y == 0 && skirtPose.angle == 0;
        // Without a pivot, or with no offset and no turn, the press is tested where it is.
        const DesktopPoint inSkirt =
            skirtPivot && !still ? intoRestFrame(at, *skirtPivot, skirtOffset, skirtPose.angle) : at;
        if (motion::contains(skirtHitRegion->rect(in), inSkirt)) return BobbleheadHitTarget::skirt;
    }

    if (motion::contains(geometry.bodyHitRegion.rect(in), at)) return BobbleheadHitTarget::body;
    return BobbleheadHitTarget::none;
}

}  // namespace glimmets::BobbleheadHitTesting
