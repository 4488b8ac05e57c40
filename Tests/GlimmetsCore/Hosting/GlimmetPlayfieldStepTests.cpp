/*
 * Checks the per-step geometry that keeps a creature's panel inside its playfield. collide clamps
 * an origin and reports the edges hit, constrain and constrainUserDrag limit an origin, and the
 * floor-pin, bottom-edge and Dock rules choose where a creature rests. field() builds the shared
 * frame, and puppet() adds a bottom-edge setting on top of it. y grows upward, so the floor is the
 * smallest y and the ceiling the largest.
 */
#include "Hosting/GlimmetPlayfieldStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmets;

namespace {

// A 1000 × 800 visible frame starting at (0, 40) above a Dock strip; panels are 100 × 80.
constexpr DesktopSize panel{100, 80};

// The frame spans x 0 to 1000 and y 40 to 840, so a 100 × 80 panel's origin fits between x 0 and
// 900 and between y 40 and 760.
GlimmetPlayfield field() {
    GlimmetPlayfield f;
    f.visible = {0, 40, 1000, 800};
    f.floorY = 40;
    return f;
}

// The expectations below put a homed or arriving puppet at y 10, which is 30 under the frame's
// bottom of 40.
GlimmetPlayfield puppet(bool homed, bool returning) {
    GlimmetPlayfield f = field();
    f.bottomEdge = {true, homed, returning, 30, 5};
    return f;
}

}  // namespace

TEST(GlimmetPlayfieldStep, CollideClampsAndReportsWhatItRanInto) {
    struct Case {
        std::string name;
        GlimmetPlayfield field;
        DesktopPoint origin;
        DesktopPoint movement;
        DesktopPoint expected;
        GlimmetPlayfieldHits hits;
    };
    GlimmetPlayfield offscreen = field();
    offscreen.allowsOffscreenHorizontal = true;
    GlimmetPlayfield own = field();
    own.ownLimits = GlimmetPlayfieldLimits{100, 200, 300, 400};
    // collide clamps the origin it is given and uses the movement only to decide hits: inside, the
    // movement (5, −5) does not move the origin. A side counts as hit only when the movement
    // points out through it, and an origin sitting exactly on the floor is a floor hit even with
    // no movement. ownLimits hold the origin to x from 100 and y from 300 to 400.
    const std::vector<Case> cases{
        {"inside", field(), {500, 300}, {5, -5}, {500, 300}, {}},
        {"left wall moving out", field(), {-20, 300}, {-30, 0}, {0, 300}, {.leftSide = true}},
        {"left wall moving in is not a hit", field(), {-20, 300}, {10, 0}, {0, 300}, {}},
        {"right wall", field(), {950, 300}, {30, 0}, {900, 300}, {.rightSide = true}},
        {"ceiling", field(), {500, 790}, {0, 20}, {500, 760}, {.ceiling = true}},
        {"floor", field(), {500, 10}, {0, -30}, {500, 40}, {.floor = true}},
        {"exactly on the floor", field(), {500, 40}, {0, 0}, {500, 40}, {.floor = true}},
        {"corner", field(), {-5, -5}, {-5, -5}, {0, 40}, {.leftSide = true, .floor = true}},
        {"off screen sides free", offscreen, {-300, 300}, {-30, 0}, {-300, 300}, {}},
        {"off screen still has a ceiling", offscreen, {-300, 900}, {0, 30}, {-300, 760}, {.ceiling = true}},
        {"own limits", own, {50, 500}, {-10, 10}, {100, 400}, {.leftSide = true, .ceiling = true}},
        {"returning puppet sinks below the floor", puppet(false, true), {500, 20}, {0, -20}, {500, 20}, {}},
        {"returning puppet arrives at its depth", puppet(false, true), {500, 0}, {0, -20}, {500, 10},
         {.bottomEdgeArrival = true}},
        {"homed puppet lands like anyone", puppet(true, false), {500, 0}, {0, -20}, {500, 40}, {.floor = true}},
    };
    // The floor does not stop a returning puppet: from y 20 it stays at 20 with no hit, and from 0
    // it is raised to its depth of 10 and reports an arrival. A homed puppet is caught at the
    // floor of 40.
    for (const auto& c : cases) {
        const auto result = GlimmetPlayfieldStep::collide(c.origin, panel, c.movement, c.field);
        EXPECT_EQ(result.origin, c.expected) << c.name;
        EXPECT_EQ(result.hits, c.hits) << c.name;
    }
}

