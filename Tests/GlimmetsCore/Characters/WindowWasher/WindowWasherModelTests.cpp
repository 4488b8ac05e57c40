// The Window Washer: his cycle of idle, walk, ladder, climb and ride with scrub stops; the ladder's
// height; being thrown at a side; the stain wipe; and the geometry of the seek.

#include "Characters/WindowWasher/WindowWasherModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <set>
#include <vector>

namespace glimmets {
namespace {

using State = WindowWasherState;

// Unit draws handed out in order, then 0.5 for ever.
UnitRandom draws(std::deque<double> values) {
    // The deque is copied into a mutable lambda, so each generator uses up its own queue; once the
    // queue is empty, every draw is 0.5.
    return [values]() mutable {
        if (values.empty()) return 0.5;
        const double v = values.front();
        values.pop_front();
        return v;
    };
}

// Steps in 0.05-s ticks until the state changes or `limit` seconds pass; returns the time taken and
// adds up the displacement.
double runUntilStateChanges(WindowWasherModel& washer, double limit, DesktopPoint* moved = nullptr) {
    // The time includes the tick that changed the state, so results are multiples of 0.05 that can
    // run one tick past the change; the tests allow 0.051 for this. If the state never changes,
    // the loop stops at the first multiple at or past limit.
    const State start = washer.state();
    double t = 0;
    while (washer.state() == start && t < limit) {
        const DesktopPoint d = washer.step(0.05);
        // The displacement of the tick that changes the state is added as well.
        if (moved) *moved += d;
        t += 0.05;
    }
    return t;
}

TEST(WindowWasherModel, RunsTheWholeCycleIdleWalkDeployClimbAndRideWithScrubStops) {
    // Draws: the first idle (made), the idle after landing, facing (right), walk length, ladder fraction.
    WindowWasherModel washer({}, draws({0, 1, 0.9, 0, 0.4}));
    EXPECT_EQ(washer.state(), State::descending) << "a new washer rides down first";
    // Landing from the opening ride makes him idle with the landing pose showing.
    washer.land();
    ASSERT_EQ(washer.state(), State::idle);
    EXPECT_TRUE(washer.presentation().landing);
    EXPECT_EQ(washer.simulationActivityClass(), GlimmetActivityClass::idle);
    // The height noted here, 800, sets the ladder height later.
    washer.noteWindowHeight(800);
    // The second draw, 1, picks the longest idle, 8.5 s.
    EXPECT_NEAR(runUntilStateChanges(washer, 20), 8.5, 0.051) << "idle of idleMax";
    ASSERT_EQ(washer.state(), State::walking);
    // The draw of 0.9 faces him right.
    EXPECT_EQ(washer.facing(), 1);
    EXPECT_TRUE(washer.wantsGroundMotion());
    EXPECT_EQ(washer.simulationActivityClass(), GlimmetActivityClass::active);
    DesktopPoint walked;
    runUntilStateChanges(washer, 10, &walked);
    // At 42 pt/s one tick covers 2.1 pt, which is the shortfall allowed.
    EXPECT_NEAR(walked.x, 90, 42 * 0.05 + 1e-9) << "walkMin, the last step not returned";
    EXPECT_LE(walked.x, 90);
    ASSERT_EQ(washer.state(), State::deploying);
    EXPECT_EQ(washer.ladderHeight(), 400) << "half of 800";
    EXPECT_TRUE(washer.showsLadder());
    // The ladder takes about 0.7 s to deploy before the climb.
    EXPECT_NEAR(runUntilStateChanges(washer, 5), 0.7, 0.051);
    ASSERT_EQ(washer.state(), State::climbing);
    DesktopPoint climbMoved;
    // Climbing 400 pt at 52 pt/s takes 7.69 s.
    EXPECT_NEAR(runUntilStateChanges(washer, 20, &climbMoved), 400.0 / 52, 0.051);
    EXPECT_EQ(climbMoved, (DesktopPoint{})) << "the panel stays; the view grows";
    ASSERT_EQ(washer.state(), State::descending);
    EXPECT_FALSE(washer.showsLadder());
    // The lift equals the ladder height and is handed out once; a second read gives 0.
    EXPECT_EQ(washer.consumeOriginLift(), 400);
    EXPECT_EQ(washer.consumeOriginLift(), 0);
    DesktopPoint rode;
    // The ride lasts 3.4 s before the scrub stop, about -101 pt of vertical travel.
    EXPECT_NEAR(runUntilStateChanges(washer, 10, &rode), 3.4, 0.051);
    EXPECT_NEAR(rode.y, -30 * 3.375, 0.76) << "3.4 s at 30 pt/s, the last tick still";
    EXPECT_LE(std::fabs(rode.x), 3.5 + 1e-9) << "a sway, not a drift";
    ASSERT_EQ(washer.state(), State::cleaning);
    // The 0.05-s tick advances the wipe by 0.05 / 3.6 of its 3.6-s length, and the stroke runs 3.5
    // sine cycles over the whole wipe.
    washer.step(1.0);  // clamped to 0.05 s
    EXPECT_NEAR(washer.wipeProgress(), 0.05 / 3.6, 1e-9);
    EXPECT_NEAR(washer.wipeStroke(), std::sin(0.05 / 3.6 * 2 * std::numbers::pi * 3.5), 1e-9);
    // The rest of the wipe takes 3.6 − 0.05 = 3.55 s.
    EXPECT_NEAR(runUntilStateChanges(washer, 10), 3.55, 0.051);
    EXPECT_EQ(washer.state(), State::descending) << "the ride goes on after the scrub";
    washer.land();
    EXPECT_EQ(washer.state(), State::idle);
}

TEST(WindowWasherModel, TheLadderIsAFractionOfTheScreenWithHeadRoomAndAFloor) {
    // Each case holds the height noted, the ladder fractions, the draw that picks one of them, and
    // the ladder height expected.
    struct Case {
        double noted;
        std::vector<double> fractions;
        double draw;
        double ladder;
    };
    // The cases agree with min(fraction × height, max(height − 120, 48)), where the height is
    // first raised to at least 120 and half the height is used when no fractions are given; with
    // three fractions, draws of 0, 0.5 and 0.99 pick the first, second and third.
    const Case cases[] = {
        {120, {0.25, 0.5, 0.75}, 0.0, 30},   // 0.25 × 120
        {120, {0.25, 0.5, 0.75}, 0.5, 48},   // min(max(0, 48), 60)
        {120, {0.25, 0.5, 0.75}, 0.99, 48},  // min(48, 90)
        {50, {0.5}, 0.0, 48},                // the height noted is at least 120
        {800, {0.75}, 0.99, 600},            // one fraction is always used
        {800, {}, 0.1, 400},                 // none: half the height
        {800, {0.9}, 0.5, 680},              // 120 pt of head room
    };
    for (const Case& c : cases) {
        WindowWasherTuning tuning;
        tuning.ladderFractions = c.fractions;
        // A 2.1-pt walk is one tick at 42 pt/s and the idle is one tick, so he reaches deploying
        // within four steps.
        tuning.walkMin = tuning.walkMax = 42 * 0.05;  // one step's walk
        tuning.idleMin = tuning.idleMax = 0.05;
        // Fixed ranges draw nothing: the draws are the facing and the fraction.
        WindowWasherModel washer(tuning, draws({0.5, c.draw}));
        washer.land();
        washer.noteWindowHeight(c.noted);
        EXPECT_EQ(washer.windowHeight(), std::max(c.noted, 120.0));
        for (int i = 0; i < 4 && washer.state() != State::deploying; ++i) washer.step(0.05);
        ASSERT_EQ(washer.state(), State::deploying) << c.noted;
        EXPECT_DOUBLE_EQ(washer.ladderHeight(), c.ladder) << c.noted << " draw " << c.draw;
    }
}

TEST(WindowWasherModel, WithTheLadderOffHeOnlyIdlesAndWalks) {
    WindowWasherTuning tuning;
    tuning.idleMin = tuning.idleMax = 0.1;
    tuning.walkMin = tuning.walkMax = 10;
    // Empty draws give 0.5 every time.
    WindowWasherModel washer(tuning, draws({}));
    // With the ladder off, 400 ticks (20 s) of short idles and 10-pt walks show only idle and
    // walking.
    washer.setLadderEnabled(false);
    washer.land();
    std::set<State> seen;
    for (int i = 0; i < 400; ++i) {
        washer.step(0.05);
        seen.insert(washer.state());
    }
    EXPECT_EQ(seen, (std::set<State>{State::idle, State::walking}));
    // Turned off while the ladder stands: he is idle at once.
    WindowWasherModel climbing(tuning, draws({}));
    climbing.land();
    while (climbing.state() != State::climbing) climbing.step(0.05);
    // Turning the ladder off mid-climb makes him idle at once and clears the ladder height.
    climbing.setLadderEnabled(false);
    EXPECT_EQ(climbing.state(), State::idle);
    EXPECT_EQ(climbing.ladderHeight(), 0);
}

TEST(WindowWasherModel, ThrownAtASideHeRidesDownItAndTheCeilingStopsAClimb) {
    WindowWasherModel washer({}, draws({}));
    washer.grab();
    // While held, he needs realtime simulation.
    EXPECT_EQ(washer.simulationActivityClass(), GlimmetActivityClass::realtime);
    // A release with negative x makes him fly facing left.
    washer.release({-600, 200});
    EXPECT_EQ(washer.state(), State::flying);
    EXPECT_EQ(washer.facing(), -1);
    const DesktopPoint d = washer.step(0.05);
    // Gravity changes the velocity before the move: (200 − 1700 × 0.05) × 0.05 = 5.75 pt up.
    EXPECT_NEAR(d.y, (200 - 1700 * 0.05) * 0.05, 1e-9);
    // A side hit in flight stops him dead and starts a ride down that side; no ladder stood, so
    // there is no lift.
    washer.hitHorizontalBoundary();
    EXPECT_EQ(washer.state(), State::descending);
    EXPECT_EQ(washer.velocity(), (DesktopPoint{}));
    EXPECT_EQ(washer.consumeOriginLift(), 0) << "no ladder, no lift";
    // A side while riding flips the sway instead.
    for (int i = 0; i < 10; ++i) washer.step(0.05);
    washer.hitHorizontalBoundary();
    EXPECT_EQ(washer.state(), State::descending);

    // A one-tick idle, a 1-pt walk and a one-tick deploy bring the climb quickly.
    WindowWasherTuning quick;
    quick.idleMin = quick.idleMax = 0.05;
    quick.walkMin = quick.walkMax = 1;
    quick.deployDuration = 0.05;
    WindowWasherModel climber(quick, draws({}));
    climber.land();
    while (climber.state() != State::climbing) climber.step(0.05);
    // Two ticks of climbing at 52 pt/s reach 5.2 pt.
    climber.step(0.05);
    climber.step(0.05);
    // The ceiling turns the climb into a ride down, and the lift is handed out once.
    climber.hitCeiling();
    EXPECT_EQ(climber.state(), State::descending);
    EXPECT_NEAR(climber.consumeOriginLift(), 52 * 0.1, 1e-9) << "lifted by the height climbed";
    EXPECT_EQ(climber.consumeOriginLift(), 0);
}

TEST(WindowWasherModel, StandStillStopsHimAndRestartsTheIdleClock) {
    WindowWasherTuning tuning;
    // A 1-s idle is 20 ticks, so he is walking after the 21st.
    tuning.idleMin = tuning.idleMax = 1;
    WindowWasherModel washer(tuning, draws({}));
    washer.land();
    for (int i = 0; i < 21; ++i) washer.step(0.05);
    ASSERT_EQ(washer.state(), State::walking);
    // Stand-still ends the walk at once and holds him idle through 2 s of ticks.
    washer.setStandStillEnabled(true);
    EXPECT_EQ(washer.state(), State::idle);
    EXPECT_FALSE(washer.wantsGroundMotion());
    for (int i = 0; i < 40; ++i) washer.step(0.05);
    EXPECT_EQ(washer.state(), State::idle);
    // Turning it off starts the idle over: after 19 ticks he still idles, and the walk has begun
    // by the 21st.
    washer.setStandStillEnabled(false);
    for (int i = 0; i < 19; ++i) washer.step(0.05);
    EXPECT_EQ(washer.state(), State::idle) << "the timer ran again from 0";
    washer.step(0.05);
    washer.step(0.05);
    EXPECT_EQ(washer.state(), State::walking);
}

TEST(WindowWasherModel, AStainWipeRunsFromAnyStateButHeldOrFlyingAndEndsInIdle) {
    WindowWasherModel washer({}, draws({}));
    washer.grab();
    // A wipe cannot begin while he is held or flying, and the state stays as it was.
    EXPECT_FALSE(washer.beginSplatClean());
    EXPECT_EQ(washer.state(), State::grabbed);
    washer.release({});
    EXPECT_FALSE(washer.beginSplatClean()) << "flying";
    EXPECT_FALSE(washer.isCleaningSplat());
    washer.hitHorizontalBoundary();  // now riding
    // With no wipe running, advancing reports it finished at once.
    EXPECT_TRUE(washer.advanceSplatClean(0.05)) << "no wipe runs";
    ASSERT_TRUE(washer.beginSplatClean());
    // A second begin during a wipe also returns true.
    EXPECT_TRUE(washer.beginSplatClean()) << "already running";
    EXPECT_EQ(washer.state(), State::cleaning);
    EXPECT_EQ(washer.simulationActivityClass(), GlimmetActivityClass::realtime);
    // land() during the wipe leaves him cleaning.
    washer.land();
    EXPECT_EQ(washer.state(), State::cleaning) << "landing waits for the wipe";
    // Nine advances of 0.05 s reach 0.45 s, short of 0.48; the tenth passes it and returns true.
    int ticks = 0;
    while (!washer.advanceSplatClean(1.0)) ++ticks;  // each clamped to 0.05 s
    EXPECT_EQ(ticks, 9) << "0.48 s";
    // The expected stroke, sin(2π × 2.2), is its value at full progress.
    EXPECT_NEAR(washer.wipeStroke(), std::sin(2 * std::numbers::pi * 2.2), 1e-9);
    // Ending a wipe while cleaning returns him to idle and clears the flag.
    washer.endSplatClean();
    EXPECT_EQ(washer.state(), State::idle);
    EXPECT_FALSE(washer.isCleaningSplat());
    // Outside cleaning the end only clears the flag.
    washer.endSplatClean();
    EXPECT_EQ(washer.state(), State::idle);
}

TEST(WindowWasherModel, SeekGeometry) {
    // The body spans x 100 to 204 and y 100 to 180.
    const DesktopRect body{100, 100, 104, 80};
    // The padded body reaches a stain 20 pt to its right, not one 40 pt away.
    EXPECT_TRUE(WindowWasherModel::bodyIntersectsSplat({224, 100, 56, 36}, body));
    EXPECT_FALSE(WindowWasherModel::bodyIntersectsSplat({244, 100, 56, 36}, body));
    // The first overlapping stain in list order is returned, even though the small one lies inside
    // the body.
    EXPECT_EQ(WindowWasherModel::firstOverlappingSplat({{900, 900, 56, 36}, {224, 100, 56, 36}, {110, 110, 5, 5}}, body),
              (DesktopRect{224, 100, 56, 36}));
    EXPECT_EQ(WindowWasherModel::firstOverlappingSplat({{900, 900, 56, 36}}, body), std::nullopt);
    // The wipe area grows the body by 48 on every side: x 100 − 48 = 52, width 104 + 96 = 200,
    // height 80 + 96 = 176.
    EXPECT_EQ(WindowWasherModel::splatWipeRect(body, 48), (DesktopRect{52, 52, 200, 176}));
    // Aim: keep an axis that already overlaps, else head for the stain's centre.
    EXPECT_EQ(WindowWasherModel::splatSeekAim(body, {500, 150, 56, 36}, 28), (DesktopPoint{528, 140}));
    // Here x overlaps (120 to 176 lies within 100 to 204): the body's centre x of 152 is kept, and
    // y goes to the stain's centre, 618.
    EXPECT_EQ(WindowWasherModel::splatSeekAim(body, {120, 600, 56, 36}, 28), (DesktopPoint{152, 618}));
    // With no overlap on either axis, the aim is the stain's centre.
    EXPECT_EQ(WindowWasherModel::splatSeekAim(body, {600, 600, 56, 36}, 28), (DesktopPoint{628, 618}));
    struct Start {
        bool overlap;
        double distance, intended, moved;
        bool starts;
    };
    // An overlap, a distance of 1, or moving 0.2 of an intended 1.6 starts a wipe; at distance 50,
    // moving nothing of an intended 0.4 or all of an intended 1.6 does not.
    for (const Start& s : {Start{true, 50, 2, 2, true}, Start{false, 1, 1, 1, true}, Start{false, 50, 1.6, 0.2, true},
                           Start{false, 50, 0.4, 0, false}, Start{false, 50, 1.6, 1.6, false}}) {
        EXPECT_EQ(WindowWasherModel::shouldStartSplatClean(s.overlap, s.distance, s.intended, s.moved), s.starts)
            << s.distance << " " << s.intended << " " << s.moved;
    }
    // The cases agree with realtime being needed when either of the first two flags is set and
    // neither of the last two is.
    EXPECT_TRUE(WindowWasherModel::requiresRealtimeSeekSimulation(false, true, false, false));
    EXPECT_TRUE(WindowWasherModel::requiresRealtimeSeekSimulation(true, false, false, false));
    EXPECT_FALSE(WindowWasherModel::requiresRealtimeSeekSimulation(false, false, false, false));
    EXPECT_FALSE(WindowWasherModel::requiresRealtimeSeekSimulation(true, true, true, false));
    EXPECT_FALSE(WindowWasherModel::requiresRealtimeSeekSimulation(true, true, false, true));
}

}  // namespace
}  // namespace glimmets
