// The Ghost's model: hovering and its beats, the sheet reveal and its log, the click, the bob and the
// detached sheet, the drift between waypoints, flight, and the bounded activity log.

#include "Characters/Ghost/GhostActivityLog.h"
#include "Characters/Ghost/GhostModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace glimmets {
namespace {

using State = GhostState;
using Beat = GhostPersonalityBeat;

// Builds a chooser that returns the same beat, or no beat, on every call, so a test knows exactly
// what plays when a gap runs out.
GhostModel::BeatChooser always(std::optional<Beat> beat) {
    return [beat] { return beat; };
}

// A ghost with default tuning whose every gap lasts `gap` seconds and whose unit draws default to
// 0.5. The default beat of nullopt lets gaps expire with nothing played.
GhostModel makeGhost(std::optional<Beat> beat = std::nullopt, double gap = 3.2, UnitRandom unit = [] { return 0.5; }) {
    return GhostModel({}, always(beat), [gap] { return gap; }, std::move(unit));
}

// Steps in slices of at most 0.05 s (the model's clamp) until `seconds` have passed.
void run(GhostModel& ghost, double seconds) {
    // The 1e-12 bound keeps floating-point leftovers from subtracting 0.05 from causing an extra,
    // near-empty step. The last step takes whatever remains, so 0.15 runs as three steps.
    for (double left = seconds; left > 1e-12; left -= 0.05) ghost.step(std::min(left, 0.05));
}

// Steps 50 ms at a time, for at most 1000 steps (50 s), until the ghost is in `state`. A failed
// ASSERT here ends only this helper.
void until(GhostModel& ghost, State state) {
    for (int i = 0; i < 1000 && ghost.state() != state; ++i) ghost.step(0.05);
    ASSERT_EQ(ghost.state(), state);
}

// Counts `event` in the shared static log, which is why the log tests reset it around every test.
std::size_t count(GhostActivityEvent event) {
    std::size_t n = 0;
    for (GhostActivityEvent e : GhostActivityLog::recordedEvents()) n += e == event;
    return n;
}

// A 1600×900 playfield at 0,0, the given origin, a 104×128 extent and the floor-lock flag. With
// this extent the feet sit 52 points right of the origin at the origin's y.
GlimmetRoamingContext context(DesktopPoint origin, bool locksToFloor) {
    return {{0, 0, 1600, 900}, origin, {104, 128}, locksToFloor};
}

// Empties the static activity log before and after each test, so events never carry over between
// tests.
struct GhostModelLog : testing::Test {
    void SetUp() override { GhostActivityLog::reset(); }
    void TearDown() override { GhostActivityLog::reset(); }
};

TEST(GhostModel, AStepOfZeroOrLessChangesNothingAndALongOneCountsAsFiftyMilliseconds) {
    GhostModel ghost = makeGhost();
    ghost.release({100, 0});
    // Zero, negative and NaN steps each return a zero move and leave the release velocity as it
    // was.
    for (double dt : {0.0, -1.0, std::nan("")}) {
        EXPECT_EQ(ghost.step(dt), (DesktopPoint{})) << dt;
        EXPECT_EQ(ghost.velocity(), (DesktopPoint{100, 0})) << dt;
    }
    GhostModel clamped = makeGhost();
    clamped.release({100, 0});
    // The 0.3 s step is clamped to 0.05 s, so its move must equal a fresh ghost's 0.05 s step.
    const DesktopPoint longStep = ghost.step(0.3);
    EXPECT_EQ(longStep, clamped.step(0.05));
    // The release had no vertical speed, so after one clamped step y is -1700·0.05 = -85.
    EXPECT_NEAR(ghost.velocity().y, -1700 * 0.05, 1e-9) << "gravity for 0.05 s";
    // Drag of 0.98 per second, raised to the step length, scales the 100 pt/s before the move:
    // 0.05·100·0.98^0.05 ≈ 4.995 points.
    EXPECT_NEAR(longStep.x, 0.05 * 100 * std::pow(0.98, 0.05), 1e-9) << "horizontal drag only";
}

TEST_F(GhostModelLog, ABooDueAfterItsGapHoversStillThenBoosForASecondAndLogsOnce) {
    GhostModel ghost = makeGhost(Beat::boo, 3.2);
    double hovered = 0;
    // The 10 s cap stops the loop if no boo ever starts.
    while (ghost.state() == State::sheetedIdle && hovered < 10) {
        EXPECT_EQ(ghost.step(0.04), (DesktopPoint{})) << "no context: no drift";
        hovered += 0.04;
    }
    // Eighty steps of 0.04 s reach 3.2 s. The 0.041 tolerance allows for one step of overshoot.
    EXPECT_NEAR(hovered, 3.2, 0.041) << "the gap";
    ASSERT_EQ(ghost.state(), State::sheetedBoo);
    EXPECT_TRUE(ghost.isPersonalityBeat());
    // At 0.998 s the boo is still running. The 0.004 step below crosses its 1 s length, and only
    // then is the event logged.
    run(ghost, 0.998);
    EXPECT_EQ(ghost.state(), State::sheetedBoo);
    EXPECT_EQ(count(GhostActivityEvent::booBeatCompleted), 0u);
    ghost.step(0.004);
    EXPECT_EQ(ghost.state(), State::sheetedIdle);
    EXPECT_EQ(GhostActivityLog::recordedEvents(), std::vector{GhostActivityEvent::booBeatCompleted});
}

TEST(GhostModel, EveryBeatRunsItsOwnDurationAndNoBeatDrawsAFreshGap) {
    struct Case {
        Beat beat;
        State state;
        double seconds;
    };
    // A gap of 0.05 makes each beat start on the first 0.05 s step. A blink lasts 0.16 s and a
    // shiver 0.65 s.
    for (const Case& c : {Case{Beat::blink, State::sheetedBlink, 0.16}, Case{Beat::shiver, State::sheetedShiver, 0.65}}) {
        GhostModel ghost = makeGhost(c.beat, 0.05);
        ghost.step(0.05);
        ASSERT_EQ(ghost.state(), c.state);
        run(ghost, c.seconds - 0.002);
        EXPECT_EQ(ghost.state(), c.state) << "not yet";
        ghost.step(0.004);
        EXPECT_EQ(ghost.state(), State::sheetedIdle);
    }
    int gaps = 0;
    // The gap source counts its calls and always answers 0.49. Since no beat is ever chosen, every
    // expiry draws a new gap.
    GhostModel calm({}, always(std::nullopt), [&gaps] { return ++gaps, 0.49; }, [] { return 0.5; });
    run(calm, 2.0);
    EXPECT_EQ(calm.state(), State::sheetedIdle);
    // Steps fall on multiples of 0.05, so a 0.49 s gap expires at 0.5 s. That gives four expiries
    // in 2 s, plus the first gap.
    EXPECT_EQ(gaps, 1 + 4) << "the first gap and one per half second";
    GhostModel idle = makeGhost();
    // The shiver succeeds from idle. The two calls that follow fail because the ghost is now
    // shivering.
    EXPECT_TRUE(idle.beginShiver());
    EXPECT_FALSE(idle.beginBlink()) << "beats start only from sheetedIdle";
    EXPECT_FALSE(idle.beginBoo());
}

TEST_F(GhostModelLog, AnUndisturbedRevealPassesItsSevenStatesOnTimeAndLogsOnce) {
    // A 100 s gap keeps every beat out of the 4.9 s reveal, which is 0.2+0.3+2.0+0.7+0.7+0.6+0.4
    // seconds.
    GhostModel ghost = makeGhost(std::nullopt, 100);
    ASSERT_TRUE(ghost.poke());
    const std::pair<State, double> reveal[] = {
        {State::revealStarting, 0.2}, {State::sheetLifting, 0.3},   {State::skeletonRevealed, 2.0},
        {State::skeletonStunned, 0.7}, {State::skeletonRattle, 0.7}, {State::sheetReturning, 0.6},
        {State::redraping, 0.4},
    };
    for (const auto& [state, seconds] : reveal) {
        ASSERT_EQ(ghost.state(), state);
        EXPECT_TRUE(ghost.isRevealInProgress());
        EXPECT_EQ(ghost.simulationActivityClass(), GlimmetActivityClass::active);
        // Each state holds until 2 ms before its length runs out, then the 4 ms step below moves
        // it on.
        run(ghost, seconds - 0.002);
        EXPECT_EQ(ghost.state(), state) << "2 ms short";
        ghost.step(0.004);
    }
    EXPECT_EQ(ghost.state(), State::sheetedIdle);
    EXPECT_EQ(GhostActivityLog::recordedEvents(), std::vector{GhostActivityEvent::sheetRevealCompleted});

    GhostActivityLog::reset();
    GhostModel grabbed = makeGhost(std::nullopt, 100);
    grabbed.poke();
    // At 1.0 s into the reveal the ghost is past 0.2+0.3 and inside the 2 s skeletonRevealed
    // stretch.
    run(grabbed, 1.0);
    ASSERT_EQ(grabbed.state(), State::skeletonRevealed);
    grabbed.grab();
    EXPECT_TRUE(grabbed.isHeld());
    grabbed.release({});
    grabbed.land();
    // One second covers the 0.35 s landing, so the ghost is hovering again.
    run(grabbed, 1.0);
    EXPECT_EQ(grabbed.state(), State::sheetedIdle);
    EXPECT_TRUE(GhostActivityLog::recordedEvents().empty()) << "a reveal cut short logs nothing";
}

TEST(GhostModel, AClickStartsTheRevealFromAnyHoveringStateOnly) {
    for (Beat beat : {Beat::blink, Beat::shiver, Beat::boo}) {
        // A gap of 0.05 puts the ghost into its beat after a single step.
        GhostModel ghost = makeGhost(beat, 0.05);
        ghost.step(0.05);
        ASSERT_TRUE(ghost.isPersonalityBeat());
        EXPECT_TRUE(ghost.canStartReveal());
        EXPECT_TRUE(ghost.poke()) << "a beat is a hovering state";
        EXPECT_EQ(ghost.state(), State::revealStarting);
    }
    GhostModel ghost = makeGhost(std::nullopt, 100);
    ghost.poke();
    // skeletonRattle is deep inside the reveal, where poke is refused.
    until(ghost, State::skeletonRattle);
    EXPECT_FALSE(ghost.poke());
    EXPECT_EQ(ghost.state(), State::skeletonRattle);
    // Releasing during the reveal puts the ghost into flight, so every poke below meets a
    // non-hovering state.
    ghost.release({0, 10});
    EXPECT_FALSE(ghost.poke()) << "in flight";
    ghost.land();
    EXPECT_FALSE(ghost.poke()) << "while landing";
    ghost.grab();
    EXPECT_FALSE(ghost.poke()) << "while held";
    EXPECT_EQ(ghost.state(), State::grabbed);
}

TEST(GhostModel, TheSheetRisesOffStaysOffAndComesBackDuringTheReveal) {
    GhostModel ghost = makeGhost(std::nullopt, 100);
    ghost.poke();
    EXPECT_EQ(ghost.sheetDetachedProgress(), 0) << "revealStarting";
    until(ghost, State::sheetLifting);
    EXPECT_EQ(ghost.sheetDetachedProgress(), 0);
    // Three 0.05 s steps into the 0.3 s lift give 0.15/0.3 = 0.5 detached.
    ghost.step(0.05);
    ghost.step(0.05);
    ghost.step(0.05);
    EXPECT_NEAR(ghost.sheetDetachedProgress(), 0.5, 1e-9);
    EXPECT_TRUE(ghost.showsDetachedSheet());
    EXPECT_NEAR(ghost.authoredProgress(), 0.5, 1e-9);
    // These 0.15 s finish the lift.
    run(ghost, 0.15);
    for (State bare : {State::skeletonRevealed, State::skeletonStunned, State::skeletonRattle}) {
        until(ghost, bare);
        EXPECT_EQ(ghost.sheetDetachedProgress(), 1);
        EXPECT_TRUE(ghost.showsSkeleton());
    }
    until(ghost, State::sheetReturning);
    EXPECT_EQ(ghost.sheetDetachedProgress(), 1);
    // 0.15 s of the 0.6 s return brings the sheet a quarter of the way back: 1 − 0.25 = 0.75.
    run(ghost, 0.15);
    EXPECT_NEAR(ghost.sheetDetachedProgress(), 0.75, 1e-9);
    while (ghost.state() == State::sheetReturning) ghost.step(0.05);
    EXPECT_EQ(ghost.state(), State::redraping);
    EXPECT_EQ(ghost.sheetDetachedProgress(), 0);
    EXPECT_FALSE(ghost.showsSkeleton());

    // With lift and return lengths of zero, the progress jumps straight to its end value when the
    // state begins.
    GhostTuning instant;
    instant.sheetLiftDuration = 0;
    instant.sheetReturnDuration = 0;
    GhostModel quick(instant, always(std::nullopt), [] { return 100.0; }, [] { return 0.5; });
    quick.poke();
    until(quick, State::sheetLifting);
    EXPECT_EQ(quick.sheetDetachedProgress(), 1) << "no lift time: off at once";
    EXPECT_EQ(quick.authoredProgress(), 1);
}

TEST(GhostModel, TheHoverPhaseRunsOnlyWhileHoveringAndRestartsAfterAReveal) {
    // With a 1.29 s gap, the shiver starts after 1.3 s, on the step that passes the gap. The
    // phases below imply a 2.6 s hover period.
    GhostModel ghost = makeGhost(Beat::shiver, 1.29);
    // 0.65/2.6 = 0.25 of the period.
    run(ghost, 0.65);
    EXPECT_NEAR(ghost.hoverPhase(), 0.25, 1e-9);
    run(ghost, 0.65);
    ASSERT_EQ(ghost.state(), State::sheetedShiver);
    EXPECT_NEAR(ghost.hoverPhase(), 0.5, 1e-9);
    ghost.step(0.05);
    // The phase is (1.3 + 0.05)/2.6, because the bob keeps running during a beat.
    EXPECT_NEAR(ghost.hoverPhase(), 1.35 / 2.6, 1e-9) << "the bob runs on through a beat";
    ghost.poke();
    ghost.step(0.05);
    EXPECT_EQ(ghost.hoverPhase(), 0) << "not hovering";
    // The reset sets the phase back to 0, so the next step counts from zero.
    ghost.resetToSheetedIdle();
    EXPECT_EQ(ghost.hoverPhase(), 0);
    ghost.step(0.05);
    EXPECT_NEAR(ghost.hoverPhase(), 0.05 / 2.6, 1e-9) << "from phase 0 again";

    GhostTuning still;
    still.hoverPeriod = 0;
    GhostModel flat(still, always(std::nullopt), [] { return 100.0; }, [] { return 0.5; });
    // A zero period is treated as 1 ms: 0.0015/0.001 = 1.5, whose fractional part is 0.5.
    flat.step(0.0015);
    EXPECT_NEAR(flat.hoverPhase(), 0.5, 1e-6) << "a period of 0 counts as 1 ms";
}

TEST(GhostModel, ItDriftsAtTwentyFourPointsASecondAndPicksANewWaypointOnArrival) {
    // The draws cycle through this list. Each waypoint chosen off the floor takes two of them.
    std::vector<double> units{0.9, 0.9, 0.1, 0.1, 0.5, 0.5};
    std::size_t next = 0;
    GhostModel ghost = makeGhost(std::nullopt, 100, [&] { return units[next++ % units.size()]; });
    EXPECT_FALSE(ghost.wantsGroundMotion()) << "no context";
    EXPECT_EQ(ghost.simulationActivityClass(), GlimmetActivityClass::idle);
    ghost.updateRoamingContext(context({200, 300}, false));
    // One sixtieth of a second at 24 pt/s is a 0.4 pt move.
    const DesktopPoint move = ghost.step(1.0 / 60);
    ASSERT_TRUE(ghost.groundRoaming().target.has_value());
    const DesktopPoint target = *ghost.groundRoaming().target;
    // The origin (200, 300) plus half the 104-point width gives feet at (252, 300).
    const DesktopPoint feet{252, 300};
    const double distance = std::hypot(target.x - feet.x, target.y - feet.y);
    // The waypoint must lie more than 14 points away, so this step is a plain move with no
    // arrival.
    ASSERT_GT(distance, 14);
    EXPECT_NEAR(std::hypot(move.x, move.y), 0.4, 1e-9);
    EXPECT_NEAR(move.x / 0.4, (target.x - feet.x) / distance, 1e-9) << "straight at the waypoint";
    EXPECT_NEAR(move.y / 0.4, (target.y - feet.y) / distance, 1e-9);
    EXPECT_TRUE(ghost.wantsGroundMotion());
    EXPECT_EQ(ghost.simulationActivityClass(), GlimmetActivityClass::active);

    // Within 14 points (measured with the whole dy) the next waypoint is chosen in the same step.
    ghost.updateRoamingContext(context({target.x - 52 - 6, target.y + 12}, false));
    // With the origin 58 left and 12 below the target, the feet sit at dx 6, dy 12, which is about
    // 13.4 points away. That is under 14, so the ghost arrives.
    const DesktopPoint last = ghost.step(1.0 / 60);
    EXPECT_NEAR(std::hypot(last.x, last.y), 0.4, 1e-9) << "the move still goes toward the old one";
    EXPECT_NE(*ghost.groundRoaming().target, target);

    ghost.hitHorizontalBoundary();
    // The first waypoint, the arrival and the side edge each take two draws, six in all.
    EXPECT_EQ(next, 6u) << "a side edge picks another waypoint (two draws off the floor)";
}

TEST(GhostModel, OnTheFloorItNeverDriftsVertically) {
    double unit = 0.0;
    // The draws alternate 0.95 and 0.05, sending waypoints to opposite sides, while the origin
    // creeps 0.4 points per step.
    GhostModel ghost = makeGhost(std::nullopt, 100, [&] { return unit = unit > 0.5 ? 0.05 : 0.95; });
    for (int i = 0; i < 600; ++i) {
        ghost.updateRoamingContext(context({100 + i * 0.4, 250}, true));
        EXPECT_EQ(ghost.step(1.0 / 30).y, 0) << i;
    }
}

TEST(GhostModel, AnImpulseOfSixteenThrowsItInAnyStateAndAShorterOneDoesNot) {
    GhostModel hovering = makeGhost();
    // A magnitude of 15.9 is below the threshold of 16 and leaves the ghost hovering. Exactly 16
    // throws it.
    hovering.applyContactImpulse({15.9, 0});
    EXPECT_EQ(hovering.state(), State::sheetedIdle);
    hovering.applyContactImpulse({0, 16});
    EXPECT_EQ(hovering.state(), State::flying);
    EXPECT_EQ(hovering.velocity(), (DesktopPoint{0, 16}));
    hovering.applyContactImpulse({1, 1});
    EXPECT_EQ(hovering.velocity(), (DesktopPoint{1, 1})) << "in flight any impulse replaces the velocity";

    GhostModel revealing = makeGhost();
    revealing.poke();
    revealing.applyContactImpulse({-16, 0});
    EXPECT_EQ(revealing.state(), State::flying);
    GhostModel held = makeGhost();
    held.grab();
    // The impulse (12, 12) has a magnitude of about 16.97, enough to throw the ghost even while it
    // is held.
    held.applyContactImpulse({12, 12});
    EXPECT_EQ(held.state(), State::flying);
}

TEST(GhostModel, SideEdgesCeilingAndLandingActOnlyWhereTheyShould) {
    GhostModel ghost = makeGhost();
    ghost.release({200, 300});
    ghost.hitHorizontalBoundary();
    // A side edge reverses x and scales it by 0.3: 200 becomes −60.
    EXPECT_EQ(ghost.velocity(), (DesktopPoint{-60, 300}));
    ghost.hitCeiling();
    EXPECT_EQ(ghost.velocity(), (DesktopPoint{-60, 0}));
    EXPECT_TRUE(ghost.isAirborne());
    EXPECT_EQ(ghost.presentation(), (GlimmetPresentation{false, false, 0}));
    ghost.land();
    EXPECT_EQ(ghost.state(), State::landing);
    EXPECT_EQ(ghost.velocity(), (DesktopPoint{}));
    EXPECT_EQ(ghost.simulationActivityClass(), GlimmetActivityClass::realtime);
    run(ghost, 0.15);
    // 0.15 s of the 0.35 s landing.
    EXPECT_NEAR(ghost.presentation().landingProgress, 0.15 / 0.35, 1e-9);
    EXPECT_TRUE(ghost.presentation().landing);
    ghost.land();
    EXPECT_EQ(ghost.state(), State::landing) << "land() outside a flight does nothing";
    // 0.15 + 0.2 completes the 0.35 s landing.
    run(ghost, 0.2);
    EXPECT_EQ(ghost.state(), State::sheetedIdle);
    EXPECT_EQ(ghost.presentation(), (GlimmetPresentation{false, true, 1}));

    // A shivering ghost ignores edges and the ceiling: it has no velocity and stays in its beat.
    GhostModel shivering = makeGhost(Beat::shiver, 0.05);
    shivering.step(0.05);
    shivering.hitHorizontalBoundary();
    shivering.hitCeiling();
    EXPECT_EQ(shivering.state(), State::sheetedShiver);
    EXPECT_EQ(shivering.velocity(), (DesktopPoint{}));
}

TEST(GhostModel, PutAwayBringsItBackToAStillHoverWithAFreshGap) {
    double gap = 4;
    GhostModel ghost({}, always(std::nullopt), [&gap] { return gap; }, [] { return 0.5; });
    ghost.release({300, 300});
    // The gap changes after construction, so reading 6 below proves the put-away drew a fresh gap.
    gap = 6;
    EXPECT_TRUE(ghost.resetForPutAway()) << "the host syncs the view afterwards";
    EXPECT_EQ(ghost.state(), State::sheetedIdle);
    EXPECT_EQ(ghost.velocity(), (DesktopPoint{}));
    EXPECT_EQ(ghost.personalityGap(), 6);
    EXPECT_FALSE(ghost.isHeld());
}

TEST(GhostModel, TheCataloguesBeatDrawsSplitTheUnitAsDocumented) {
    // Below 0.04 gives a boo, below 0.16 a shiver, below 0.44 a blink, and anything higher gives
    // no beat.
    const std::pair<double, std::optional<Beat>> cases[] = {
        {0.0, Beat::boo},     {0.0399, Beat::boo},   {0.04, Beat::shiver},     {0.1599, Beat::shiver},
        {0.16, Beat::blink},  {0.4399, Beat::blink}, {0.44, std::nullopt},     {0.999, std::nullopt},
    };
    for (const auto& [r, beat] : cases) EXPECT_EQ(GhostModel::personalityBeat(r), beat) << r;
    // Each default-built ghost draws its own gap, and 200 of them all fall between 3.2 and 7.0.
    for (int i = 0; i < 200; ++i) {
        const GhostModel ghost;
        EXPECT_GE(ghost.personalityGap(), 3.2);
        EXPECT_LE(ghost.personalityGap(), 7.0);
    }
}

TEST_F(GhostModelLog, TheLogKeepsOnlyTheNewest256Events) {
    // 100 boos followed by 200 reveal events. Keeping the newest 256 drops the first 44 boos, so
    // 56 remain at the front.
    for (int i = 0; i < 300; ++i) {
        GhostActivityLog::record(i < 100 ? GhostActivityEvent::booBeatCompleted : GhostActivityEvent::sheetRevealCompleted);
    }
    const auto events = GhostActivityLog::recordedEvents();
    ASSERT_EQ(events.size(), GhostActivityLog::capacity);
    EXPECT_EQ(GhostActivityLog::capacity, 256u);
    EXPECT_EQ(count(GhostActivityEvent::booBeatCompleted), 56u) << "the oldest 44 boos were dropped";
    EXPECT_EQ(events.front(), GhostActivityEvent::booBeatCompleted);
    EXPECT_EQ(events.back(), GhostActivityEvent::sheetRevealCompleted);
}

}  // namespace
}  // namespace glimmets
