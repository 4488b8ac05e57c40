#pragma once

namespace glimmets {

// A behaviour model that turns toward the horizontal direction in which its creature is dragged or
// thrown. The host calls it with the horizontal pointer travel while dragging and with the horizontal
// release velocity on release.
class GlimmetDragFacing {
public:
    virtual ~GlimmetDragFacing() = default;
    virtual void faceToward(double horizontalDirection) = 0;

    // The two facing rules models share: any non-zero direction turns (strict), or only a direction
    // longer than 0.001 does (tolerant). Each answers the new facing (+1 or -1) from the current one.
    static int strictFacing(int currentFacing, double horizontalDirection);
    static int tolerantFacing(int currentFacing, double horizontalDirection);
};

}  // namespace glimmets
