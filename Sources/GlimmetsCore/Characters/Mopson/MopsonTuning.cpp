/*
 * Maps action clips and incident kinds to image-name prefixes and clamps tuning values into ranges
 * the model can work with; the model stores only the clamped copy. NaN values become the lower
 * bound, or 0 for chances.
 */
#include "Characters/Mopson/MopsonTuning.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace MopsonArt {

std::string_view stemPrefix(MopsonActionClip clip) {
    switch (clip) {
    case MopsonActionClip::inspect: return "mopson-inspect";
    case MopsonActionClip::deadpan: return "mopson-deadpan";
    case MopsonActionClip::salute: return "mopson-salute";
    }
    // Reached only for a value outside the enum; it falls back to the first case.
    return "mopson-inspect";
}

std::string_view stemPrefix(MopsonIncidentKind kind) {
    switch (kind) {
    case MopsonIncidentKind::dustBunny: return "mopson-dustbunny";
    case MopsonIncidentKind::suspiciousPixel: return "mopson-suspicious";
    case MopsonIncidentKind::wetFloor: return "mopson-wetfloor";
    }
    return "mopson-dustbunny";
}

}  // namespace MopsonArt

namespace {

// NaN becomes the bound, while +infinity passes through unchanged.
double atLeast(double value, double lower) { return std::isnan(value) ? lower : std::max(value, lower); }
// Chances are clamped into [0, 1], and NaN means never.
double unitChance(double value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0); }
DesktopSize sidesAtLeast(DesktopSize size, double lower) {
    return {atLeast(size.width, lower), atLeast(size.height, lower)};
}

}  // namespace

MopsonTuning MopsonTuning::clamped() const {
    MopsonTuning t = *this;
    // Durations and intervals get a 0.01 s floor, so the frame divisions and phase timers never
    // work with zero.
    for (double* d : {&t.walkFrameDuration, &t.duckGagNoticeDuration, &t.duckGagInspectDuration,
                      &t.duckGagSweepDuration, &t.duckGagSqueakDuration, &t.duckGagReturnsDuration,
                      &t.duckGagSettleDuration, &t.duckGagStareDuration, &t.duckGagWalkCheckInterval,
                      &t.actionClipFrameDuration, &t.incidentPhaseDuration, &t.incidentWalkCheckInterval}) {
        *d = atLeast(*d, 0.01);
    }
    for (double* c : {&t.duckGagChance, &t.inspectIdleChance, &t.incidentIdleChance, &t.incidentWalkChance}) {
        *c = unitChance(*c);
    }
    // Cooldowns and the reach padding may be zero but not negative.
    for (double* s : {&t.duckGagCooldown, &t.inspectCooldown, &t.incidentCooldown, &t.dustBaitReachPadding}) {
        *s = atLeast(*s, 0);
    }
    // Prop sides are at least 8 points and the bait lies at least 8 points ahead; the sign's life
    // and the assist window last at least 0.05 s.
    t.dustBaitSize = sidesAtLeast(t.dustBaitSize, 8);
    t.wetFloorSignSize = sidesAtLeast(t.wetFloorSignSize, 8);
    t.dustBaitAheadDistance = atLeast(t.dustBaitAheadDistance, 8);
    t.wetFloorSignDuration = atLeast(t.wetFloorSignDuration, 0.05);
    t.assistWindowDuration = atLeast(t.assistWindowDuration, 0.05);
    return t;
}

// Gives one length for each of the seven duck-gag phases; advanceDuckGag reads it every step for
// the current phase.
double MopsonTuning::duckGagPhaseDuration(MopsonDuckGagPhase phase) const {
    switch (phase) {
    case MopsonDuckGagPhase::notice: return duckGagNoticeDuration;
    case MopsonDuckGagPhase::inspect: return duckGagInspectDuration;
    case MopsonDuckGagPhase::sweep: return duckGagSweepDuration;
    case MopsonDuckGagPhase::squeak: return duckGagSqueakDuration;
    case MopsonDuckGagPhase::duckReturns: return duckGagReturnsDuration;
    case MopsonDuckGagPhase::settle: return duckGagSettleDuration;
    case MopsonDuckGagPhase::stare: return duckGagStareDuration;
    }
    return duckGagNoticeDuration;
}

}  // namespace glimmets
