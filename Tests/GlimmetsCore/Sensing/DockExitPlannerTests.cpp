/*
 * Table tests for deciding when a creature on the Dock's island should fall to the glass, which
 * floor it stands on, when a dragged creature mounts the island, and which species take part. The
 * same case table runs through both DockExitPlanner::plan and DockExitLivePolicy::planLive, so the
 * two must agree. Shared constants model an island 70 high, with the glass at y 0 and the Dock top
 * at 70; failSoft is the floor expected whenever the Dock rules do not apply.
 */
#include "Sensing/DockExitPlanner.h"

#include "SensingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

const DesktopRect island{400, 0, 640, 70};  // ends at 400 and 1040
constexpr double glassY = 0;
constexpr double dockTopY = 70;
constexpr double failSoft = 25;

using Plan = DockExitCommand (*)(double, bool, const std::optional<DesktopRect>&, double, double, double);

}  // namespace

// With hysteresis 4, x 396 and 1044 stay while 395.9 and 1044.1 fall, so the feet must pass
// strictly beyond the widened ends. Negative or not-a-number hysteresis acts as 0 without
// shrinking the island, not-a-number feet fall, and being off the Dock or having no usable island
// keeps the creature in place.
TEST(DockExitPlanner, CreatureOnTheDockFallsBeyondTheIslandEndsPlusHysteresis) {
    struct Case {
        const char* name;
        double feetX;
        bool onDock;
        std::optional<DesktopRect> island;
        double hysteresis;
        DockExitCommand expected;
    };
    const auto fall = DockExitCommand::fallToGlass(glassY);
    const auto stay = DockExitCommand::stay();
    const Case cases[] = {
        {"4 before the left end", 396, true, island, 4, stay},
        {"4 past the right end", 1044, true, island, 4, stay},
        {"4.1 before the left end", 395.9, true, island, 4, fall},
        {"4.1 past the right end", 1044.1, true, island, 4, fall},
        {"negative hysteresis counts as 0", 399.5, true, island, -3, fall},
        {"negative hysteresis does not shrink the island", 401, true, island, -3, stay},
        {"not-a-number hysteresis counts as 0", 1040.5, true, island, notANumber, fall},
        {"not-a-number hysteresis keeps the island", 700, true, island, notANumber, stay},
        {"not-a-number feet fall", notANumber, true, island, 4, fall},
        {"not on the Dock", 0, false, island, 4, stay},
        {"no island", 0, true, std::nullopt, 4, stay},
        {"zero-width island", 0, true, DesktopRect{400, 0, 0, 70}, 4, stay},
        {"zero-height island", 0, true, DesktopRect{400, 0, 640, 0}, 4, stay},
        {"inverted island is read standardised", 1044, true, DesktopRect{1040, 70, -640, -70}, 4, stay},
    };
    // Both planners share one signature through a function pointer, so every case is checked
    // against each of them.
    for (Plan planner : {Plan{DockExitPlanner::plan}, Plan{DockExitLivePolicy::planLive}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(planner(c.feetX, c.onDock, c.island, glassY, dockTopY, c.hysteresis), c.expected);
        }
    }
    // The fall command carries whatever glass height it was given, here -12.5, rather than a fixed
    // value.
    EXPECT_EQ(DockExitPlanner::plan(2000, true, island, -12.5, dockTopY, 4), DockExitCommand::fallToGlass(-12.5));
}

// The island test is inclusive at both ends after widening by the margin: 400 - 8 = 392 and 1040 +
// 8 = 1048 are on it, 1048.1 is not, and not-a-number feet are off.
TEST(DockExitPlanner, FeetOverTheIslandAreInclusive) {
    EXPECT_TRUE(DockExitPlanner::isFeetOnDockIsland(392, island, 8));
    EXPECT_TRUE(DockExitPlanner::isFeetOnDockIsland(1048, island, 8));
    EXPECT_FALSE(DockExitPlanner::isFeetOnDockIsland(1048.1, island, 8));
    EXPECT_FALSE(DockExitPlanner::isFeetOnDockIsland(notANumber, island, 8));
}

// The onDock flag decides the surface even with the feet at 5000, far off the island; with no
// usable island, including one whose height is not a number, the surface is glass, and floorY maps
// each surface to its height.
TEST(DockExitPlanner, SurfaceFollowsTheFlagNotTheFeet) {
    using S = DockExitSurface;
    EXPECT_EQ(DockExitPlanner::supportingSurface(5000, true, island, 4), S::dock);
    EXPECT_EQ(DockExitPlanner::supportingSurface(700, false, island, 4), S::glass);
    EXPECT_EQ(DockExitPlanner::supportingSurface(700, true, std::nullopt, 4), S::glass);
    EXPECT_EQ(DockExitPlanner::supportingSurface(700, true, DesktopRect{400, 0, 640, notANumber}, 4), S::glass);
    EXPECT_EQ(DockExitPlanner::floorY(S::dock, glassY, dockTopY), dockTopY);
    EXPECT_EQ(DockExitPlanner::floorY(S::glass, glassY, dockTopY), glassY);
}

