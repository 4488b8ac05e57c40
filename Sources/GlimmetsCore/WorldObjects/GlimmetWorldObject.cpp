/*
 * Builds, moves, ages and retires one live prop, and maps a core frame to its panel frame. The
 * constructor clamps the life and the variant, `stepMotion` advances position and life together,
 * and `shouldRetire` reads the life that `stepMotion` lowers.
 */
#include "GlimmetWorldObject.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

GlimmetWorldObject::GlimmetWorldObject(int id, std::string ownerInstanceId, GlimmetWorldObjectKind kind,
                                       GlimmetWorldObjectOrigin origin, DesktopRect frame, DesktopVector velocity,
                                       double remainingLife, int presentationVariant)
    : frame(frame),
      velocity(velocity),
      remainingLife(std::isfinite(remainingLife) ? std::max(0.0, remainingLife) : 0.0),
      presentationVariant(std::max(0, presentationVariant)),
      id_(id),
      ownerInstanceId_(std::move(ownerInstanceId)),
      kind_(kind),
      origin_(origin) {}

void GlimmetWorldObject::stepMotion(double deltaTime) {
    if (!std::isfinite(deltaTime) || !(deltaTime > 0)) return;
    // For example, a 3-second step moves the prop by velocity × 1 and takes only 1 second of life.
    const double dt = std::min(deltaTime, 1.0);
    frame.x += velocity.dx * dt;
    frame.y += velocity.dy * dt;
    remainingLife = std::max(0.0, remainingLife - dt);
}

bool GlimmetWorldObject::shouldRetire(bool outsideLooseBounds) const {
    // A prop out of life retires whatever its kind; the bounds matter only for the three drifting
    // kinds.
    if (remainingLife <= 0) return true;
    if (!outsideLooseBounds) return false;
    return kind_ == GlimmetWorldObjectKind::snowball || kind_ == GlimmetWorldObjectKind::leaf ||
           kind_ == GlimmetWorldObjectKind::paperSlip;
}

DesktopRect GlimmetWorldObject::displayFrame(const DesktopRect& core, double scale) {
    // A NaN scale counts as 1 like every other scale at or below 1.
    const double s = scale > 1 ? scale : 1.0;
    const double width = s * core.width;
    const double height = s * core.height;
    // For example, a core at x 100 and width 40 at scale 2 becomes width 80 at x 80, with its
    // bottom edge unchanged.
    return {core.midX() - width / 2, core.minY(), width, height};
}

}  // namespace glimmets
