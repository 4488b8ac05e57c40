#pragma once

#include "VisualPerformance/VisualPerformanceProfile.h"

#include <optional>

namespace glimmets {

// One frame's smooth motion: phases in [0, 1), the head amplitude and whether the fret-change pose
// shows; `discontinuity` says the phases were re-seeded from the position instead of advanced.
struct GuitaristChoreographySnapshot {
    double strumPhase = 0;
    double headPhase = 0;
    double headAmplitudeScale = 0;
    bool showFretTransitionPose = false;
    bool discontinuity = false;

    static GuitaristChoreographySnapshot neutral(bool discontinuity) { return {0, 0, 0, false, discontinuity}; }
    bool operator==(const GuitaristChoreographySnapshot&) const = default;
};

// Turns a running performance's position and cues into strum and head phases that advance with the
// position, a head amplitude that ramps, and a short fret-change flag. A jump backwards or of more
// than half a second re-seeds everything from the position. Allocation-free: it runs every frame.
struct GuitaristChoreographyContinuity {
    static constexpr double discontinuityThreshold = 0.5;
    static constexpr double fretTransitionDuration = 0.18;
    static constexpr double headAmplitudeRampDuration = 0.3;

    double strumPhase = 0;
    double headPhase = 0;
    double headAmplitudeScale = 0;
    std::optional<double> lastPosition;
    std::optional<VisualPerformanceFretPosition> lastFretPosition;
    double fretTransitionRemaining = 0;

    static double strumCyclesPerSecond(VisualPerformanceStrumming strumming);
    static double headCyclesPerSecond(VisualPerformanceHeadMotion headMotion);
    // 0 for every motion under reduced motion.
    static double targetHeadAmplitude(VisualPerformanceHeadMotion headMotion, bool reducedMotion);

    void reset() { *this = GuitaristChoreographyContinuity{}; }
    GuitaristChoreographySnapshot project(double position, VisualPerformanceStrumming strumming,
                                          VisualPerformanceFretPosition fretPosition,
                                          VisualPerformanceHeadMotion headMotion, bool reducedMotion);
    bool operator==(const GuitaristChoreographyContinuity&) const = default;
};

enum class GuitaristPrimaryPoseIntent { restingFret, fretTransition, strumUp, strumDown };

namespace GuitaristChoreographyPolicy {
GuitaristPrimaryPoseIntent primaryPoseIntent(VisualPerformanceStrumming strumming,
                                             const GuitaristChoreographySnapshot& continuity);
}  // namespace GuitaristChoreographyPolicy

}  // namespace glimmets
