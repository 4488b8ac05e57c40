#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// Which edges of the visible frame a panel touches.
struct GlimmetScreenEdgeContacts {
    bool onLeft = false;
    bool onRight = false;
    bool onFloor = false;
    bool onCeiling = false;

    bool operator==(const GlimmetScreenEdgeContacts&) const = default;
};

// How a creature host measures a panel against the edges of its screen's visible frame: pure rules
// over values, for the models that pull toward an edge or climb along the edges.
namespace GlimmetScreenEdgeRules {

// A panel side within this many points of an edge touches it.
inline constexpr double contactBand = 24;

// The unit vector toward the edge nearest to the point: (−1, 0), (1, 0), (0, −1) or (0, 1). Equal
// distances go to the left, then the right, then the bottom, then the top.
DesktopPoint pullTowardNearestEdge(DesktopPoint point, const DesktopRect& visible);

// The edges the panel at `origin` with `size` touches, each side measured on its own (a point outside
// the frame touches as long as it is within the band).
GlimmetScreenEdgeContacts contacts(DesktopPoint origin, DesktopSize size, const DesktopRect& visible,
                                   double band = contactBand);

}  // namespace GlimmetScreenEdgeRules

}  // namespace glimmets