// resolvedFloorY gives the Dock or glass floor only for a participating creature on a bottom Dock
// with an island that has area; otherwise it returns failSoft. rideFloorY has no participation
// argument, so it is checked only for participating rows.
TEST(DockExitPlanner, FloorIsTheDockOrGlassOnlyForABottomDockWithAnIsland) {
    struct Case {
        const char* name;
        bool participates, bottom, onDock;
        std::optional<DesktopRect> island;
        double expected;
    };
    const Case cases[] = {
        {"on the Dock", true, true, true, island, dockTopY},
        {"off the Dock", true, true, false, island, glassY},
        {"not taking part", false, true, true, island, failSoft},
        {"side Dock", true, false, true, island, failSoft},
        {"no island", true, true, true, std::nullopt, failSoft},
        {"flat island", true, true, true, DesktopRect{400, 0, 640, 0}, failSoft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The feet are far beyond the island: the floor depends on the flag only.
        EXPECT_EQ(DockExitPlanner::resolvedFloorY(c.participates, c.bottom, 5000, c.onDock, c.island, glassY,
                                                  dockTopY, failSoft, 4),
                  c.expected);
        if (c.participates) {
            EXPECT_EQ(DockExitLivePolicy::rideFloorY(c.onDock, c.island, glassY, dockTopY, failSoft, c.bottom),
                      c.expected);
        }
    }
}

TEST(DockExitPlanner, DropMountsWithinTheSlopOverTheIsland) {
    struct Case {
        const char* name;
        double feetX, feetY, ySlop;
        std::optional<DesktopRect> island;
        bool expected;
    };
    const Case cases[] = {
        {"24 above the top", 700, dockTopY + 24, 24, island, true},
        {"24 below the top", 700, dockTopY - 24, 24, island, true},
        {"24.1 above the top", 700, dockTopY + 24.1, 24, island, false},
        {"24.1 below the top", 700, dockTopY - 24.1, 24, island, false},
        {"8 beyond the right end", 1048, dockTopY, 24, island, true},
        {"8.1 beyond the left end", 391.9, dockTopY, 24, island, false},
        {"negative slop never passes", 700, dockTopY, -1, island, false},
        {"not-a-number feet y", 700, notANumber, 24, island, false},
        {"no island", 700, dockTopY, 24, std::nullopt, false},
        {"zero-width island", 400, dockTopY, 24, DesktopRect{400, 0, 0, 70}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockExitPlanner::shouldMountFromDragPlacement(c.feetX, c.feetY, c.island, dockTopY, c.ySlop,
                                                                DockExitLivePolicy::liveHysteresis),
                  c.expected);
    }
}

// With nearDockYPad, y 190 is inside the band and 190.1 is outside, so the band reaches 120 above
// the Dock top of 70; being on the Dock counts as near whatever the y. A negative pad still admits
// y equal to the top, a not-a-number pad admits nothing above it, and not-a-number y is near only
// when on the Dock.
TEST(DockExitLivePolicy, NearDockBand) {
    const double pad = DockExitLivePolicy::nearDockYPad;
    EXPECT_TRUE(DockExitLivePolicy::isNearDockBand(190, 70, false, pad));
    EXPECT_FALSE(DockExitLivePolicy::isNearDockBand(190.1, 70, false, pad));
    EXPECT_TRUE(DockExitLivePolicy::isNearDockBand(190.1, 70, true, pad));
    EXPECT_TRUE(DockExitLivePolicy::isNearDockBand(70, 70, false, -50));
    EXPECT_FALSE(DockExitLivePolicy::isNearDockBand(70.1, 70, false, notANumber));
    EXPECT_FALSE(DockExitLivePolicy::isNearDockBand(notANumber, 70, false, pad));
    EXPECT_TRUE(DockExitLivePolicy::isNearDockBand(notANumber, 70, true, pad));
}

// The sticky flag clears when the strip is thinner than the threshold (3.99 against 4, while
// exactly 4 keeps it), or when the first argument is false, whatever the height.
TEST(DockExitLivePolicy, OnDockFlagClearsWhenTheBottomStripGoes) {
    EXPECT_FALSE(DockExitLivePolicy::shouldClearStickyOnDock(true, 4, 4));
    EXPECT_TRUE(DockExitLivePolicy::shouldClearStickyOnDock(true, 3.99, 4));
    EXPECT_TRUE(DockExitLivePolicy::shouldClearStickyOnDock(false, 80, 4));
}

// Participation is decided by exact, case-sensitive id: the listed excluded ids are out, unknown
// ids and a differently cased one are in, and the rooster is excluded only with the mecha flag
// set, which has no effect on the paratrooper.
TEST(DockExitParticipantPolicy, ExcludedSpeciesAndTheMechaRooster) {
    struct Case {
        const char* id;
        bool mecha;
        bool expected;
    };
    const Case cases[] = {
        {"rooster", false, true},   {"rooster", true, false},   {"ghostie", false, false},
        {"paratrooper", false, true}, {"paratrooper", true, true}, {"c130", false, false},
        {"professor-scribbles", false, false}, {"not-in-the-catalogue", false, true}, {"Ghostie", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(DockExitParticipantPolicy::participates(c.id, c.mecha), c.expected);
    }
}

// Landing heights compare as numbers, so two not-a-number falls are unequal, and stay never equals
// a fall in these checks.
TEST(DockExitCommand, EqualityComparesLandingHeightsAsNumbers) {
    EXPECT_EQ(DockExitCommand::fallToGlass(0), DockExitCommand::fallToGlass(0));
    EXPECT_NE(DockExitCommand::fallToGlass(0), DockExitCommand::fallToGlass(1));
    EXPECT_NE(DockExitCommand::fallToGlass(0), DockExitCommand::stay());
    EXPECT_EQ(DockExitCommand::stay(), DockExitCommand::stay());
    EXPECT_NE(DockExitCommand::fallToGlass(notANumber), DockExitCommand::fallToGlass(notANumber));
}
