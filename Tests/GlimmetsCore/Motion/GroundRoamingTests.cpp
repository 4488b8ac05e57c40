/*
 * Exercises the ground-roaming helpers that pick a waypoint for a creature's panel inside a
 * playfield and step toward it. Waypoints are feet positions: the panel origin shifted right by
 * half the panel width, at the origin's y. They are drawn from an interior rectangle inside the
 * allowed origin rectangle, with one draw in floor mode and two in free mode. Scripted draws make
 * each chosen point exact, and a randomized sweep checks that the panel stays inside the
 * playfield. Further tests cover stepping, arrival, facing and the target lifecycle.
 */
#include "Motion/GlimmetGroundRoaming.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using namespace glimmets;

namespace {
const DesktopRect kPlayfield{0, 0, 1000, 600};
const DesktopSize kPanel{100, 100};
// The free-waypoint expectations below match an interior of 0.825 of the allowed rectangle under
// this default policy.
const auto& kPolicy = GlimmetGroundRoamingPolicy::defaultPolicy;

// Replays the given draws in order and counts the calls.
struct CountingScriptedRandom {
    std::vector<double> values;
    int calls = 0;
    // The closure captures this, so the struct must outlive every closure it hands out. Draws
    // cycle through values by the call count modulo its size.
    UnitRandom closure() {
        return [this] { return values[static_cast<std::size_t>(calls++) % values.size()]; };
    }
};
}  // namespace

