/*
 * Applies a bottom-edge puppet's own rules inside its window host: it decides when the puppet
 * moves by itself, passes arrival at the edge back to the model, exempts a homed puppet from the
 * floor pin and docks its origin at the edge depth. Every answer reads the puppet's homed or
 * returning flags, so the model's state chooses how the host treats the panel.
 */
#include "BottomEdgePuppetHostCompanion.h"

#include "Motion/GlimmetBottomEdgePuppet.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <cmath>

namespace glimmets {

namespace {

// Sideways movement below this is a puppet at rest.
constexpr double patrolMotionThreshold = 1e-4;

}  // namespace

void BottomEdgePuppetHostCompanion::attachTo(GlimmetWindowController& host) {
    // Hosts whose behaviour is not a puppet get no companion.
    if (auto* puppet = host.behaviorAs<GlimmetBottomEdgePuppet>()) {
        host.addCompanion(std::make_unique<BottomEdgePuppetHostCompanion>(*puppet));
    }
}

std::optional<double> BottomEdgePuppetHostCompanion::ownMovementScale(const GlimmetWindowController& host,
                                                                      DesktopPoint movement) const {
    // Returning always counts as its own movement, but at home only sideways steps over the
    // threshold do, so a homed puppet moving 0.00005 across reports nullopt.
    const bool moves = puppet_.isReturningToBottomEdge() ||
                       (puppet_.isBottomEdgeHomed() && std::fabs(movement.x) > patrolMotionThreshold);
    if (!moves) return std::nullopt;
    return host.pixelMotionScale();
}

void BottomEdgePuppetHostCompanion::bottomEdgeReached(GlimmetWindowController&) { puppet_.arriveAtBottomEdge(); }

bool BottomEdgePuppetHostCompanion::isExemptFromFloorPin(const GlimmetWindowController&) const {
    return puppet_.isBottomEdgeHomed();
}

DesktopPoint BottomEdgePuppetHostCompanion::settledOrigin(GlimmetWindowController& host, DesktopPoint origin,
                                                          DesktopSize size) {
    if (!puppet_.isBottomEdgeHomed()) return origin;
    const auto screen = host.screenContainingCentre(origin, size);
    // With no screen under the panel's centre there is no visible frame to dock against, so the
    // origin is kept.
    if (!screen) return origin;
    GlimmetPlayfield field;
    field.visible = screen->visibleFrame;
    field.bottomEdge = GlimmetBottomEdgeDock::of(host.behavior(), size.height);
    return GlimmetPlayfieldStep::bottomEdgeDock(origin, size, field);
}

}  // namespace glimmets
