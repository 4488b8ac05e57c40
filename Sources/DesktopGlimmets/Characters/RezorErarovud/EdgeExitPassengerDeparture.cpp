/*
 * Decides when a passenger walking toward a screen side counts as gone, placing one that stopped
 * short just past the side once the clock's departure times out, and then hands it to the vehicle.
 */
#include "EdgeExitPassengerDeparture.h"

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetEdgeExitJoyriding.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Runtime/Interaction/GlimmetRideCoordinator.h"

namespace glimmets::EdgeExitPassengerDeparture {

bool reachedSide(GlimmetInteractionParticipant& passenger, EdgeExitJoyrideRules::Side side,
                 const std::optional<DesktopRect>& playfield, const EdgeExitJoyrideClock& clock, double margin,
                 std::optional<double> floorY, DesktopSize designSize, GlimmetRidePanels& panels) {
    if (!playfield) return clock.departureTimedOut();
    const DesktopRect frame = passenger.panelFrame();
    // Being wholly past the side counts at once, before any timeout.
    if (EdgeExitJoyrideRules::isFullyPastEdge(frame, side, *playfield)) return true;
    if (!clock.departureTimedOut()) return false;
    // It stopped short: put just past the side.
    const double x = side == EdgeExitJoyrideRules::Side::right ? playfield->maxX() + margin
                                                               : playfield->minX() - frame.width - margin;
    panels.applyFrame(passenger, {x, floorY.value_or(playfield->minY())}, designSize);
    return true;
}

void handOver(GlimmetInteractionParticipant& passenger, GlimmetEdgeExitJoyriding& rider, GlimmetRidePanels& panels,
              EdgeExitJoyrideClock& clock) {
    // The edge exit ends first; the view is synced after the model enters interaction control, so
    // it shows that state. A behavior without GlimmetInteractionControlled skips that step.
    rider.endEdgeExit();
    if (auto* controlled = dynamic_cast<GlimmetInteractionControlled*>(&passenger.behavior())) {
        controlled->enterInteractionControlled();
    }
    passenger.syncViewFromBehavior();
    panels.suppressInteractionPresentation(passenger);
    clock.enterAwaitingEntrance();
}

}  // namespace glimmets::EdgeExitPassengerDeparture