TEST(GlimmetPlayfieldStep, ConstrainKeepsThePanelOnItsScreen) {
    struct Case {
        std::string name;
        GlimmetPlayfield field;
        DesktopPoint origin;
        DesktopSize size;
        DesktopPoint expected;
    };
    GlimmetPlayfield floorOnly = field();
    floorOnly.isLimitedOnlyByFloor = true;
    GlimmetPlayfield offscreen = field();
    offscreen.allowsOffscreenHorizontal = true;
    GlimmetPlayfield own = field();
    own.ownLimits = GlimmetPlayfieldLimits{100, 200, 300, 400};
    // When the panel is larger than the frame, the upper limit wins: a width of 1200 gives x =
    // 1000 − 1200 = −200, and a height of 900 gives y = 840 − 900 = −60. Both floor-only and
    // off-screen fields free x but keep the floor, and both puppets may sink to y 4.
    const std::vector<Case> cases{
        {"inside", field(), {500, 300}, panel, {500, 300}},
        {"below and left", field(), {-50, 0}, panel, {0, 40}},
        {"above and right", field(), {990, 900}, panel, {900, 760}},
        {"wider than the screen: the right limit wins", field(), {50, 300}, {1200, 80}, {-200, 300}},
        {"taller than the screen: the top limit wins", field(), {500, 10}, {100, 900}, {500, -60}},
        {"only the floor", floorOnly, {-500, 0}, panel, {-500, 40}},
        {"off screen sides", offscreen, {-500, 0}, panel, {-500, 40}},
        {"own limits", own, {0, 0}, panel, {100, 300}},
        {"homed puppet may sink below the floor", puppet(true, false), {500, 0}, panel, {500, 4}},
        {"returning puppet too", puppet(false, true), {500, -20}, panel, {500, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlimmetPlayfieldStep::constrain(c.origin, c.size, c.field), c.expected) << c.name;
    }
}

TEST(GlimmetPlayfieldStep, ADraggedPanelKeepsAReachableStripOnScreen) {
    // 48 points of width and a band of 60 of the height stay on screen; the floor wins over the top.
    EXPECT_EQ(GlimmetPlayfieldStep::constrainUserDrag({-500, 300}, panel, field(), 48, 60), (DesktopPoint{-52, 300}));
    EXPECT_EQ(GlimmetPlayfieldStep::constrainUserDrag({2000, 300}, panel, field(), 48, 60), (DesktopPoint{952, 300}));
    EXPECT_EQ(GlimmetPlayfieldStep::constrainUserDrag({500, 2000}, panel, field(), 48, 60), (DesktopPoint{500, 780}));
    EXPECT_EQ(GlimmetPlayfieldStep::constrainUserDrag({500, -500}, panel, field(), 48, 60), (DesktopPoint{500, 20}));
    // A band taller than the panel keeps the whole panel above the floor.
    EXPECT_EQ(GlimmetPlayfieldStep::constrainUserDrag({500, -500}, panel, field(), 48, 200), (DesktopPoint{500, 40}));
    GlimmetPlayfield own = field();
    own.ownLimits = GlimmetPlayfieldLimits{100, 200, 300, 400};
    // With own limits, the drag is held to those limits instead, giving (100, 400).
    EXPECT_EQ(GlimmetPlayfieldStep::constrainUserDrag({-500, 900}, panel, own, 48, 60), (DesktopPoint{100, 400}));
}

TEST(GlimmetPlayfieldStep, TheFloorPinHoldsOnlyCreaturesThatStandOnTheFloor) {
    const GlimmetFloorPinState walker{.groundGravityEnabled = true, .wantsGroundMotion = true};
    EXPECT_TRUE(GlimmetPlayfieldStep::shouldPinToFloor(walker));
    auto with = [&](auto change) {
        GlimmetFloorPinState s = walker;
        change(s);
        return GlimmetPlayfieldStep::shouldPinToFloor(s);
    };
    EXPECT_FALSE(with([](auto& s) { s.freePlaceEnabled = true; }));
    EXPECT_FALSE(with([](auto& s) { s.isHeldByAnotherCreature = true; }));
    EXPECT_FALSE(with([](auto& s) { s.isAirborne = true; }));
    EXPECT_FALSE(with([](auto& s) { s.isHeld = true; }));
    EXPECT_FALSE(with([](auto& s) { s.isUserDragging = true; }));
    EXPECT_FALSE(with([](auto& s) { s.groundGravityEnabled = false; }));
    EXPECT_FALSE(with([](auto& s) { s.wantsGroundMotion = false; }));
    // The comma operator runs both assignments, so a creature already pinned stays pinned even
    // when it no longer wants ground motion.
    EXPECT_TRUE(with([](auto& s) { s.wantsGroundMotion = false, s.isFloorPinned = true; }));
    // A homed bottom-edge creature stays at its edge even without ground gravity.
    EXPECT_TRUE(with([](auto& s) { s.groundGravityEnabled = false, s.isBottomEdgeHomed = true; }));
}

TEST(GlimmetPlayfieldStep, PinsAndBottomEdgeDock) {
    // groundGravityPin changes only y: to floorY 40 normally, to 10 for a homed puppet, and to the
    // floor for one still returning.
    EXPECT_EQ(GlimmetPlayfieldStep::groundGravityPin({300, 200}, field()), (DesktopPoint{300, 40}));
    EXPECT_EQ(GlimmetPlayfieldStep::groundGravityPin({300, 200}, puppet(true, false)), (DesktopPoint{300, 10}));
    EXPECT_EQ(GlimmetPlayfieldStep::groundGravityPin({300, 200}, puppet(false, true)), (DesktopPoint{300, 40}));

    GlimmetPlayfield onDock = puppet(true, false);
    onDock.floorY = 90;  // the Dock is ignored at the bottom edge
    // For a homed puppet, bottomEdgeDock pulls x into the frame and y to 10. A returning puppet or
    // a plain field is left where it is.
    EXPECT_EQ(GlimmetPlayfieldStep::bottomEdgeDock({-40, 300}, panel, onDock), (DesktopPoint{0, 10}));
    EXPECT_EQ(GlimmetPlayfieldStep::bottomEdgeDock({-40, 300}, panel, puppet(false, true)), (DesktopPoint{-40, 300}));
    EXPECT_EQ(GlimmetPlayfieldStep::bottomEdgeDock({-40, 300}, panel, field()), (DesktopPoint{-40, 300}));
}

TEST(GlimmetPlayfieldStep, StandingOnTheDockEndsWhenTheDockIsNoLongerABottomStrip) {
    const DesktopRect island{300, 0, 400, 40};
    const GlimmetPlayfieldStep::DockSample bottom{true, 40, island, 0, 40};
    const auto standing = GlimmetPlayfieldStep::dockFloor(true, bottom, 40, 4);
    EXPECT_TRUE(standing.onDock);
    EXPECT_EQ(standing.floorY, 40) << "on the Dock's top";
    const auto off = GlimmetPlayfieldStep::dockFloor(false, bottom, 40, 4);
    EXPECT_FALSE(off.onDock);
    EXPECT_EQ(off.floorY, 0) << "beside the Dock, on the screen's own bottom";

    auto thin = bottom;
    thin.stripInset = 3;
    // A strip inset of 3 against the last argument of 4, or a Dock that is not at the bottom, ends
    // standing on the Dock.
    EXPECT_FALSE(GlimmetPlayfieldStep::dockFloor(true, thin, 40, 4).onDock);
    EXPECT_EQ(GlimmetPlayfieldStep::dockFloor(true, thin, 40, 4).floorY, 0);
    auto side = bottom;
    side.isBottom = false;
    EXPECT_FALSE(GlimmetPlayfieldStep::dockFloor(true, side, 40, 4).onDock);
}

TEST(DesktopGeometry, PointsAndSizesCarryArithmetic) {
    EXPECT_EQ((DesktopPoint{1, 2} + DesktopPoint{3, 5}), (DesktopPoint{4, 7}));
    EXPECT_EQ((DesktopPoint{1, 2} - DesktopPoint{3, 5}), (DesktopPoint{-2, -3}));
    EXPECT_EQ((DesktopPoint{1, -2} * 3), (DesktopPoint{3, -6}));
    EXPECT_EQ((DesktopPoint{3, -6} / 3), (DesktopPoint{1, -2}));
    DesktopPoint p{1, 1};
    p += {2, 3};
    EXPECT_EQ(p, (DesktopPoint{3, 4}));
    EXPECT_EQ((DesktopSize{10, 4} * 1.5), (DesktopSize{15, 6}));
    const DesktopRect r = DesktopRect::at({10, 20}, {100, 40});
    EXPECT_EQ(r, (DesktopRect{10, 20, 100, 40}));
    EXPECT_EQ(r.origin(), (DesktopPoint{10, 20}));
    EXPECT_EQ(r.size(), (DesktopSize{100, 40}));
    // centre adds half the size to the origin: (10 + 50, 20 + 20).
    EXPECT_EQ(r.centre(), (DesktopPoint{60, 40}));
}
