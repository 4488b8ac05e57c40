#include "WorldObjects/GlimmetReturningPropPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using namespace glimmets;
namespace Geometry = GlimmetReturningPropGeometry;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

void expectNear(DesktopPoint actual, DesktopPoint expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

bool inside(DesktopPoint p, const DesktopRect& r) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// 1000 x 800 screen; with the prop's half extent of 24 the inner playfield is (24, 24) to (976, 776).
const DesktopRect screen{0, 0, 1000, 800};

}  // namespace

TEST(GlimmetReturningPropGeometry, LerpAndDistanceClampTAndTreatNaNAsZero) {
    const DesktopPoint a{10, 20};
    const DesktopPoint b{30, -20};
    expectNear(Geometry::lerp(a, b, 0.25), {15, 10});
    EXPECT_EQ(Geometry::lerp(a, b, -3), a);
    EXPECT_EQ(Geometry::lerp(a, b, 7), b);
    EXPECT_EQ(Geometry::lerp(a, b, notANumber), a);
    EXPECT_EQ(Geometry::lerp({0.1, 0.1}, {0.3, 0.7}, 1), (DesktopPoint{0.3, 0.7}));  // exactly on the end
    EXPECT_DOUBLE_EQ(Geometry::distance({0, 0}, {3, 4}), 5);
}

TEST(GlimmetReturningPropGeometry, PointToSegmentDistance) {
    struct Case { DesktopPoint p, a, b; double expected; };
    const std::vector<Case> cases = {
        {{50, 10}, {0, 0}, {100, 0}, 10},    // beside the middle
        {{-30, 40}, {0, 0}, {100, 0}, 50},   // before the start: distance to a
        {{103, -4}, {0, 0}, {100, 0}, 5},    // past the end: distance to b
        {{3, 4}, {0, 0}, {0, 0}, 5},         // zero-length segment
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Geometry::pointToSegmentDistance(c.p, c.a, c.b), c.expected) << c.p.x << "," << c.p.y;
    }
}

TEST(GlimmetReturningPropGeometry, ClampPointLeavesPointsAloneForEmptyRectangles) {
    EXPECT_EQ(Geometry::clampPoint({-5, 120}, {0, 0, 100, 100}), (DesktopPoint{0, 100}));
    EXPECT_EQ(Geometry::clampPoint({50, 50}, {0, 0, 100, 100}), (DesktopPoint{50, 50}));
    EXPECT_EQ(Geometry::clampPoint({-5, 120}, {0, 0, 0, 100}), (DesktopPoint{-5, 120}));
    EXPECT_EQ(Geometry::clampPoint({-5, 120}, {0, 0, 100, -0.0}), (DesktopPoint{-5, 120}));
}

