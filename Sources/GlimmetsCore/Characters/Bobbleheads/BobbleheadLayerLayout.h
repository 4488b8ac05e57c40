#pragma once

#include "BobbleheadGeometry.h"
#include "BobbleheadRig.h"

namespace glimmets {

// The concrete points and angle of one frame of a toy, in view points. The head image is drawn
// into restHeadRect translated by −restHeadNeck, rotated by headAngle and translated to headNeck;
// the spring is stretched from springStart to springEnd.
struct BobbleheadLayerLayout {
    DesktopPoint bodyNeck;
    DesktopRect restHeadRect;
    DesktopPoint restHeadNeck;
    DesktopPoint headNeck;  // where the pivot is now
    DesktopPoint springStart;
    DesktopPoint springEnd;
    double headAngle = 0;
    DesktopPoint displayOffset;  // the pose offset in view points

    // The pose's sleep and interaction state do not affect the layout.
    static BobbleheadLayerLayout make(const DesktopRect& bounds, const BobbleheadGeometryDefinition& geometry,
                                      const BobbleheadPose& pose);

    // A view point in the head's rest frame: the inverse of the head transform.
    DesktopPoint pointInRestHeadSpace(DesktopPoint point) const;

    // The necks and spring ends shifted by the seat's drops and left shift, for art of the given size.
    // The rest rectangle, the angle and the offset stay; the head shifts and the scales are not used.
    BobbleheadLayerLayout seated(const BobbleheadSeat& seat, DesktopSize artSize) const;

    // On a seated layout: where the body and head art go, for art in the content box `content`.
    // The body is the box scaled about the spring start; the head the box shifted left and down, then
    // scaled about the rest neck. (A skirt is drawn into the box itself.)
    DesktopRect seatedBodyRect(const DesktopRect& content, const BobbleheadSeat& seat) const;
    DesktopRect seatedHeadRect(const DesktopRect& content, const BobbleheadSeat& seat) const;

    // The rectangle scaled by k about a pivot; a factor within 0.0001 of 1 leaves it as it is.
    static DesktopRect scaled(const DesktopRect& rect, double k, DesktopPoint pivot);

    bool operator==(const BobbleheadLayerLayout&) const = default;
};

// How tall a seated figure stands, so that every bobblehead can be shown at one body height.
namespace BobbleheadRestHeight {

// Vertical extent of the opaque art of the body, head and (when given) skirt, seated with `seat`
// on the 236 × 228 reference canvas; never negative.
double figureHeight(const BobbleheadSeat& seat, const BobbleheadSheetSpan& body, const BobbleheadSheetSpan& head,
                    const std::optional<BobbleheadSheetSpan>& skirt);

}  // namespace BobbleheadRestHeight

}  // namespace glimmets