TEST(GlimmetGroundRoaming, AllowedAndInteriorRectangles) {
    const DesktopRect allowed = GlimmetGroundRoaming::allowedOriginRect(kPlayfield, kPanel);
    // The allowed origin rectangle is the playfield shrunk by the panel size: 1000-100 by 600-100.
    EXPECT_EQ(allowed, (DesktopRect{0, 0, 900, 500}));
    // A fraction of 0.825 keeps a centred interior. It is 900*0.825 = 742.5 wide, leaving
    // (900-742.5)/2 = 78.75 on each side; likewise it is 412.5 high at 43.75.
    const DesktopRect interior = GlimmetGroundRoaming::interiorOriginRect(allowed, 0.825);
    EXPECT_NEAR(interior.x, 78.75, 1e-9);
    EXPECT_NEAR(interior.y, 43.75, 1e-9);
    EXPECT_NEAR(interior.width, 742.5, 1e-9);
    EXPECT_NEAR(interior.height, 412.5, 1e-9);
    // Fractions of 0 or 1 and beyond, negative ones and NaN all leave the allowed rectangle
    // unchanged.
    for (double fraction : {0.0, 1.0, 1.5, -0.2, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(GlimmetGroundRoaming::interiorOriginRect(allowed, fraction), allowed) << fraction;
    }
    // A panel larger than the playfield collapses the allowed rectangle to zero size at the
    // origin.
    EXPECT_EQ(GlimmetGroundRoaming::allowedOriginRect(kPlayfield, {1200, 700}), (DesktopRect{0, 0, 0, 0}));
}

TEST(GlimmetGroundRoaming, FloorWaypointsAvoidNearEdges) {
    struct Case {
        double feetX;
        double draw;
        double expectedX;
    };
    // With feet at 500 and a draw of 0.5, the origin lands at 78.75 + 0.5*742.5 = 450, which puts
    // the feet at 500. The edge cases depend on the default policy's edge distance, which moves or
    // trims the interior away from the near side before the draw.
    const Case cases[] = {
        {500, 0.5, 500},       // no edge near
        {120, 0, 583.375},     // left edge near: interior shifted right, right 45 % of it
        {900, 1, 451.0625},    // right edge near: interior cut back, left 45 % of it
    };
    for (const Case& c : cases) {
        CountingScriptedRandom random{{c.draw}};
        const DesktopPoint waypoint =
            GlimmetGroundRoaming::chooseWaypoint({c.feetX, 0}, kPlayfield, kPanel, kPolicy, true, random.closure());
        EXPECT_NEAR(waypoint.x, c.expectedX, 1e-9) << c.feetX;
        // Floor waypoints keep the feet's y of 0 and consume exactly one draw.
        EXPECT_EQ(waypoint.y, 0);
        EXPECT_EQ(random.calls, 1);
    }
}

TEST(GlimmetGroundRoaming, FreeWaypointsDrawXThenY) {
    CountingScriptedRandom random{{0.25, 0.75}};
    const DesktopPoint waypoint =
        GlimmetGroundRoaming::chooseWaypoint({500, 250}, kPlayfield, kPanel, kPolicy, false, random.closure());
    // The x draw becomes feet x by adding half the 100 panel width. The y draw needs no offset
    // because the feet share the origin's y.
    EXPECT_NEAR(waypoint.x, 78.75 + 0.25 * 742.5 + 50, 1e-9);
    EXPECT_NEAR(waypoint.y, 43.75 + 0.75 * 412.5, 1e-9);
    EXPECT_EQ(random.calls, 2);

    // Near the top-right corner the interior is cut back below and left of the creature.
    CountingScriptedRandom high{{1, 1}};
    const DesktopPoint away =
        GlimmetGroundRoaming::chooseWaypoint({880, 470}, kPlayfield, kPanel, kPolicy, false, high.closure());
    // Draws of 1 reach the far corner of the trimmed interior, 35 left of and 25 below the
    // creature's origin of 830,470.
    EXPECT_NEAR(away.x, 880 - 50 - 35 + 50, 1e-9);
    EXPECT_NEAR(away.y, 470 - 25, 1e-9);
}

TEST(GlimmetGroundRoaming, FallbacksUseTheAllowedCentreWithoutDrawing) {
    CountingScriptedRandom random{{0.5}};
    // A 1200-wide panel leaves a zero-sized allowed rectangle at 0. Its centre origin of 0 becomes
    // feet x 600 without a draw.
    EXPECT_EQ(GlimmetGroundRoaming::chooseWaypoint({500, 0}, kPlayfield, {1200, 100}, kPolicy, true, random.closure()),
              (DesktopPoint{600, 0}));
    EXPECT_EQ(GlimmetGroundRoaming::chooseWaypoint({500, 0}, kPlayfield, {1200, 700}, kPolicy, false, random.closure()),
              (DesktopPoint{600, 0}));
    // Both edges near on a narrow field: nothing is left to draw from.
    EXPECT_EQ(GlimmetGroundRoaming::chooseWaypoint({100, 0}, {0, 0, 200, 600}, kPanel, kPolicy, true, random.closure()),
              (DesktopPoint{100, 0}));
    // No playfield to roam in: stay put.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN width gives no usable playfield, so the feet stay where they are.
    EXPECT_EQ(GlimmetGroundRoaming::chooseWaypoint({40, 0}, {0, 0, nan, 600}, kPanel, kPolicy, true, random.closure()),
              (DesktopPoint{40, 0}));
    EXPECT_EQ(random.calls, 0);
}

// The edge shift moves the interior whole; on a small field it used to push the panel off the right side.
TEST(GlimmetGroundRoaming, LeftEdgeShiftStaysInsideASmallPlayfield) {
    CountingScriptedRandom random{{1}};
    // A 300-wide field allows origins 0..200; a draw of 1 reaches origin 200, which is feet 250.
    const DesktopPoint waypoint =
        GlimmetGroundRoaming::chooseWaypoint({60, 0}, {0, 0, 300, 600}, kPanel, kPolicy, true, random.closure());
    EXPECT_NEAR(waypoint.x, 250, 1e-9);  // the panel's right edge meets the playfield's
}

TEST(GlimmetGroundRoaming, WaypointsAlwaysKeepThePanelInsideThePlayfield) {
    // A fixed seed keeps the sweep repeatable.
    std::mt19937 generator(20240611);
    std::uniform_real_distribution<double> coordinate(-300, 1300);
    std::uniform_real_distribution<double> size(20, 400);
    const double oddDraws[] = {0, 1, 0.5, 1.7, -3, std::numeric_limits<double>::quiet_NaN()};
    for (int i = 0; i < 4000; ++i) {
        // Doubling the sizes makes fields 40 to 800 wide while panels are 20 to 400, so some
        // panels exceed their field.
        const DesktopRect field{coordinate(generator), coordinate(generator), size(generator) * 2, size(generator) * 2};
        const DesktopSize panel{size(generator), size(generator)};
        const DesktopPoint feet{coordinate(generator), coordinate(generator)};
        GlimmetGroundRoamingPolicy policy;
        policy.edgeRepelDistance = size(generator);
        // Every third iteration takes its draw from oddDraws instead of the uniform distribution.
        const double draw = i % 3 == 0 ? oddDraws[i % 6] : std::uniform_real_distribution<double>(0, 1)(generator);
        const UnitRandom random = [draw] { return draw; };
        for (bool floor : {true, false}) {
            const DesktopPoint waypoint = GlimmetGroundRoaming::chooseWaypoint(feet, field, panel, policy, floor, random);
            // A panel larger than the field has no valid placement, so for it only the call is
            // exercised, not the bounds.
            if (panel.width > field.width || panel.height > field.height) continue;
            const DesktopPoint origin = GlimmetGroundRoaming::origin(waypoint, panel);
            EXPECT_GE(origin.x, field.minX() - 1e-9);
            EXPECT_LE(origin.x + panel.width, field.maxX() + 1e-9);
            EXPECT_GE(origin.y, field.minY() - 1e-9);
            EXPECT_LE(origin.y + panel.height, field.maxY() + 1e-9);
        }
    }
}

TEST(GlimmetGroundRoaming, MovementStepsWithoutOvershooting) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A step is speed times delta time, here 100*0.05 = 5 points. A 0.0005 gap yields no movement,
    // a 3-point gap is covered exactly without overshoot, and floor mode moves x only.
    EXPECT_EQ(GlimmetGroundRoaming::movementToward({0, 0}, {0.0005, 0}, 100, 0.05, true), (DesktopPoint{0, 0}));
    EXPECT_EQ(GlimmetGroundRoaming::movementToward({0, 0}, {3, 0}, 100, 0.05, true), (DesktopPoint{3, 0}));
    EXPECT_EQ(GlimmetGroundRoaming::movementToward({0, 0}, {-100, 80}, 100, 0.05, true), (DesktopPoint{-5, 0}));
    // Free mode moves along the straight line: 5 points toward 30,40, whose length is 50, gives
    // 3,4.
    const DesktopPoint free = GlimmetGroundRoaming::movementToward({0, 0}, {30, 40}, 100, 0.05, false);
    EXPECT_NEAR(free.x, 3, 1e-12);
    EXPECT_NEAR(free.y, 4, 1e-12);
    // A NaN target, a NaN speed or a negative delta time each produce no movement.
    EXPECT_EQ(GlimmetGroundRoaming::movementToward({0, 0}, {nan, 0}, 100, 0.05, true), (DesktopPoint{0, 0}));
    EXPECT_EQ(GlimmetGroundRoaming::movementToward({0, 0}, {50, 0}, nan, 0.05, true), (DesktopPoint{0, 0}));
    EXPECT_EQ(GlimmetGroundRoaming::movementToward({0, 0}, {50, 0}, 100, -1, true), (DesktopPoint{0, 0}));
}