TEST(GlimmetReturningPropGeometry, InsetPlayfieldCollapsesToTheCentrePoint) {
    struct Case { DesktopRect rect; double halfExtent; DesktopRect expected; };
    const std::vector<Case> cases = {
        {{0, 0, 100, 80}, 10, {10, 10, 80, 60}},
        {{0, 0, 100, 80}, -10, {0, 0, 100, 80}},       // negative counts as 0
        {{0, 0, 40, 40}, 24, {19.5, 19.5, 1, 1}},      // 40 pt with half extent 24
        {{0, 0, 49, 100}, 24, {24, 24, 1, 52}},        // exactly 1 pt wide is kept
        {{10, 0, 200, 48.5}, 24, {109.5, 23.75, 1, 1}},  // only too low
        {{0, 0, 0, 0}, 0, {-0.5, -0.5, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Geometry::insetPlayfield(c.rect, c.halfExtent), c.expected) << c.rect.width << " " << c.halfExtent;
    }
}

TEST(GlimmetReturningPropGeometry, ArcedPointBowsLeftAndVanishesAtTheEnds) {
    const DesktopPoint a{0, 0};
    const DesktopPoint b{100, 0};
    expectNear(Geometry::arcedPoint(a, b, 0.5, 10), {50, 10});     // left of a rightward leg is up
    expectNear(Geometry::arcedPoint(b, a, 0.5, 10), {50, -10});    // and of a leftward leg down
    expectNear(Geometry::arcedPoint(a, b, 0.5, -10), {50, -10});
    expectNear(Geometry::arcedPoint(a, b, 0.25, 10), {25, 10 * std::sin(std::numbers::pi / 4)});
    EXPECT_EQ(Geometry::arcedPoint(a, b, 0, 10), a);
    EXPECT_EQ(Geometry::arcedPoint(a, b, 1, 10), b);
    EXPECT_EQ(Geometry::arcedPoint(a, b, notANumber, 10), a);
    EXPECT_EQ(Geometry::arcedPoint(a, b, 0.5, 0.0001), (DesktopPoint{50, 0}));
    EXPECT_EQ(Geometry::arcedPoint(a, b, 0.5, -0.0001), (DesktopPoint{50, 0}));
    expectNear(Geometry::arcedPoint(a, b, 0.5, 0.0002), {50, 0.0002}, 1e-12);
    EXPECT_EQ(Geometry::arcedPoint(a, {0.0001, 0}, 0.5, 10), (DesktopPoint{0.00005, 0}));  // too short to bow
}

TEST(GlimmetReturningPropGeometry, ResolvedNearMissPushesOutUntilTheLegMisses) {
    // Target at the origin with radius 24: push-out distance 24 + max(1.2, 1) = 25.2 along the ray
    // from the centre through the authored point, or 1.5, 2.25, ... times that, at most 8 tries.
    struct Case { DesktopPoint launch, nearMiss; double factor; };
    const std::vector<Case> cases = {
        {{0, 200}, {0, 10}, 1},                      // first candidate already misses
        {{-200, 10}, {10, 10}, 1.5},                 // passes 10 pt from the centre
        {{-100, -30}, {0, 10}, 1.5},
        {{-100, -100}, {0, 10}, 2.25},
        {{-100, -200}, {0, 10}, 3.375},
        {{-38, -300}, {0, 10}, std::pow(1.5, 8)},    // the eighth try
        {{-35, -300}, {0, 10}, 1},                   // only a ninth would do: back to the first candidate
        {{-200, 10}, {100, 10}, 1},                  // no candidate on this ray misses
    };
    for (const Case& c : cases) {
        const DesktopPoint n = c.nearMiss;
        const double length = std::hypot(n.x, n.y);
        const DesktopPoint expected{n.x / length * 25.2 * c.factor, n.y / length * 25.2 * c.factor};
        expectNear(Geometry::resolvedNearMiss(c.launch, n, {0, 0}, 24, 1), expected, 1e-9);
    }
}

TEST(GlimmetReturningPropGeometry, ResolvedNearMissKeepsClearPointsAndScalesTheMargin) {
    EXPECT_EQ(Geometry::resolvedNearMiss({-200, 30}, {200, 30}, {0, 0}, 24, 1), (DesktopPoint{200, 30}));
    EXPECT_EQ(Geometry::resolvedNearMiss({-200, 0}, {0, 5}, {0, 0}, 0, 1), (DesktopPoint{0, 5}));  // no disk
    EXPECT_EQ(Geometry::resolvedNearMiss({-200, 0}, {0, 5}, {0, 0}, -3, 1), (DesktopPoint{0, 5}));
    // The margin is at least 5% of the radius.
    expectNear(Geometry::resolvedNearMiss({0, 500}, {0, 10}, {0, 0}, 40, 1), {0, 42});
    expectNear(Geometry::resolvedNearMiss({0, 500}, {0, 10}, {0, 0}, 10, 1), {0, 11});
    expectNear(Geometry::resolvedNearMiss({0, 500}, {0, 10}, {0, 0}, 10, 3), {0, 13});
}

TEST(GlimmetReturningPropGeometry, ANearMissOnTheCentreGoesOutAlongTheThrowsLeftNormal) {
    expectNear(Geometry::resolvedNearMiss({-100, 0}, {0, 0}, {0, 0}, 24, 1), {0, 25.2});   // thrown right: up
    expectNear(Geometry::resolvedNearMiss({0, -100}, {0, 0}, {0, 0}, 24, 1), {-25.2, 0});  // thrown up: left
    expectNear(Geometry::resolvedNearMiss({0, 0}, {0, 0}, {0, 0}, 24, 1), {0, 25.2});      // launch on it: up
}

TEST(GlimmetReturningPropGeometry, OutboundClearsContact) {
    EXPECT_TRUE(Geometry::outboundClearsContact({-100, 25}, {100, 25}, {0, 0}, 24));
    EXPECT_FALSE(Geometry::outboundClearsContact({-100, 24}, {100, 24}, {0, 0}, 24));  // touching counts
    EXPECT_TRUE(Geometry::outboundClearsContact({-100, 0}, {100, 0}, {0, 0}, 0));

    const GlimmetReturningPropPath path{{-100, 10}, {10, 10}, {0, 0}, 24, {-100, 10}};
    EXPECT_FALSE(Geometry::outboundClearsContact(path.launch, path.nearMiss, path.targetCenter, path.contactRadius));
    EXPECT_TRUE(path.outboundClearsContact());  // flown through the pushed-out point
    expectNear(path.resolvedNearMiss(), Geometry::resolvedNearMiss(path.launch, path.nearMiss, {0, 0}, 24, 1));
}

TEST(GlimmetReturningPropGeometry, ArcEntersDisk) {
    const DesktopPoint a{-100, 0};
    const DesktopPoint b{100, 0};
    EXPECT_FALSE(Geometry::arcEntersDisk(a, b, 0, {0, 0}, 0, 32));   // no disk even through the centre
    EXPECT_TRUE(Geometry::arcEntersDisk(a, b, 0, {0, 0}, 10, 3));    // the middle sample
    EXPECT_FALSE(Geometry::arcEntersDisk(a, b, 0, {0, 0}, 10, 2));   // only the ends
    EXPECT_FALSE(Geometry::arcEntersDisk(a, b, 0, {0, 0}, 10, 1));
    EXPECT_FALSE(Geometry::arcEntersDisk(a, b, 50, {0, 0}, 10, 33));  // bowed around it
    EXPECT_TRUE(Geometry::arcEntersDisk(a, b, 50, {0, 50}, 10, 33));
    EXPECT_TRUE(Geometry::arcEntersDisk(a, b, 0, {100, 10}, 10, 1));  // distance equal to the radius
}

TEST(GlimmetReturningPropGeometry, SamplesContainedIncludesMinimumEdgesOnly) {
    const DesktopRect field{0, 0, 100, 100};
    EXPECT_TRUE(Geometry::samplesContained({0, 0}, {50, 50}, {0, 0}, field, 0, 32));
    EXPECT_FALSE(Geometry::samplesContained({100, 50}, {50, 50}, {10, 10}, field, 0, 32));
    EXPECT_FALSE(Geometry::samplesContained({10, 10}, {50, 50}, {50, 100}, field, 0, 32));
    EXPECT_FALSE(Geometry::samplesContained({10, 10}, {50, 50}, {10, 10}, {0, 0, 0, 100}, 0, 32));
    // A bow of 200 leaves the field in the middle of the legs; fewer than 3 samples see only the ends.
    EXPECT_FALSE(Geometry::samplesContained({10, 10}, {90, 10}, {10, 10}, field, 200, 32));
    EXPECT_FALSE(Geometry::samplesContained({10, 10}, {90, 10}, {10, 10}, field, 200, 3));
    EXPECT_TRUE(Geometry::samplesContained({10, 10}, {90, 10}, {10, 10}, field, 200, 2));
    EXPECT_TRUE(Geometry::samplesContained({10, 10}, {90, 10}, {10, 10}, field, 200, 1));
    // The return leg is sampled too: it bows the other way (to its own left).
    EXPECT_TRUE(Geometry::samplesContained({10, 50}, {90, 50}, {10, 50}, field, 40, 32));
    EXPECT_FALSE(Geometry::samplesContained({10, 20}, {90, 20}, {10, 20}, field, 40, 32));
}

TEST(GlimmetReturningPropGeometry, ConstrainPathKeepsAPathThatFits) {
    const GlimmetReturningPropPath path{{200, 300}, {520, 360}, {500, 300}, 40, {200, 300}};
    ASSERT_TRUE(path.outboundClearsContact());
    const auto result = Geometry::constrainPath(path, screen, 24, 30);
    EXPECT_EQ(result, (GlimmetReturningPropPathConstraintResult{path, 30, false, false, true}));
}

TEST(GlimmetReturningPropGeometry, ConstrainPathInATinyPlayfieldClampsEverythingToTheCentre) {
    const GlimmetReturningPropPath path{{-300, 5}, {300, 90}, {150, 10}, 24, {-300, 5}};
    const auto result = Geometry::constrainPath(path, {0, 0, 40, 40}, 24, 30);
    const DesktopRect centre{19.5, 19.5, 1, 1};
    for (DesktopPoint p : {result.path.launch, result.path.nearMiss, result.path.targetCenter,
                           result.path.ownerReturn}) {
        EXPECT_TRUE(inside(p, centre)) << p.x << "," << p.y;
    }
    EXPECT_EQ(result.path.launch, (DesktopPoint{19.5, 19.5}));
    EXPECT_EQ(result.path.contactRadius, 24);
    EXPECT_TRUE(result.didShorten);
}

TEST(GlimmetReturningPropGeometry, ConstrainPathHalvesAnArcThatSticksOut) {
    // Legs 36 pt below the inner top edge: 100 and 50 bow out of it, 25 fits.
    const GlimmetReturningPropPath path{{200, 740}, {600, 740}, {400, 600}, 40, {200, 740}};
    const auto result = Geometry::constrainPath(path, screen, 24, 100);
    EXPECT_EQ(result, (GlimmetReturningPropPathConstraintResult{path, 25, false, true, true}));
}

TEST(GlimmetReturningPropGeometry, ConstrainPathDropsAnArcOnlyAStraightPathFits) {
    // Legs on the inner bottom edge: straight they fit, but the return leg bows below it. An arc
    // halved 24 times that is still above 0.0001 is dropped; a smaller one is flown straight.
    const GlimmetReturningPropPath path{{200, 24}, {600, 24}, {400, 300}, 40, {200, 24}};
    struct Case { double authored; double flown; };
    const std::vector<Case> cases = {
        {4000, 0},
        {-4000, 0},
        {1000, 1000 / std::pow(2.0, 24)},  // the 24th halving is the first at or below 0.0001
        {30, 30 / std::pow(2.0, 19)},
    };
    for (const Case& c : cases) {
        const auto result = Geometry::constrainPath(path, screen, 24, c.authored);
        EXPECT_EQ(result, (GlimmetReturningPropPathConstraintResult{path, c.flown, false, true, true})) << c.authored;
    }
}

TEST(GlimmetReturningPropGeometry, ConstrainPathShortensTowardTheTarget) {
    // The near-miss point is clamped onto the inner right edge, which counts as outside; one step
    // moves it 35% of the way toward the point 55% of the way from launch to target, (365, 300).
    const GlimmetReturningPropPath path{{200, 300}, {2000, 700}, {500, 300}, 40, {200, 300}};
    const auto result = Geometry::constrainPath(path, screen, 24, 0);
    expectNear(result.path.nearMiss, {976 + (365 - 976) * 0.35, 700 + (300 - 700) * 0.35});
    EXPECT_EQ(result.arcAmplitude, 0);
    EXPECT_TRUE(result.didShorten);
    EXPECT_FALSE(result.didReduceArc);
    EXPECT_TRUE(result.isFullyContained);
}

TEST(GlimmetReturningPropGeometry, ConstrainPathFallsBackToTheMidpointWithoutArc) {
    // The return point is clamped onto the inner right edge: no arc, no shortening can help.
    const GlimmetReturningPropPath path{{200, 300}, {600, 500}, {500, 300}, 40, {2000, 300}};
    for (double authored : {0.0, 30.0}) {
        const auto result = Geometry::constrainPath(path, screen, 24, authored);
        EXPECT_EQ(result.path.ownerReturn, (DesktopPoint{976, 300}));
        EXPECT_EQ(result.path.nearMiss, (DesktopPoint{588, 300}));
        EXPECT_EQ(result.arcAmplitude, 0);
        EXPECT_TRUE(result.didShorten);
        EXPECT_EQ(result.didReduceArc, authored != 0);
        EXPECT_FALSE(result.isFullyContained);
    }
}

TEST(GlimmetReturningPropGeometry, ConstrainPathPushesTheNearMissOutOfTheDisk) {
    // 10 pt above the target: out to 42 pt on the same ray, where the leg from the launch point misses.
    const GlimmetReturningPropPath path{{200, 300}, {500, 310}, {500, 300}, 40, {200, 300}};
    const auto result = Geometry::constrainPath(path, screen, 24, 0);
    expectNear(result.path.nearMiss, {500, 342});
    EXPECT_TRUE(result.didShorten);  // moved by more than half a point
    EXPECT_TRUE(result.isFullyContained);
}

TEST(GlimmetReturningPropGeometry, ConstrainPathKeepsTheOutboundLegOffTheDisk) {
    // Authored beyond the screen straight behind the target: clamping puts it inside the disk, and
    // no point on that ray clears the leg, so shortening has to pull it in front of the target.
    const GlimmetReturningPropPath path{{200, 300}, {2000, 300}, {960, 300}, 40, {200, 300}};
    const auto result = Geometry::constrainPath(path, screen, 24, 0);
    EXPECT_TRUE(Geometry::outboundClearsContact(result.path.launch, result.path.nearMiss, result.path.targetCenter,
                                                40));
    EXPECT_EQ(result.path.resolvedNearMiss(), result.path.nearMiss);
    EXPECT_TRUE(result.didShorten);
    EXPECT_TRUE(result.isFullyContained);
}

TEST(GlimmetReturningPropGeometry, ConstrainPathCountsOnlyRealMovesAsShortening) {
    struct Case { const char* name; GlimmetReturningPropPath path; bool didShorten; };
    const DesktopPoint launch{200, 300};
    const std::vector<Case> cases = {
        {"target clamped alone", {launch, {700, 500}, {1500, 300}, 40, launch}, false},
        {"launch clamped", {{200, 23.9}, {700, 500}, {1500, 300}, 40, launch}, true},
        {"return clamped", {launch, {700, 500}, {1500, 300}, 40, {23.9, 300}}, true},
        {"near miss moved 0.4", {launch, {700, 23.6}, {900, 400}, 40, launch}, false},
        {"near miss moved 0.6", {launch, {700, 23.4}, {900, 400}, 40, launch}, true},
    };
    for (const Case& c : cases) {
        const auto result = Geometry::constrainPath(c.path, screen, 24, 0);
        EXPECT_EQ(result.didShorten, c.didShorten) << c.name;
        EXPECT_TRUE(result.isFullyContained) << c.name;
        EXPECT_FALSE(result.didReduceArc) << c.name;
    }
}
