/*
 * Measures a point or a panel against the edges of a screen's visible frame, for the models that
 * pull toward an edge or climb along the edges.
 */
#include "Hosting/GlimmetScreenEdgeRules.h"

#include <cmath>

namespace glimmets {

DesktopPoint GlimmetScreenEdgeRules::pullTowardNearestEdge(DesktopPoint point, const DesktopRect& visible) {
    struct Edge {
        double distance;
        DesktopPoint direction;
    };
    // In the order that wins a tie.
    const Edge edges[] = {
        {point.x - visible.minX(), {-1, 0}},
        {visible.maxX() - point.x, {1, 0}},
        {point.y - visible.minY(), {0, -1}},
        {visible.maxY() - point.y, {0, 1}},
    };
    const Edge* nearest = &edges[0];
    for (const Edge& edge : edges) {
        // Strict `<` keeps the earlier edge on a tie: at the centre of a 100 by 100 frame every
        // distance is 50, so the pull is to the left. A point outside the frame has a negative
        // distance on that side and is pulled that way.
        if (edge.distance < nearest->distance) nearest = &edge;
    }
    return nearest->direction;
}

GlimmetScreenEdgeContacts GlimmetScreenEdgeRules::contacts(DesktopPoint origin, DesktopSize size,
                                                           const DesktopRect& visible, double band) {
    return {
        std::fabs(origin.x - visible.minX()) <= band,
        std::fabs(origin.x + size.width - visible.maxX()) <= band,
        std::fabs(origin.y - visible.minY()) <= band,
        std::fabs(origin.y + size.height - visible.maxY()) <= band,
    };
}

}  // namespace glimmets
