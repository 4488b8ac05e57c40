// The reunion's clock and where it puts the two panels.

#include "Characters/PeanutButterJelly/PeanutButterJellyPairSequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace glimmets {
namespace {

using PairPhase = PeanutButterJellyPairPhase;
using Sequence = PeanutButterJellyPairSequence;
using Tuning = PeanutButterJellyPairTuning;
namespace Geometry = PeanutButterJellyPairGeometry;

// The phases a sequence passes through under steps of `dt` until it completes (at most 1000 steps).
std::vector<PairPhase> phasesOf(Sequence sequence, double dt, int* stepsTaken = nullptr) {
    // The list starts with the initial phase and gains an entry each time advance() reports a
    // change. The 1000-step cap keeps a sequence that never completes from looping forever.
    std::vector<PairPhase> phases{sequence.phase()};
    int steps = 0;
    while (sequence.phase() != PairPhase::complete && steps < 1000) {
        if (sequence.advance(dt)) phases.push_back(sequence.phase());
        ++steps;
    }
    // stepsTaken is optional; it is written only when the caller passes a pointer.
    if (stepsTaken) *stepsTaken = steps;
    return phases;
}

// beginImmediately jumps from waiting straight to approaching. The expected step counts are 0.7 /
// 0.05 = 14, 0.4 / 0.05 = 8 and 0.35 / 0.05 = 7.
TEST(PeanutButterJellyModels, SequenceAskedForByTheUserSkipsNoticingAndLastsItsThreeLaterPhases) {
    Sequence sequence(0, Tuning{});
    sequence.beginImmediately();
    EXPECT_EQ(sequence.phase(), PairPhase::approaching);
    int steps = 0;
    EXPECT_EQ(phasesOf(sequence, 0.05, &steps),
              (std::vector<PairPhase>{PairPhase::approaching, PairPhase::reaching, PairPhase::fingertipTouch,
                                      PairPhase::complete}));
    EXPECT_EQ(steps, 14 + 8 + 7);  // 0.7 s, 0.4 s, 0.35 s (a step can overrun each by less than 0.05 s)

    // phasesOf worked on a copy, so this sequence is still at the start of approaching. After 0.1
    // s, a second beginImmediately neither restarts the phase nor resets its elapsed time.
    sequence.advance(0.1);
    sequence.beginImmediately();
    EXPECT_EQ(sequence.phase(), PairPhase::approaching) << "only from waiting";
    EXPECT_NEAR(sequence.elapsedInPhase(), 0.1, 1e-12);
}

// Zero and negative steps change nothing: the sequence still equals a freshly built one.
TEST(PeanutButterJellyModels, SequenceChangesAtMostOnePhasePerAdvanceAndCarriesNothingOver) {
    Sequence sequence(0, Tuning{});
    EXPECT_FALSE(sequence.advance(0));
    EXPECT_FALSE(sequence.advance(-1));
    EXPECT_EQ(sequence, Sequence(0, Tuning{})) << "no change for a step that is not positive";
    EXPECT_TRUE(sequence.advance(1e-6)) << "a notice delay of 0 ends at the first positive step";
    EXPECT_EQ(sequence.phase(), PairPhase::noticing);

    // Even a 5 s step moves only one phase forward.
    EXPECT_TRUE(sequence.advance(5));
    EXPECT_EQ(sequence.phase(), PairPhase::approaching);
    EXPECT_TRUE(sequence.advance(5));
    // The new phase starts at 0 elapsed, so the overrun is dropped. A 0.1 s step then gives 0.1 /
    // 0.4 = 0.25 of the 0.4 s reach.
    EXPECT_EQ(sequence.phase(), PairPhase::reaching);
    EXPECT_EQ(sequence.elapsedInPhase(), 0);
    EXPECT_EQ(sequence.phaseProgress(), 0);
    sequence.advance(0.1);
    EXPECT_NEAR(sequence.phaseProgress(), 0.25, 1e-12);
    sequence.advance(5);
    sequence.advance(5);
    // Complete reports progress 1 and ignores further steps.
    EXPECT_EQ(sequence.phase(), PairPhase::complete);
    EXPECT_EQ(sequence.phaseProgress(), 1);
    EXPECT_FALSE(sequence.advance(5)) << "complete is final";
}

// A zero notice duration and a negative approach duration each last exactly one step. A negative
// delay is clamped to 0.
TEST(PeanutButterJellyModels, SequencePhasesWithoutLengthAreLeftAtTheNextStep) {
    Tuning tuning;
    tuning.noticeDuration = 0;
    tuning.approachDuration = -2;
    Sequence sequence(-3, tuning);
    EXPECT_EQ(sequence.noticeDelay(), 0) << "a negative delay counts as none";
    EXPECT_EQ(sequence.phaseProgress(), 0);
    // With one phase change per step, all six phases appear in order.
    EXPECT_EQ(phasesOf(sequence, 0.01),
              (std::vector<PairPhase>{PairPhase::waiting, PairPhase::noticing, PairPhase::approaching,
                                      PairPhase::reaching, PairPhase::fingertipTouch, PairPhase::complete}));
    // phasesOf copied the sequence, so the original is still waiting. The first step moves it to
    // noticing, whose progress is 0 because its length is 0.
    sequence.advance(0.01);
    EXPECT_EQ(sequence.phase(), PairPhase::noticing);
    EXPECT_EQ(sequence.phaseProgress(), 0);

    // With a 1.5 s delay, 0.75 s of waiting gives 0.5 progress.
    Sequence delayed(1.5, Tuning{});
    delayed.advance(0.75);
    EXPECT_EQ(delayed.phase(), PairPhase::waiting);
    EXPECT_NEAR(delayed.phaseProgress(), 0.5, 1e-12);
}

// The bounds are set reversed, with minimum 2 and maximum 1. The fraction is clamped to 0..1 and
// mapped from 1 to 2. So 0.5 gives 1.5, 1.7 clamps to 1 and gives 2, and -4 clamps to 0 and gives
// 1.
TEST(PeanutButterJellyModels, TuningDrawsItsNoticeDelayBetweenBoundsGivenEitherWay) {
    Tuning tuning;
    tuning.minimumNoticeDelay = 2;
    tuning.maximumNoticeDelay = 1;
    EXPECT_DOUBLE_EQ(tuning.noticeDelay(0.5), 1.5);
    EXPECT_DOUBLE_EQ(tuning.noticeDelay(1.7), 2);
    EXPECT_DOUBLE_EQ(tuning.noticeDelay(-4), 1);
    // Default tuning always draws a notice delay of 0, and its active sequence lasts 1.8 s.
    EXPECT_DOUBLE_EQ(Tuning{}.noticeDelay(0.8), 0);
    EXPECT_NEAR(Tuning{}.activeSequenceDuration(), 1.8, 1e-12);
}

TEST(PeanutButterJellyModels, GeometryPutsPeanutButterLeftAndJellyRight) {
    const Tuning tuning;
    // The solo partner sits 94 points to one side of 500: plus 94 when the flag is true and minus
    // 94 when it is false.
    EXPECT_EQ(Geometry::soloPartnerCenterX(500, true, tuning), 594);
    EXPECT_EQ(Geometry::soloPartnerCenterX(500, false, tuning), 406);

    // The meeting point is the midpoint: (300 + 700) / 2 = 500. The approach centers sit half of
    // 94, that is 47, on either side of it.
    const double meeting = Geometry::meetingX(300, 700);
    EXPECT_EQ(meeting, 500);
    EXPECT_EQ(Geometry::approachCenterX(meeting, true, tuning), 453);
    EXPECT_EQ(Geometry::approachCenterX(meeting, false, tuning), 547);
    // With a contact separation of 60, the two centers sit 30 on either side of the meeting point:
    // 470 and 530.
    Tuning close = tuning;
    close.contactSeparation = 60;
    EXPECT_EQ(Geometry::contactCenterX(meeting, true, close), 470);
    EXPECT_EQ(Geometry::contactCenterX(meeting, false, close), 530);

    // interpolate clamps its fraction to 0..1. A fraction of 0.25 from 300 to 400 gives 325, while
    // 3 and -1 stick to the ends.
    EXPECT_EQ(Geometry::interpolate(300, 453, 0), 300);
    EXPECT_EQ(Geometry::interpolate(300, 400, 0.25), 325);
    EXPECT_EQ(Geometry::interpolate(300, 400, 3), 400);
    EXPECT_EQ(Geometry::interpolate(300, 400, -1), 300);
}

}  // namespace
}  // namespace glimmets
