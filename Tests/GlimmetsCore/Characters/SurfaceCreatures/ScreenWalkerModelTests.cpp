// The Screen Walker: down the screen, along the floor, clinging where it is thrown, and its flip.

#include "Characters/SurfaceCreatures/ScreenWalkerModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

namespace glimmets {
namespace {

// A random source that answers the given draws in turn (then 0.9 for good).
UnitRandom draws(std::deque<double> values) {
    // The deque is moved into a mutable lambda, so each call consumes the next value; once it is
    // empty, every call returns 0.9.
    return [values = std::move(values)]() mutable {
        if (values.empty()) return 0.9;
        const double next = values.front();
        values.pop_front();
        return next;
    };
}

// Steps `count` steps of `dt`; the sum of the displacements.
DesktopPoint run(ScreenWalkerModel& walker, int count, double dt = 0.05) {
    // The sum starts from a default DesktopPoint, the zero move the tests compare against.
    DesktopPoint moved;
    for (int i = 0; i < count; ++i) moved += walker.step(dt);
    return moved;
}

ScreenWalkerModel onFloor(double firstDraw) {
    // The first floor report takes the first draw for the floor direction. onFloor(0.9) faces
    // right, as the side test's turn from 1 to -1 shows.
    ScreenWalkerModel walker({}, draws({firstDraw}));
    walker.observeFloor(true);
    return walker;
}

TEST(ScreenWalkerModel, ANewWalkerCrawlsDownTheScreenAt44PointsPerSecond) {
    ScreenWalkerModel walker({}, draws({}));
    EXPECT_EQ(walker.state(), ScreenWalkerState::wiggling);
    EXPECT_TRUE(walker.isOnWall());
    EXPECT_TRUE(walker.wantsGroundMotion());
    EXPECT_EQ(walker.simulationActivityClass(), GlimmetActivityClass::active);
    // 200 steps of 0.05 s are 10 s at 44 points a second: 440 points down and none sideways.
    const DesktopPoint moved = run(walker, 200);
    EXPECT_NEAR(moved.y, -44 * 10, 1e-6) << "no time limit on the way down";
    EXPECT_EQ(moved.x, 0);
    walker.observeFloor(false);
    EXPECT_TRUE(walker.isOnWall());
}

TEST(ScreenWalkerModel, AtTheFloorItCrawls22SecondsPauses15AndPicksANewDirection) {
    // The draws 0.2, 0.7 and 0.3 give facings -1, 1 and -1 for the first floor crawl and the two
    // crawls after pauses.
    ScreenWalkerModel walker({}, draws({0.2, 0.7, 0.3}));
    walker.observeFloor(true);
    EXPECT_FALSE(walker.isOnWall());
    EXPECT_EQ(walker.floorFacing(), -1);
    walker.observeFloor(true);
    EXPECT_EQ(walker.floorFacing(), -1) << "once on the floor, reports change nothing";
    // 43 moving steps are 2.15 s at 44 points a second, which is 94.6 points to the left.
    const DesktopPoint crawl = run(walker, 43);
    EXPECT_NEAR(crawl.x, -43 * 0.05 * 44, 1e-9);
    EXPECT_EQ(crawl.y, 0);
    EXPECT_EQ(walker.step(0.05), (DesktopPoint{})) << "the 44th step reaches 2.2 s";
    EXPECT_EQ(walker.state(), ScreenWalkerState::idle);
    EXPECT_TRUE(walker.presentation().landing);
    EXPECT_EQ(walker.simulationActivityClass(), GlimmetActivityClass::idle);
    // 29 paused steps reach 1.45 s. The 30th reaches 1.5 s and starts a crawl with the draw 0.7,
    // facing right.
    EXPECT_EQ(run(walker, 29), (DesktopPoint{}));
    EXPECT_EQ(walker.state(), ScreenWalkerState::idle);
    walker.step(0.05);
    EXPECT_EQ(walker.state(), ScreenWalkerState::wiggling);
    EXPECT_EQ(walker.floorFacing(), 1);
    EXPECT_NEAR(run(walker, 43).x, 43 * 0.05 * 44, 1e-9);
    // One step ends the second crawl and 30 pause steps start the third crawl with the draw 0.3,
    // facing left.
    run(walker, 1 + 30);
    EXPECT_EQ(walker.floorFacing(), -1);
}

TEST(ScreenWalkerModel, OnTheFloorASideTurnsItOnTheScreenItDoesNot) {
    ScreenWalkerModel walker = onFloor(0.9);
    walker.hitHorizontalBoundary();
    EXPECT_EQ(walker.floorFacing(), -1);
    EXPECT_LT(walker.step(0.05).x, 0);

    // On the screen a side hit leaves floorFacing at 1 and the walker stays on the wall.
    ScreenWalkerModel climbing({}, draws({}));
    climbing.hitHorizontalBoundary();
    EXPECT_EQ(climbing.floorFacing(), 1);
    EXPECT_TRUE(climbing.isOnWall());
}

TEST(ScreenWalkerModel, ThrownAtASideOrTheCeilingItClingsAndCrawlsDown) {
    struct Case {
        DesktopPoint throwVelocity;
        bool ceiling;
        double wallFacing;
    };
    // Thrown right at a side, it clings facing 1; thrown left, facing -1; the ceiling case clings
    // facing -1.
    const Case cases[] = {{{600, 100}, false, 1}, {{-600, 100}, false, -1}, {{300, 900}, true, -1}};
    for (const Case& c : cases) {
        ScreenWalkerModel walker = onFloor(0.9);
        walker.grab();
        walker.release(c.throwVelocity);
        EXPECT_EQ(walker.simulationActivityClass(), GlimmetActivityClass::realtime);
        // A short 0.02 s flight comes before the hit.
        walker.step(0.02);
        if (c.ceiling) {
            walker.hitCeiling();
        } else {
            walker.hitHorizontalBoundary();
        }
        EXPECT_EQ(walker.state(), ScreenWalkerState::wiggling);
        EXPECT_TRUE(walker.isOnWall());
        EXPECT_EQ(walker.wallFacing(), c.wallFacing);
        // Clinging clears the velocity, and the crawl goes on downward at 44 points a second: 44 ×
        // 0.05 = 2.2.
        EXPECT_EQ(walker.velocity(), (DesktopPoint{}));
        const DesktopPoint down = walker.step(0.05);
        EXPECT_EQ(down.x, 0);
        EXPECT_NEAR(down.y, -2.2, 1e-9);
    }
    ScreenWalkerModel crawling({}, draws({}));
    // A crawling walker that hits the ceiling does not cling, and its wall facing stays -1.
    crawling.hitCeiling();
    EXPECT_EQ(crawling.wallFacing(), -1) << "only a flight clings to the ceiling";
}

TEST(ScreenWalkerModel, LandingFromAThrowCrawlsTheThrowsWayAStraightDropKeepsItsWay) {
    ScreenWalkerModel walker({}, draws({0.9}));
    // Released without a grab, it stays on the wall until land() puts it on the floor facing the
    // throw's left, not the right of the 0.9 draw.
    walker.release({-250, 300});
    EXPECT_TRUE(walker.isOnWall()) << "the surface changes only when the flight ends";
    walker.land();
    EXPECT_FALSE(walker.isOnWall());
    EXPECT_EQ(walker.floorFacing(), -1);

    // A throw with no sideways speed and a magnet drop with zero velocity both keep the facing at
    // -1.
    walker.release({0, -400});
    walker.land();
    EXPECT_EQ(walker.floorFacing(), -1) << "thrown straight down";
    walker.dropFromMagnet();
    EXPECT_EQ(walker.velocity(), (DesktopPoint{}));
    walker.land();
    EXPECT_EQ(walker.floorFacing(), -1) << "dropped from rest";
    walker.leaveSupport();
    EXPECT_TRUE(walker.isAirborne());
}

TEST(ScreenWalkerModel, LandingWhileCrawlingStartsAFreshCrawl) {
    ScreenWalkerModel walker({}, draws({0.9, 0.1}));
    // Landing straight from the wall uses the 0.9 draw and faces right.
    walker.land();
    EXPECT_FALSE(walker.isOnWall());
    EXPECT_EQ(walker.floorFacing(), 1);
    run(walker, 40);
    // Landing 40 steps into the crawl takes the next draw, 0.1, and faces left.
    walker.land();
    EXPECT_EQ(walker.floorFacing(), -1);
    // 43 more steps stay under the 44 that end a crawl, which shows the timer restarted at the
    // landing; without the restart, 83 steps would have passed.
    run(walker, 43);
    EXPECT_EQ(walker.state(), ScreenWalkerState::wiggling) << "the crawl timer started again";
}

TEST(ScreenWalkerModel, AClickFlips06SecondsThenResumesThatState) {
    // The flip is tried once mid-crawl and once in the pause after 44 steps.
    for (bool pausing : {false, true}) {
        ScreenWalkerModel walker = onFloor(0.9);
        if (pausing) run(walker, 44);
        const ScreenWalkerState before = walker.state();
        EXPECT_TRUE(walker.reactToClick());
        EXPECT_EQ(walker.state(), ScreenWalkerState::flipping);
        EXPECT_FALSE(walker.wantsGroundMotion());
        EXPECT_FALSE(walker.beginClickFlip()) << "already flipping";
        // The flip lasts 0.6 s. 11 steps reach 0.55 s with no move, and the 12th returns the
        // walker to the state it had before the click.
        EXPECT_EQ(run(walker, 11), (DesktopPoint{}));
        EXPECT_EQ(walker.state(), ScreenWalkerState::flipping);
        walker.step(0.05);
        EXPECT_EQ(walker.state(), before);
    }
    ScreenWalkerModel walker({}, draws({}));
    // Both a walker in flight and a grabbed walker refuse the flip, and the grabbed one reports
    // its click reaction as guarded.
    walker.release({10, 10});
    EXPECT_FALSE(walker.beginClickFlip());
    walker.grab();
    EXPECT_FALSE(walker.beginClickFlip());
    EXPECT_EQ(walker.state(), ScreenWalkerState::grabbed);
    EXPECT_TRUE(walker.isClickReactionGuarded());
}

TEST(ScreenWalkerModel, AFlipOnTheScreenKeepsItThere) {
    ScreenWalkerModel walker({}, draws({}));
    walker.beginClickFlip();
    // A floor report during the flip is ignored, so after 12 steps it crawls on the wall again.
    walker.observeFloor(true);
    EXPECT_TRUE(walker.isOnWall()) << "a report while flipping is ignored";
    run(walker, 12);
    EXPECT_EQ(walker.state(), ScreenWalkerState::wiggling);
    EXPECT_TRUE(walker.isOnWall());
}

TEST(ScreenWalkerModel, TheWiggleCyclesEvery036SecondsOnlyWhileCrawling) {
    ScreenWalkerModel walker({}, draws({}));
    EXPECT_EQ(walker.wigglePhase(), 0);
    // The phase is the crawl time divided by 0.36 s: 0.03 s gives about 0.083.
    walker.step(0.03);
    EXPECT_NEAR(walker.wigglePhase(), 0.03 / 0.36, 1e-9);
    // 35 more 0.01 s steps make 0.38 s, one full cycle plus 0.02 s, so the phase is 0.02 / 0.36.
    run(walker, 35, 0.01);
    EXPECT_NEAR(walker.wigglePhase(), 0.02 / 0.36, 1e-6);
    // Starting a flip resets the phase to 0.
    walker.beginClickFlip();
    EXPECT_EQ(walker.wigglePhase(), 0);
}

TEST(ScreenWalkerModel, KnocksStepsAndFlight) {
    ScreenWalkerModel walker({}, draws({}));
    // 15.9 leaves it crawling and 16 knocks it into flight.
    walker.applyContactImpulse({15.9, 0});
    EXPECT_EQ(walker.state(), ScreenWalkerState::wiggling);
    walker.applyContactImpulse({16, 0});
    EXPECT_EQ(walker.state(), ScreenWalkerState::flying);
    // In flight an impulse replaces the velocity with 0, 300.
    walker.applyContactImpulse({0, 300});
    const DesktopPoint moved = walker.step(0.5);
    // The 0.5 s step counts 0.05 s: 300 − 1700 × 0.05 = 215, and the move uses the new speed, 0.05
    // × 215 = 10.75 up.
    EXPECT_NEAR(walker.velocity().y, 300 - 85, 1e-9) << "a 0.5 s step counts 0.05 s";
    EXPECT_NEAR(moved.y, 0.05 * 215, 1e-9);
    // A zero step moves nothing.
    EXPECT_EQ(walker.step(0), (DesktopPoint{}));
    walker.land();
    EXPECT_EQ(walker.floorFacing(), 1) << "the knock had no sideways speed";
}

}  // namespace
}  // namespace glimmets