TEST(GlimmetGroundRoaming, ArrivalAndFacing) {
    // Floor arrival compares x only and includes the threshold, so a y of 5000 is ignored. Free
    // arrival uses the Euclidean distance, and 6,8 is exactly 10.
    EXPECT_TRUE(GlimmetGroundRoaming::hasArrived({0, 0}, {14, 5000}, 14, true));
    EXPECT_FALSE(GlimmetGroundRoaming::hasArrived({0, 0}, {14.01, 0}, 14, true));
    EXPECT_TRUE(GlimmetGroundRoaming::hasArrived({0, 0}, {6, 8}, 10, false));
    EXPECT_FALSE(GlimmetGroundRoaming::hasArrived({0, 0}, {6, 8.01}, 10, false));

    // Zero and tiny negative changes keep facing 1; only a clear leftward change gives -1.
    EXPECT_EQ(GlimmetGroundRoaming::facing(0), 1);
    EXPECT_EQ(GlimmetGroundRoaming::facing(-0.0005), 1);
    EXPECT_EQ(GlimmetGroundRoaming::facing(-0.5), -1);
    EXPECT_EQ(GlimmetGroundRoaming::facing(0.002), 1);
}

TEST(GlimmetGroundRoaming, TargetLifecycleUsesTheContextFeet) {
    GlimmetGroundRoaming roaming;
    EXPECT_FALSE(roaming.target);
    // The second value is the panel origin; origin 450 gives feet 500 because the feet add half
    // the 100 width.
    const GlimmetRoamingContext context{kPlayfield, {450, 0}, kPanel, true};
    EXPECT_EQ(context.feet(), (DesktopPoint{500, 0}));
    EXPECT_EQ(GlimmetGroundRoaming::feetPosition(context.origin, kPanel), context.feet());
    EXPECT_EQ(GlimmetGroundRoaming::origin(context.feet(), kPanel), context.origin);
    // A draw of 0.5 from feet 500 repeats the first floor case above, so the target is 500,0.
    roaming.beginToward(context, kPolicy, [] { return 0.5; });
    EXPECT_EQ(roaming.target, (DesktopPoint{500, 0}));
    roaming.setDirectedTarget({10, 20});
    EXPECT_EQ(roaming.target, (DesktopPoint{10, 20}));
    roaming.clearTarget();
    // Clearing the target returns the roaming state to its default value.
    EXPECT_EQ(roaming, GlimmetGroundRoaming{});
}
