#pragma once

#include "Characters/RezorErarovud/EdgeExitJoyrideClock.h"
#include "Characters/RezorErarovud/EdgeExitJoyrideRules.h"
#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetEdgeExitJoyriding.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Runtime/Interaction/GlimmetRideCoordinator.h"

#include <optional>

namespace glimmets {

// The passenger's walk off the screen in every edge-exit joyride (Vuzi's soapbox, Zeviriz's plane,
// Dedaz's truck), and its hand-over to the vehicle. Main thread only.
namespace EdgeExitPassengerDeparture {

// Where the passenger stands once it walked off: its panel wholly past the side, or the clock's departure
// timed out. One that stopped short by then is put `margin` points past the side at its design size, on
// `floorY` (else the playfield's floor); without a playfield only the timeout counts. False: still on its way.
inline bool reachedSide(GlimmetInteractionParticipant& passenger, EdgeExitJoyrideRules::Side side,
                        const std::optional<DesktopRect>& playfield, const EdgeExitJoyrideClock& clock, double margin,
                        std::optional<double> floorY, DesktopSize designSize, GlimmetRidePanels& panels) {
    if (!playfield) return clock.departureTimedOut();
    const DesktopRect frame = passenger.panelFrame();
    if (EdgeExitJoyrideRules::isFullyPastEdge(frame, side, *playfield)) return true;
    if (!clock.departureTimedOut()) return false;
    // It stopped short: put just past the side.
    const double x = side == EdgeExitJoyrideRules::Side::right ? playfield->maxX() + margin
                                                               : playfield->minX() - frame.width - margin;
    panels.applyFrame(passenger, {x, floorY.value_or(playfield->minY())}, designSize);
    return true;
}

// The hand-over: the rider's exit ends, the ride holds its model, its panel hides until the vehicle has
// gone, and the clock waits for the vehicle's entrance.
inline void handOver(GlimmetInteractionParticipant& passenger, GlimmetEdgeExitJoyriding& rider,
                     GlimmetRidePanels& panels, EdgeExitJoyrideClock& clock) {
    rider.endEdgeExit();
    if (auto* controlled = dynamic_cast<GlimmetInteractionControlled*>(&passenger.behavior())) {
        controlled->enterInteractionControlled();
    }
    passenger.syncViewFromBehavior();
    panels.suppressInteractionPresentation(passenger);
    clock.enterAwaitingEntrance();
}

}  // namespace EdgeExitPassengerDeparture

}  // namespace glimmets
