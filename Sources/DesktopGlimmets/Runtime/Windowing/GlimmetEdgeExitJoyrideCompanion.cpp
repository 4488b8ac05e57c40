/*
 * Answers the host's side-limit and side-hit questions for a creature whose behavior is a
 * GlimmetEdgeExitJoyriding; with any other behavior both answers stay false, as in the base class.
 */
#include "GlimmetEdgeExitJoyrideCompanion.h"

#include "GlimmetWindowController.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetEdgeExitJoyriding.h"

namespace glimmets {

namespace {

GlimmetEdgeExitJoyriding* riderOf(const GlimmetWindowController& host) {
    return dynamic_cast<GlimmetEdgeExitJoyriding*>(&host.behavior());
}

}  // namespace

bool GlimmetEdgeExitJoyrideCompanion::allowsOffscreenHorizontal(const GlimmetWindowController& host) const {
    const GlimmetEdgeExitJoyriding* rider = riderOf(host);
    return rider && rider->isEdgeExiting();
}

bool GlimmetEdgeExitJoyrideCompanion::tryEdgeExit(GlimmetWindowController& host, GlimmetEdgeSide side) {
    GlimmetEdgeExitJoyriding* rider = riderOf(host);
    if (!rider) return false;
    // The force flag is the rider's pending forced approach; with no callback, or a refused ride,
    // control falls through so that approach is cancelled and the host bounces the creature.
    if (beginRide_ && beginRide_(host, side, rider->isApproachingForcedJoyride())) return true;
    if (rider->isApproachingForcedJoyride()) rider->cancelForcedJoyrideApproach();
    return false;
}

}  // namespace glimmets
