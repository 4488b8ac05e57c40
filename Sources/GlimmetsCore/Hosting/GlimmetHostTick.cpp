/*
 * Decides, frame by frame, whether a creature's model steps. Raw frame deltas are clamped and
 * added to the host's accumulator, then compared with the activity class's minimum interval, so a
 * throttled creature gets all the gathered time in one step. The other predicates gate simulation
 * and presentation on panel visibility and decide whether a step's movement or a crossed side
 * limit must be acted on.
 */
#include "Hosting/GlimmetHostTick.h"

#include <cmath>

namespace glimmets {

double GlimmetSimulationCadence::minSimulationInterval(GlimmetActivityClass activityClass) {
    switch (activityClass) {
    case GlimmetActivityClass::realtime: return 0;
    case GlimmetActivityClass::active: return 1.0 / 30.0;
    case GlimmetActivityClass::idle: return 0.1;
    case GlimmetActivityClass::sleeping: return 0.5;
    }
    // Reached only for a value outside the listed enumerators, and then the creature steps every
    // frame.
    return 0;
}

double GlimmetSimulationCadence::minSimulationInterval() const { return minSimulationInterval(activityClass); }

namespace GlimmetHostTick {

double clampedDeltaTime(double deltaTime) {
    // The finiteness test comes first because NaN fails every comparison. Positive infinity also
    // yields 0 here, not maxDeltaTime.
    if (!std::isfinite(deltaTime) || deltaTime <= 0) return 0;
    if (deltaTime > maxDeltaTime) return maxDeltaTime;
    return deltaTime;
}

bool shouldSimulate(bool isPanelVisible) { return isPanelVisible; }

bool shouldAdvancePresentation(bool isPanelVisible) { return isPanelVisible; }

bool shouldApplySimulationFrame(DesktopPoint movement, bool isAirborne, bool wantsGroundMotion, bool hasDirectedSeek) {
    if (isAirborne || wantsGroundMotion || hasDirectedSeek) return true;
    // Comparing squared lengths avoids a square root. For example, a movement of (1e-7, 0) has a
    // squared length of 1e-14 and counts as none.
    return movement.x * movement.x + movement.y * movement.y >= movementEpsilonSquared;
}

bool shouldReportHorizontalBoundary(double movementX, bool pastMinX) {
    // pastMinX selects the left limit, where only a negative x counts. Otherwise the creature is
    // past the right limit and only a positive x counts.
    return pastMinX ? movementX < 0 : movementX > 0;
}

GlimmetSimulationStepDecision simulationStepDecision(double deltaTime, double accumulatedElapsed, double minInterval,
                                                     bool forceEveryFrame) {
    const double elapsed = accumulatedElapsed + clampedDeltaTime(deltaTime);
    // Example for idle (interval 0.1): with 0.08 accumulated and a 0.03 delta, elapsed is 0.11, so
    // the model steps with 0.11 and the accumulator resets. An interval of zero or less steps
    // every frame.
    if (forceEveryFrame || minInterval <= 0 || minInterval <= elapsed) {
        return {.shouldStep = true, .stepDelta = elapsed, .nextAccumulated = 0};
    }
    return {.shouldStep = false, .stepDelta = 0, .nextAccumulated = elapsed};
}

}  // namespace GlimmetHostTick

}  // namespace glimmets
