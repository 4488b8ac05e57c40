// The Magnet's own flight to the nearest screen edge, and the pull it puts on other creatures.

#include "Characters/Magnet/MagnetModel.h"
#include "Hosting/GlimmetScreenEdgeRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace glimmets {
namespace {

// Each case feeds one call of MagnetField::displacement. The returned step is speed × dt along the
// straight line toward the target. It is cut short so the mover never comes closer than the
// standoff distance.
TEST(MagnetModel, DisplacementDrawsStraightInAtItsSpeedAndStopsAtTheStandoff) {
    struct Case {
        std::string name;
        DesktopPoint from;
        DesktopPoint toward;
        double dt;
        double speed;
        double standoff;
        DesktopPoint expected;
    };
    // Worked cases: 280 × 0.016 = 4.48. A 0.2 s step is capped at 0.05 s, so 280 × 0.05 = 14. A
    // target 60 away with a 56 standoff leaves only 4 of those 14. The diagonal target is 500
    // away, and 100 × 0.05 = 5 along (−0.6, −0.8) gives (−3, −4). Zero, negative or NaN input
    // gives no step. With no standoff, 14 is capped at the 5 to the point, giving (3, 4).
    const std::vector<Case> cases{
        {"one frame at 280", {0, 0}, {100, 0}, 0.016, 280, 56, {4.48, 0}},
        {"inside the standoff", {50, 0}, {100, 0}, 0.016, 280, 56, {0, 0}},
        {"exactly on the standoff", {44, 0}, {100, 0}, 0.016, 280, 56, {0, 0}},
        {"a long step counts as 0.05 s", {0, 0}, {100, 0}, 0.2, 280, 56, {14, 0}},
        {"never past the standoff", {0, 0}, {60, 0}, 0.05, 280, 56, {4, 0}},
        {"diagonal", {0, 0}, {-300, -400}, 0.05, 100, 56, {-3, -4}},
        {"no time", {0, 0}, {100, 0}, 0, 280, 56, {0, 0}},
        {"negative time", {0, 0}, {100, 0}, -0.1, 280, 56, {0, 0}},
        {"no speed", {0, 0}, {100, 0}, 0.016, 0, 56, {0, 0}},
        {"not a number", {0, 0}, {std::nan(""), 0}, 0.016, 280, 56, {0, 0}},
        {"no standoff reaches the point", {0, 0}, {3, 4}, 0.05, 280, 0, {3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DesktopPoint d = MagnetField::displacement(c.from, c.toward, c.dt, c.speed, c.standoff);
        // The 1e-9 tolerance absorbs rounding in the square root and the unit-vector division.
        EXPECT_NEAR(d.x, c.expected.x, 1e-9);
        EXPECT_NEAR(d.y, c.expected.y, 1e-9);
    }
}

// The flight step adds gravity (−900 per s²) and the pull (2400 per s² times the pull vector) to
// the velocity. It then scales by the drag factor 0.96^dt and moves by the new velocity × dt. For
// dt = 0.02: (−18 + 48) × 0.96^0.02 ≈ 29.98.
TEST(MagnetModel, ANewMagnetFliesAndAFlightStepFollowsThePullGravityAndDrag) {
    MagnetModel magnet;
    EXPECT_TRUE(magnet.isAirborne());
    EXPECT_EQ(magnet.simulationActivityClass(), GlimmetActivityClass::realtime);
    magnet.setPull({0, 1});
    const DesktopPoint moved = magnet.step(0.02);
    const double k = std::pow(0.96, 0.02);
    EXPECT_NEAR(magnet.velocity().x, 0, 1e-12);
    EXPECT_NEAR(magnet.velocity().y, (0.02 * -900 + 0.02 * 2400) * k, 1e-9);
    // The move uses the velocity after this step's acceleration and drag, not the velocity before
    // it.
    EXPECT_NEAR(moved.y, magnet.velocity().y * 0.02, 1e-12);
    magnet.setPull({-1, 0});
    // The capped step adds −2400 × 0.05 = −120 to x before drag, so the x velocity is about
    // −119.75. The y velocity left over from the first step is not checked here.
    magnet.step(0.2);  // counts as 0.05 s
    EXPECT_NEAR(magnet.velocity().x, -0.05 * 2400 * std::pow(0.96, 0.05), 1e-9);
}

// Each of the three contact calls is tried on a freshly released Magnet. Each must leave it idle
// with zero velocity. It must then ignore any later pull and present as fully landed.
TEST(MagnetModel, EveryContactSticksItIdleWhereItIs) {
    const std::vector<std::pair<std::string, std::function<void(MagnetModel&)>>> contacts{
        {"side", [](MagnetModel& m) { m.hitHorizontalBoundary(); }},
        {"top", [](MagnetModel& m) { m.hitCeiling(); }},
        {"floor", [](MagnetModel& m) { m.land(); }},
    };
    for (const auto& [name, contact] : contacts) {
        SCOPED_TRACE(name);
        MagnetModel magnet;
        magnet.release({200, 300});
        contact(magnet);
        EXPECT_EQ(magnet.state(), MagnetState::idle);
        EXPECT_EQ(magnet.velocity(), DesktopPoint{});
        magnet.setPull({1, 0});
        EXPECT_EQ(magnet.step(0.05), DesktopPoint{}) << "a stuck Magnet stays where it is";
        const GlimmetPresentation stuck = magnet.presentation();
        EXPECT_TRUE(stuck.landing);
        EXPECT_EQ(stuck.landingProgress, 1);
        EXPECT_EQ(magnet.simulationActivityClass(), GlimmetActivityClass::idle);
    }
}

// The model has no position of its own, so the loop tracks the centre itself and reports the
// edges. The start is 60 from the left, 500 from the floor and 400 from the top, so the pull stays
// leftward. Ignoring drag, about 0.22 s at 2400 per s² covers the 60 points. In that time gravity
// drops it only about 20 points, well above 400.
TEST(MagnetModel, ReleasedNearTheLeftEdgeItSticksThereHighAboveTheFloor) {
    const DesktopRect visible{0, 0, 1440, 900};
    DesktopPoint centre{60, 500};
    MagnetModel magnet;
    magnet.grab();
    magnet.release({0, 0});
    int steps = 0;
    // 600 steps of 1/60 s cap the run at 10 s, so a Magnet that never sticks fails instead of
    // looping forever.
    while (magnet.isAirborne() && steps < 600) {
        magnet.setPull(GlimmetScreenEdgeRules::pullTowardNearestEdge(centre, visible));
        const DesktopPoint d = magnet.step(1.0 / 60);
        centre.x += d.x;
        centre.y += d.y;
        if (centre.x <= visible.minX()) magnet.hitHorizontalBoundary();
        // y grows upward here, so the floor is minY and reaching it counts as a landing.
        if (centre.y <= visible.minY()) magnet.land();
        ++steps;
    }
    EXPECT_EQ(magnet.state(), MagnetState::idle);
    EXPECT_LE(centre.x, 0);
    EXPECT_GT(centre.y, 400);
}

TEST(MagnetModel, EqualDistancesToTheLeftAndTheBottomPullLeft) {
    // (100, 100) is 100 from the left edge and 100 from the floor; the tie goes to the horizontal
    // pull.
    EXPECT_EQ(GlimmetScreenEdgeRules::pullTowardNearestEdge({100, 100}, {0, 0, 1440, 900}), (DesktopPoint{-1, 0}));
}

// The threshold applies to the length of the impulse. (9.6, 12.8) has length exactly 16, so it
// launches the Magnet even though neither component reaches 16. An impulse that launches becomes
// the new velocity as given.
TEST(MagnetModel, AStuckOrHeldMagnetIgnoresAnImpulseBelowSixteenAndFliesAtSixteen) {
    MagnetModel stuck;
    stuck.land();
    stuck.applyContactImpulse({15.9, 0});
    EXPECT_EQ(stuck.state(), MagnetState::idle);
    stuck.applyContactImpulse({0, 16});
    EXPECT_EQ(stuck.state(), MagnetState::flying);
    EXPECT_EQ(stuck.velocity(), (DesktopPoint{0, 16}));

    MagnetModel held;
    held.grab();
    EXPECT_FALSE(held.isHeld());
    EXPECT_FALSE(held.presentation().landing);
    held.applyContactImpulse({9.6, 12.8});
    EXPECT_EQ(held.state(), MagnetState::flying);
}

TEST(MagnetModel, ADropOrALostSupportSetsItFallingFromRest) {
    // Pointers to member let one body check both calls that take away the Magnet's support. Each
    // call starts from a landed Magnet.
    for (auto drop : {&MagnetModel::dropFromMagnet, &MagnetModel::leaveSupport}) {
        MagnetModel magnet;
        magnet.release({100, 100});
        magnet.land();
        (magnet.*drop)();
        EXPECT_EQ(magnet.state(), MagnetState::flying);
        EXPECT_EQ(magnet.velocity(), DesktopPoint{});
    }
}

}  // namespace
}  // namespace glimmets
