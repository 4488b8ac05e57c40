/*
 * Decides whether an automatic plane joyride is tried from a roll, a chance and a cooldown.
 */
#include "ZevirizPlaneJoyrideEdgeExit.h"

namespace glimmets::ZevirizPlaneJoyrideEdgeExit {

bool shouldAttempt(double roll, double cooldownElapsed, double chance, double cooldown) {
    return roll < chance && chance > 0 && cooldownElapsed >= cooldown;
}

}  // namespace glimmets::ZevirizPlaneJoyrideEdgeExit
