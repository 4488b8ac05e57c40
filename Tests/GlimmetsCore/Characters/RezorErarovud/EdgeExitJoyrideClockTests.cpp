// The phase clock and the flyby crossing shared by the penguins' edge-exit joyrides.

#include "Characters/RezorErarovud/EdgeExitFlybyCrossing.h"
#include "Characters/RezorErarovud/EdgeExitJoyrideClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using Phase = EdgeExitJoyrideClock::Phase;

// The checks below show what these four values mean: departure 1.8 s, entrance pause 2 s, settling
// 0.55 s and a 12 s watchdog.
TEST(EdgeExitJoyrideClock, PassStepsStartAtOneFrameAreCappedAndTheWatchdogGrowsByTheCrossing) {
    EdgeExitJoyrideClock clock({1.8, 2, 0.55, 12});
    EXPECT_EQ(clock.passDelta(5), std::nullopt) << "no ride";
    clock.begin(10);
    EXPECT_EQ(clock.phase(), Phase::passengerDeparting);
    // The first pass after begin reports one 60 Hz frame whatever the gap. Later passes report the
    // elapsed time, capped at 0.1, and 0 if time went back.
    EXPECT_DOUBLE_EQ(*clock.passDelta(10.5), 1.0 / 60) << "the first pass";
    EXPECT_NEAR(*clock.passDelta(10.52), 0.02, 1e-9);
    EXPECT_DOUBLE_EQ(*clock.passDelta(13), 0.1) << "a long gap";
    EXPECT_DOUBLE_EQ(*clock.passDelta(12), 0) << "a clock that went back";
    EXPECT_FALSE(clock.advanceDeparture(1.7));
    EXPECT_TRUE(clock.advanceDeparture(0.1));
    clock.enterAwaitingEntrance();
    EXPECT_FALSE(clock.advanceEntrancePause(1.99));
    EXPECT_TRUE(clock.advanceEntrancePause(0.01));
    // Begun at 10 with a 12 s watchdog, the ride is not overdue until 22.
    EXPECT_FALSE(clock.isOverdue(21.9));
    clock.enterCrossing(8.5);
    EXPECT_EQ(clock.phase(), Phase::crossing);
    // Entering the crossing adds its 8.5 s to the watchdog, 12 + 8.5 = 20.5, so it is overdue from
    // 10 + 20.5 = 30.5.
    EXPECT_DOUBLE_EQ(clock.watchdog(), 20.5);
    EXPECT_FALSE(clock.isOverdue(30.4));
    EXPECT_TRUE(clock.isOverdue(30.5));
    clock.enterSettling();
    EXPECT_FALSE(clock.advanceSettling(0.5));
    EXPECT_TRUE(clock.advanceSettling(0.05));
    // Reset stops the clock, and a stopped clock is never overdue.
    clock.reset();
    EXPECT_FALSE(clock.isRunning());
    EXPECT_DOUBLE_EQ(clock.watchdog(), 12) << "each ride starts with the plain watchdog";
    EXPECT_FALSE(clock.isOverdue(1e9));
}

TEST(EdgeExitFlybyCrossing, TheKartLeadsInOnTheFloorAndThePlaneFliesUnderTheTop) {
    // The kart rides on the floor and has no top inset. The plane keeps 36 points under the top,
    // and both leave 24 points of lead.
    const EdgeExitFlybyCrossing::Parameters kart{{156, 96}, 200, true, std::nullopt, 24};
    const EdgeExitFlybyCrossing::Parameters plane{{180, 126}, 160, false, 36.0, 24};
    const DesktopRect screen{0, 40, 1440, 860};

    EdgeExitFlybyCrossing k = EdgeExitFlybyCrossing::begin(kart, true, screen, 55, 1);
    // Heading right, the kart starts with 0.28 of its width on screen: -0.72 × 156 = -112.32.
    EXPECT_DOUBLE_EQ(k.origin.x, -112.32);
    EXPECT_EQ(k.origin.y, 55);
    int fires = 1;
    while (!k.advance()) ++fires;
    EXPECT_GT(k.origin.x, 1464);
    EXPECT_LE(k.origin.x - 10.0 / 3, 1464) << "the first fire past 1464 ends it";
    // The frame count over 60 matches the computed duration to within one frame.
    EXPECT_NEAR(fires / 60.0, EdgeExitFlybyCrossing::begin(kart, true, screen, 55, 1).duration(), 1.0 / 60);

    // At host scale 2 size and speed grow by 35/26, so 156 becomes 210 and 200 becomes about
    // 269.23. From the right edge it starts 0.28 of its width in and faces -1.
    const EdgeExitFlybyCrossing bigKart = EdgeExitFlybyCrossing::begin(kart, false, screen, 55, 2);
    EXPECT_NEAR(bigKart.size.width, 210, 1e-9);
    EXPECT_NEAR(bigKart.speed, 269.2307692307692, 1e-9);
    EXPECT_DOUBLE_EQ(bigKart.origin.x, 1440 - 0.28 * bigKart.size.width);
    EXPECT_EQ(bigKart.facing, -1);

    EdgeExitFlybyCrossing p = EdgeExitFlybyCrossing::begin(plane, false, screen, 55, 1);
    // The plane starts fully off the right edge, at y = 900 (screen top 40 + 860) − 126 − 36.
    EXPECT_EQ(p.origin, (DesktopPoint{1440, 900 - 126 - 36}));
    EXPECT_NEAR(p.duration(), (1440 + 180 + 24) / 160.0, 1e-9);
    while (!p.advance()) {
    }
    // Its right edge ends more than the 24 point lead past x 0.
    EXPECT_LT(p.origin.x + 180, -24);
    EXPECT_EQ(EdgeExitFlybyCrossing::lead(kart, 60), 24) << "a small kart still shows 24 points";
}

}  // namespace
}  // namespace glimmets
