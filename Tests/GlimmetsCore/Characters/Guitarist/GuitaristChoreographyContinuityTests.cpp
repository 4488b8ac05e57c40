/*
 * Exercises GuitaristChoreographyContinuity, which turns a playback position, the strum, fret and
 * head-motion choices, and a reduced-motion flag into a snapshot. The snapshot holds strum phase,
 * head phase, head amplitude scale and a fret-transition flag. Successive project calls carry
 * state: the first call, or a jump, seeds phases from the position, while a small forward step
 * advances them. Amplitude ramps and fret transitions play out across calls.
 * GuitaristChoreographyPolicy then maps a strumming kind and a snapshot to a primary pose intent.
 */
#include "Characters/Guitarist/GuitaristChoreographyContinuity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace glimmets {
namespace {

using Strum = VisualPerformanceStrumming;
using Fret = VisualPerformanceFretPosition;
using Head = VisualPerformanceHeadMotion;

// Seeded phases are the fractional part of position × rate. The expected values imply 2.2 strums/s
// for high energy, since frac(4.4) = 0.4 and 0.4 + 0.1 × 2.2 = 0.62. They imply 0.8 head cycles/s
// for a nod, since frac(1.6) = 0.6 and 0.6 + 0.08 = 0.68.
TEST(GuitaristChoreographyContinuity, FirstProjectionSeedsFromThePositionThenAdvances) {
    GuitaristChoreographyContinuity continuity;
    const auto first = continuity.project(2.0, Strum::highEnergyAttack, Fret::lowNeck, Head::nod, false);
    EXPECT_TRUE(first.discontinuity);
    EXPECT_NEAR(first.strumPhase, 0.4, 1e-9);
    EXPECT_NEAR(first.headPhase, 0.6, 1e-9);
    // A seed sets the nod amplitude of 0.3 at once instead of ramping to it.
    EXPECT_NEAR(first.headAmplitudeScale, 0.3, 1e-12);
    EXPECT_FALSE(first.showFretTransitionPose);

    const auto next = continuity.project(2.1, Strum::highEnergyAttack, Fret::lowNeck, Head::nod, false);
    EXPECT_FALSE(next.discontinuity);
    EXPECT_NEAR(next.strumPhase, 0.62, 1e-9);
    EXPECT_NEAR(next.headPhase, 0.68, 1e-9);
    EXPECT_NEAR(next.headAmplitudeScale, 0.3, 1e-12);
}

// Switching from nod (0.3) to headbang (1.0) moves about 0.333 per 0.1 s: 0.633, then 0.967, then
// held at 1.0.
TEST(GuitaristChoreographyContinuity, HeadAmplitudeRampsInsteadOfJumping) {
    GuitaristChoreographyContinuity continuity;
    continuity.project(1.0, Strum::sustained, Fret::midNeck, Head::nod, false);
    std::vector<double> amplitudes;
    for (double position : {1.1, 1.2, 1.3, 1.4}) {
        amplitudes.push_back(
            continuity.project(position, Strum::sustained, Fret::midNeck, Head::highEnergyHeadbang, false)
                .headAmplitudeScale);
    }
    EXPECT_NEAR(amplitudes[0], 0.6333333, 1e-6);
    EXPECT_NEAR(amplitudes[1], 0.9666667, 1e-6);
    EXPECT_NEAR(amplitudes[2], 1.0, 1e-12);
    EXPECT_NEAR(amplitudes[3], 1.0, 1e-12);
    // Reduced motion brings it down again along the same ramp.
    EXPECT_NEAR(continuity.project(1.5, Strum::sustained, Fret::midNeck, Head::highEnergyHeadbang, true)
                    .headAmplitudeScale,
                0.6666667, 1e-6);
}

// Both a 0.6 s jump forward and a 0.1 s step back reseed. Moderate strumming runs at 1.6/s and a
// moderate headbang at 1.35/s, and the seed jumps straight to amplitude 0.65.
TEST(GuitaristChoreographyContinuity, JumpsForwardOrBackReseedFromThePosition) {
    for (double jumpTo : {3.6, 2.9}) {
        GuitaristChoreographyContinuity continuity;
        continuity.project(2.9, Strum::moderateAttack, Fret::lowNeck, Head::neutral, false);
        continuity.project(3.0, Strum::moderateAttack, Fret::lowNeck, Head::neutral, false);
        const auto snapshot = continuity.project(jumpTo, Strum::moderateAttack, Fret::midNeck, Head::moderateHeadbang,
                                                 false);
        EXPECT_TRUE(snapshot.discontinuity) << jumpTo;
        EXPECT_NEAR(snapshot.strumPhase, jumpTo * 1.6 - std::floor(jumpTo * 1.6), 1e-9);
        EXPECT_NEAR(snapshot.headPhase, jumpTo * 1.35 - std::floor(jumpTo * 1.35), 1e-9);
        EXPECT_NEAR(snapshot.headAmplitudeScale, 0.65, 1e-12);
        EXPECT_FALSE(snapshot.showFretTransitionPose) << "a fret change across a jump is no transition";
    }
    // Exactly half a second is still continuous.
    GuitaristChoreographyContinuity continuity;
    continuity.project(1.0, Strum::rest, Fret::neutral, Head::neutral, false);
    EXPECT_FALSE(continuity.project(1.5, Strum::rest, Fret::neutral, Head::neutral, false).discontinuity);
}

// The fret change happens at 1.05. The pose still shows 0.17 s later (1.22) and is gone 0.19 s
// later (1.24).
TEST(GuitaristChoreographyContinuity, FretChangeShowsTheTransitionPoseForItsDuration) {
    GuitaristChoreographyContinuity continuity;
    continuity.project(1.0, Strum::rest, Fret::lowNeck, Head::neutral, false);
    const auto changed = continuity.project(1.05, Strum::rest, Fret::midNeck, Head::neutral, false);
    EXPECT_TRUE(changed.showFretTransitionPose);
    // With resting strumming the transition flag is overridden and the pose stays restingFret.
    EXPECT_EQ(GuitaristChoreographyPolicy::primaryPoseIntent(Strum::rest, changed),
              GuitaristPrimaryPoseIntent::restingFret);
    EXPECT_EQ(GuitaristChoreographyPolicy::primaryPoseIntent(Strum::sustained, changed),
              GuitaristPrimaryPoseIntent::fretTransition);
    EXPECT_TRUE(continuity.project(1.22, Strum::rest, Fret::midNeck, Head::neutral, false).showFretTransitionPose);
    EXPECT_FALSE(continuity.project(1.24, Strum::rest, Fret::midNeck, Head::neutral, false).showFretTransitionPose);
}

// A NaN position returns the neutral snapshot flagged as a discontinuity and clears all state, so
// the next call seeds as if first.
TEST(GuitaristChoreographyContinuity, NonFinitePositionResetsToNeutral) {
    GuitaristChoreographyContinuity continuity;
    continuity.project(2.0, Strum::highEnergyAttack, Fret::lowNeck, Head::nod, false);
    const auto snapshot = continuity.project(std::numeric_limits<double>::quiet_NaN(), Strum::highEnergyAttack,
                                             Fret::lowNeck, Head::nod, false);
    EXPECT_EQ(snapshot, GuitaristChoreographySnapshot::neutral(true));
    EXPECT_EQ(continuity, GuitaristChoreographyContinuity{});
}

// Strum phase below 0.5 is the up-stroke; 0.5 and above is the down-stroke.
TEST(GuitaristChoreographyPolicy, StrumPhaseSplitsUpAndDown) {
    GuitaristChoreographySnapshot snapshot = GuitaristChoreographySnapshot::neutral(false);
    snapshot.strumPhase = 0.49;
    EXPECT_EQ(GuitaristChoreographyPolicy::primaryPoseIntent(Strum::sustained, snapshot),
              GuitaristPrimaryPoseIntent::strumUp);
    snapshot.strumPhase = 0.5;
    EXPECT_EQ(GuitaristChoreographyPolicy::primaryPoseIntent(Strum::sustained, snapshot),
              GuitaristPrimaryPoseIntent::strumDown);
}

}  // namespace
}  // namespace glimmets
