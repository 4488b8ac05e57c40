#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetActivityClass.h"

namespace glimmets {

// The minimum time between two model steps for an activity class.
struct GlimmetSimulationCadence {
    GlimmetActivityClass activityClass = GlimmetActivityClass::realtime;

    // realtime 0, active 1/30 s, idle 0.1 s, sleeping 0.5 s.
    double minSimulationInterval() const;
    static double minSimulationInterval(GlimmetActivityClass activityClass);

    bool operator==(const GlimmetSimulationCadence&) const = default;
};

// One frame's answer for one creature: step now with stepDelta, or carry the time forward.
struct GlimmetSimulationStepDecision {
    bool shouldStep = false;
    double stepDelta = 0;        // the delta to hand to the model's step; 0 when not stepping
    double nextAccumulated = 0;  // what the host stores as its accumulator; 0 after a step

    bool operator==(const GlimmetSimulationStepDecision&) const = default;
};

// The pure arithmetic of one host tick. The per-creature accumulator lives in the host.
namespace GlimmetHostTick {

// The largest frame delta that counts.
inline constexpr double maxDeltaTime = 0.05;
// A step's movement whose squared length is below this counts as no movement.
inline constexpr double movementEpsilonSquared = 1e-12;

// 0 for a delta that is not positive or not finite (a NaN would otherwise poison the accumulator and
// freeze a throttled creature for good), maxDeltaTime above it, the delta otherwise.
double clampedDeltaTime(double deltaTime);

bool shouldSimulate(bool isPanelVisible);
bool shouldAdvancePresentation(bool isPanelVisible);

// Whether a step's result has to be applied to the panel: always while airborne, steering along the
// floor or seeking a target, otherwise only for a movement that is not negligible.
bool shouldApplySimulationFrame(DesktopPoint movement, bool isAirborne, bool wantsGroundMotion,
                                bool hasDirectedSeek);

// A creature past a side limit is reported only while it moves towards that side.
bool shouldReportHorizontalBoundary(double movementX, bool pastMinX);

// Adds the clamped frame delta to the accumulated time and steps once the class's interval is
// reached (exactly reaching it steps), handing the model the whole gathered time. forceEveryFrame
// (dragged, magnet-held, rising under a balloon, seeking stains) steps every frame.
GlimmetSimulationStepDecision simulationStepDecision(double deltaTime, double accumulatedElapsed,
                                                     double minInterval, bool forceEveryFrame);

}  // namespace GlimmetHostTick

}  // namespace glimmets
