/*
 * Lays out a bobblehead's layers in view points for one pose, then seats a species' art by
 * shifting the spring's ends and the head's neck by fractions of the art box. The rest-height
 * helper combines the seated body and head rectangles with each layer's opaque row span to measure
 * how tall the resting figure stands.
 */
#include "BobbleheadLayerLayout.h"

#include "VodizadaBobbleheadGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmets {

namespace {

DesktopPoint moved(DesktopPoint p, double dx, double dy) { return DesktopPoint{p.x + dx, p.y + dy}; }

}  // namespace

BobbleheadLayerLayout BobbleheadLayerLayout::make(const DesktopRect& bounds,
                                                  const BobbleheadGeometryDefinition& geometry,
                                                  const BobbleheadPose& pose) {
    const DesktopPoint s = geometry.viewScale(bounds);
    BobbleheadLayerLayout layout;
    layout.bodyNeck = geometry.bodyNeckAnchor.point(bounds);
    layout.restHeadRect = geometry.headVisualBounds.rect(bounds);
    layout.restHeadNeck = geometry.headNeckAnchorInHead.point(layout.restHeadRect);
    layout.displayOffset = DesktopPoint{pose.offset.x * s.x, pose.offset.y * s.y};
    layout.headNeck = moved(layout.restHeadNeck, layout.displayOffset.x, layout.displayOffset.y);
    layout.springStart = geometry.springStart.point(bounds);
    // The spring's upper end is the swung neck itself, so the spring stretches to wherever the
    // pose moved the head.
    layout.springEnd = layout.headNeck;
    layout.headAngle = pose.angle;
    return layout;
}

DesktopPoint BobbleheadLayerLayout::pointInRestHeadSpace(DesktopPoint point) const {
    const double dx = point.x - headNeck.x;
    const double dy = point.y - headNeck.y;
    const double c = std::cos(headAngle);
    const double s = std::sin(headAngle);
    // The same inverse turn as hit testing, but taken about the current neck and placed relative
    // to the rest neck, so the result lies in the unswung head rectangle.
    return DesktopPoint{restHeadNeck.x + c * dx + s * dy, restHeadNeck.y + c * dy - s * dx};
}

BobbleheadLayerLayout BobbleheadLayerLayout::seated(const BobbleheadSeat& seat, DesktopSize artSize) const {
    // For a 120 × 168 art box, springLeftFraction 0.1 shifts x by −12 and headPivotDropFraction
    // 0.25 shifts y by −42.
    const double left = -artSize.width * seat.springLeftFraction;
    const double pivotDrop = -artSize.height * seat.headPivotDropFraction;
    const double startDrop = -artSize.height * seat.springStartDropFraction;
    BobbleheadLayerLayout layout = *this;
    // The body neck takes only the spring start's drop, with no sideways shift.
    layout.bodyNeck.y += startDrop;
    layout.springStart = moved(springStart, left, startDrop);
    layout.restHeadNeck = moved(restHeadNeck, left, pivotDrop);
    layout.headNeck = moved(headNeck, left, pivotDrop);
    layout.springEnd = moved(springEnd, left, pivotDrop);
    return layout;
}

DesktopRect BobbleheadLayerLayout::scaled(const DesktopRect& rect, double k, DesktopPoint pivot) {
    // Within 0.0001 of 1 the rectangle is returned untouched; otherwise x 10, width 20, pivot x 0
    // and k 2 give x 20, width 40.
    if (std::fabs(k - 1) <= 0.0001) return rect;
    return DesktopRect{pivot.x + k * (rect.minX() - pivot.x), pivot.y + k * (rect.minY() - pivot.y), k * rect.width,
                       k * rect.height};
}

DesktopRect BobbleheadLayerLayout::seatedBodyRect(const DesktopRect& content, const BobbleheadSeat& seat) const {
    return scaled(content, seat.bodyScale, springStart);
}

DesktopRect BobbleheadLayerLayout::seatedHeadRect(const DesktopRect& content, const BobbleheadSeat& seat) const {
    const DesktopRect shifted{content.x - seat.headLeftFraction * content.width,
                              content.y - seat.headSeatDropFraction * content.height, content.width, content.height};
    return scaled(shifted, seat.headScale, restHeadNeck);
}

namespace BobbleheadRestHeight {

double figureHeight(const BobbleheadSeat& seat, const BobbleheadSheetSpan& body, const BobbleheadSheetSpan& head,
                    const std::optional<BobbleheadSheetSpan>& skirt) {
    // Measured on the vodizada design canvas at the resting pose, so the result depends only on
    // the seat and the spans.
    const DesktopRect canvas{0, 0, VodizadaBobbleheadGeometry::designSize.width,
                             VodizadaBobbleheadGeometry::designSize.height};
    const DesktopRect art = VodizadaBobbleheadGeometry::contentRect(canvas);
    const BobbleheadLayerLayout layout =
        BobbleheadLayerLayout::make(canvas, VodizadaBobbleheadGeometry::definition(), BobbleheadPose::resting())
            .seated(seat, DesktopSize{art.width, art.height});

    double top = -std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    // Image rows count down from the rectangle's top edge.
    const auto include = [&](const DesktopRect& drawn, const BobbleheadSheetSpan& span) {
        // Rows count down from maxY: a 168-tall rectangle at y 0 with span 0.1 to 0.9 covers 16.8
        // to 151.2.
        const double first = drawn.maxY() - span.topFraction * drawn.height;
        const double second = drawn.maxY() - span.bottomFraction * drawn.height;
        top = std::max({top, first, second});
        bottom = std::min({bottom, first, second});
    };
    include(layout.seatedBodyRect(art, seat), body);
    include(layout.seatedHeadRect(art, seat), head);
    // The skirt uses the unseated, unscaled art box.
    if (skirt) include(art, *skirt);
    const double height = top - bottom;
    // Body and head are always included, so top and bottom are finite; a non-positive height
    // becomes 0.
    return height > 0 ? height : 0;
}

}  // namespace BobbleheadRestHeight

}  // namespace glimmets
