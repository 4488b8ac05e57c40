#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Sensing/ExternalWindowIdentity.h"
#include "Sensing/WindowEdgeKind.h"

namespace glimmets {

// One side of one observed window in the current observation.
struct WindowContactEdge {
    ExternalWindowID windowID;
    ExternalWindowObservationSessionID sessionID;
    WindowEdgeKind kind = WindowEdgeKind::top;
    DesktopPoint spanStart;  // the two ends in either order
    DesktopPoint spanEnd;
    double currentCoordinate = 0;  // y of a top or bottom edge, x of a left or right edge
    double delta = 0;              // since the previous observation: up or right is positive
    bool moving = false;
    bool eligible = false;
    bool discontinuous = false;  // its motion cannot be followed from the previous observation
    int zOrderRank = 0;          // lower ranks are preferred wherever edges are ordered

    // The smaller and larger coordinate of the two ends.
    double spanMinX() const { return spanStart.x < spanEnd.x ? spanStart.x : spanEnd.x; }
    double spanMaxX() const { return spanStart.x < spanEnd.x ? spanEnd.x : spanStart.x; }
    double spanMinY() const { return spanStart.y < spanEnd.y ? spanStart.y : spanEnd.y; }
    double spanMaxY() const { return spanStart.y < spanEnd.y ? spanEnd.y : spanStart.y; }

    bool operator==(const WindowContactEdge&) const = default;
};

}  // namespace glimmets
