/*
 * Keeps the guitarist's strum and head phases continuous across frames. Each project call measures
 * how far the performance position moved since the previous call, advances both phases by that
 * step at the current cue's rate, ramps the head amplitude toward its target and counts down a
 * fret-change window. The first call, a backward move, a jump over discontinuityThreshold, and a
 * non-finite position all re-seed instead, so a seek lands on the phase the position implies. The
 * policy then reduces strumming and a snapshot to one pose.
 */
#include "GuitaristChoreographyContinuity.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Onto [0, 1).
double wrap(double x) {
    // Negative inputs get 1 added, so -0.25 becomes 0.75. The last check catches a tiny negative
    // whose sum with 1 rounds to exactly 1.
    double fraction = x - std::trunc(x);
    if (fraction < 0) fraction += 1;
    return fraction >= 1 ? 0 : fraction;
}

}  // namespace

double GuitaristChoreographyContinuity::strumCyclesPerSecond(VisualPerformanceStrumming strumming) {
    switch (strumming) {
    case VisualPerformanceStrumming::rest: return 0;
    case VisualPerformanceStrumming::sustained: return 1.0;
    case VisualPerformanceStrumming::moderateAttack: return 1.6;
    case VisualPerformanceStrumming::highEnergyAttack: return 2.2;
    }
    return 0;
}

double GuitaristChoreographyContinuity::headCyclesPerSecond(VisualPerformanceHeadMotion headMotion) {
    switch (headMotion) {
    case VisualPerformanceHeadMotion::neutral: return 0;
    case VisualPerformanceHeadMotion::nod: return 0.8;
    case VisualPerformanceHeadMotion::moderateHeadbang: return 1.35;
    case VisualPerformanceHeadMotion::highEnergyHeadbang: return 1.8;
    }
    return 0;
}

double GuitaristChoreographyContinuity::targetHeadAmplitude(VisualPerformanceHeadMotion headMotion,
                                                            bool reducedMotion) {
    if (reducedMotion) return 0;
    switch (headMotion) {
    case VisualPerformanceHeadMotion::neutral: return 0;
    case VisualPerformanceHeadMotion::nod: return 0.3;
    case VisualPerformanceHeadMotion::moderateHeadbang: return 0.65;
    case VisualPerformanceHeadMotion::highEnergyHeadbang: return 1.0;
    }
    return 0;
}

GuitaristChoreographySnapshot GuitaristChoreographyContinuity::project(double position,
                                                                        VisualPerformanceStrumming strumming,
                                                                        VisualPerformanceFretPosition fretPosition,
                                                                        VisualPerformanceHeadMotion headMotion,
                                                                        bool reducedMotion) {
    // A NaN or infinite position clears all memory, so the next finite position re-seeds as if it
    // were the first.
    if (!std::isfinite(position)) {
        reset();
        return GuitaristChoreographySnapshot::neutral(true);
    }
    bool discontinuity = true;
    double dt = 0;
    if (lastPosition) {
        const double step = position - *lastPosition;
        // A step of exactly 0 or exactly 0.5 still counts as continuous.
        if (step >= 0 && step <= discontinuityThreshold) {
            discontinuity = false;
            dt = step;
        }
    }
    const double strumRate = strumCyclesPerSecond(strumming);
    const double headRate = headCyclesPerSecond(headMotion);
    const double target = targetHeadAmplitude(headMotion, reducedMotion);
    if (discontinuity) {
        // Seeded from the absolute position: at 2.2 cycles/s, position 3.0 gives wrap(6.6) = 0.6.
        strumPhase = wrap(position * strumRate);
        headPhase = wrap(position * headRate);
        headAmplitudeScale = target;
        fretTransitionRemaining = 0;
    } else {
        strumPhase = wrap(strumPhase + dt * strumRate);
        headPhase = wrap(headPhase + dt * headRate);
        // The amplitude moves by at most dt / 0.3 per call: from 0.3 toward 1.0 with dt 0.1 it
        // reaches about 0.633. Turning on reduced motion therefore ramps the amplitude down rather
        // than cutting it.
        const double maximumChange = dt / headAmplitudeRampDuration;
        const double gap = target - headAmplitudeScale;
        headAmplitudeScale = std::abs(gap) <= maximumChange ? target
                                                            : headAmplitudeScale + std::copysign(maximumChange, gap);
        // A changed fret restarts the 0.18 s window; otherwise the window drains by dt and stops
        // at 0.
        fretTransitionRemaining = lastFretPosition && *lastFretPosition != fretPosition
                                      ? fretTransitionDuration
                                      : std::max(fretTransitionRemaining - dt, 0.0);
    }
    lastPosition = position;
    lastFretPosition = fretPosition;
    return {strumPhase, headPhase, headAmplitudeScale, fretTransitionRemaining > 0, discontinuity};
}

GuitaristPrimaryPoseIntent GuitaristChoreographyPolicy::primaryPoseIntent(
    VisualPerformanceStrumming strumming, const GuitaristChoreographySnapshot& continuity) {
    // Rest overrides a pending fret transition; otherwise the first half of the strum cycle is the
    // up-stroke.
    if (strumming == VisualPerformanceStrumming::rest) return GuitaristPrimaryPoseIntent::restingFret;
    if (continuity.showFretTransitionPose) return GuitaristPrimaryPoseIntent::fretTransition;
    return continuity.strumPhase < 0.5 ? GuitaristPrimaryPoseIntent::strumUp : GuitaristPrimaryPoseIntent::strumDown;
}

}  // namespace glimmets
