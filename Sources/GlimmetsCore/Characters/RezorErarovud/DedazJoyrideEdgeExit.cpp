/*
 * Decides whether an edge-exit joyride is tried and which way the truck drives.
 */
#include "DedazJoyrideEdgeExit.h"

namespace glimmets::DedazJoyrideEdgeExit {

bool shouldAttempt(double roll, double cooldownElapsed, double chance, double cooldown) {
    // A zero chance never fires, whatever the roll.
    return roll < chance && chance > 0 && cooldownElapsed >= cooldown;
}

double dedazTravelFacing(Side passengerExitSide) { return passengerExitSide == Side::right ? -1.0 : 1.0; }

}  // namespace glimmets::DedazJoyrideEdgeExit
