// The Raridoz Ova ride rules: the cockpit test, who may ride, the winning kart, the claim table and the
// teardown plans; and the shared vehicle claim table and winner order under them.

#include "Characters/RezorErarovud/RaridozOvaCatch.h"
#include "Characters/RezorErarovud/RaridozOvaInteraction.h"

#include <gtest/gtest.h>

#include <vector>

namespace glimmets {
namespace {

using Reason = RaridozOvaTeardownReason;

// Facing right, the cockpit spans x 24 to 109 and y from 20 up to just under 92. Facing left it is
// mirrored: 156 − 109 = 47 to 156 − 24 = 132. A facing of 0 uses the central span that both cover.
TEST(RaridozOvaCatch, TheCockpitOfA156By96KartIsBehindTheNoseAndAboveTheWheels) {
    const DesktopRect frame{0, 0, 156, 96};
    struct Case {
        DesktopPoint centre;
        double facing;
        bool inside;
    };
    const Case cases[] = {
        {{24, 20}, 1, true},   {{109, 20}, 1, true},  {{23, 50}, 1, false}, {{110, 50}, 1, false},
        {{80, 19}, 1, false},  {{80, 92}, 1, false},  {{80, 91.9}, 1, true}, {{47, 50}, -1, true},
        {{132, 50}, -1, true}, {{46, 50}, -1, false}, {{133, 50}, -1, false}, {{80, 50}, 0, true},
        {{24, 50}, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RaridozOvaCatch::containsPassengerCenter(c.centre, frame, c.facing), c.inside)
            << c.centre.x << ", " << c.centre.y << " facing " << c.facing;
    }
    // The frame's own position counts, and a degenerate frame has no cockpit.
    EXPECT_TRUE(RaridozOvaCatch::containsPassengerCenter({524, 320}, {500, 300, 156, 96}, 1));
    EXPECT_FALSE(RaridozOvaCatch::containsPassengerCenter({24, 20}, {300, 0, 156, 96}, 1));
    // A 1 × 1 frame has no cockpit at all.
    EXPECT_FALSE(RaridozOvaCatch::containsPassengerCenter({0.5, 0.5}, {0, 0, 1, 1}, 1));
}

TEST(RaridozOvaCatch, OnlyVuziRidesAndOnlyTheKartIsTheVehicle) {
    // Species matching is exact: case, trailing spaces and other ids all fail.
    EXPECT_TRUE(RaridozOvaCatch::isEligiblePassengerSpecies("vuzi"));
    for (const char* id : {"viraze", "zeviriz", "Vuzi", "vuzi ", "", "raridoz-ova"}) {
        EXPECT_FALSE(RaridozOvaCatch::isEligiblePassengerSpecies(id)) << id;
    }
    // Only the exact id "raridoz-ova" names the kart.
    EXPECT_TRUE(RaridozOvaCatch::isRaridozOvaVehicleSpecies("raridoz-ova"));
    EXPECT_FALSE(RaridozOvaCatch::isRaridozOvaVehicleSpecies("dedaz"));
}

TEST(RaridozOvaCatch, TheWinnerIsClaimedThenNearerThenTheSmallerKey) {
    using C = RaridozOvaCatch::CarCandidate;
    // No candidates means no winner.
    EXPECT_EQ(RaridozOvaCatch::pickWinningCar({}), std::nullopt);
    struct Case {
        std::vector<C> candidates;
        std::string winner;
    };
    // Equal distances fall back to the smaller key, and a nearer kart beats a farther one. A
    // claimed kart wins even against a far nearer unclaimed one.
    const Case cases[] = {
        {{{"b", 10, false}, {"a", 10, false}}, "a"},
        {{{"a", 10, false}, {"b", 9, false}}, "b"},
        {{{"a", 1, false}, {"b", 400, true}}, "b"},
        {{{"10", 5, false}, {"9", 5, false}}, "10"},  // plain string order
        {{{"z", 0, false}}, "z"},
    };
    for (const Case& c : cases) EXPECT_EQ(RaridozOvaCatch::pickWinningCar(c.candidates), c.winner);
    // Candidates are equal only when key, distance and claimed flag all match.
    EXPECT_EQ((C{"a", 1, false}), (C{"a", 1, false}));
    EXPECT_NE((C{"a", 1, false}), (C{"a", 1, true}));
}

TEST(RaridozOvaInteraction, AKartTakesOnePassengerAndAPassengerRidesOneKart) {
    RaridozOvaInteraction table;
    EXPECT_FALSE(table.hasActiveOwnership());
    // Re-claiming the same pair succeeds. Another kart for P fails, and so does kart A for another
    // passenger.
    EXPECT_TRUE(table.tryClaim("A", "P"));
    EXPECT_FALSE(table.tryClaim("B", "P"));
    EXPECT_FALSE(table.tryClaim("A", "Q"));
    EXPECT_TRUE(table.tryClaim("A", "P"));
    EXPECT_EQ(table.carToPassenger(), (std::map<std::string, std::string>{{"A", "P"}}));
    EXPECT_EQ(table.passengerToCar(), (std::map<std::string, std::string>{{"P", "A"}}));
    EXPECT_EQ(table.ownsPassenger("A"), "P");
    EXPECT_EQ(table.owner("P"), "A");
    EXPECT_EQ(table.owner("Q"), std::nullopt);
    EXPECT_TRUE(table.hasActiveOwnership());

    // Releasing by kart alone clears both maps, which frees P for kart B.
    table.release("A", std::nullopt);
    EXPECT_TRUE(table.carToPassenger().empty());
    EXPECT_TRUE(table.passengerToCar().empty());
    EXPECT_FALSE(table.hasActiveOwnership());
    EXPECT_TRUE(table.tryClaim("B", "P"));
}

TEST(RaridozOvaInteraction, ReleaseByEitherKeyIgnoresUnboundKeysAndResetEmptiesBoth) {
    RaridozOvaInteraction table;
    ASSERT_TRUE(table.tryClaim("A", "P"));
    ASSERT_TRUE(table.tryClaim("B", "Q"));
    // Keys bound to nothing are ignored.
    table.release("X", "Y");
    EXPECT_EQ(table.carToPassenger().size(), 2u);
    // Releasing by passenger alone removes that pair in both directions.
    table.release(std::nullopt, "Q");
    EXPECT_EQ(table.carToPassenger(), (std::map<std::string, std::string>{{"A", "P"}}));
    EXPECT_EQ(table.passengerToCar(), (std::map<std::string, std::string>{{"P", "A"}}));
    // A kart and a passenger of two different pairs: both pairs go.
    ASSERT_TRUE(table.tryClaim("B", "Q"));
    // A kart and a passenger from two different pairs remove both pairs.
    table.release("A", "Q");
    EXPECT_FALSE(table.hasActiveOwnership());
    EXPECT_TRUE(table.passengerToCar().empty());
    ASSERT_TRUE(table.tryClaim("A", "P"));
    // Reset empties both directions at once.
    table.reset();
    EXPECT_FALSE(table.hasActiveOwnership());
    EXPECT_TRUE(table.passengerToCar().empty());
}

TEST(VehicleRideClaimTable, CountsItsPairsAndKeepsBothDirectionsInStep) {
    // The shared table accepts any ids, and its count is the number of bound pairs.
    VehicleRideClaimTable table;
    EXPECT_EQ(table.activeReservationCount(), 0u);
    ASSERT_TRUE(table.tryClaim("truck", "viraze"));
    ASSERT_TRUE(table.tryClaim("kart", "vuzi"));
    EXPECT_EQ(table.activeReservationCount(), 2u);
    EXPECT_EQ(table.passenger("truck"), "viraze");
    EXPECT_EQ(table.vehicle("vuzi"), "kart");
    // Releasing by vehicle also drops the reverse passenger entry.
    table.release("truck", std::nullopt);
    EXPECT_EQ(table.activeReservationCount(), 1u);
    EXPECT_EQ(table.vehicle("viraze"), std::nullopt);
}

TEST(RaridozOvaTeardownPlan, EveryReasonShowsThePassengerAndEndsTheRideButOnlySomeLandIt) {
    struct Case {
        Reason reason;
        bool lands;
    };
    // Landing the passenger applies when the kart was taken, preempted by a magnet, put away, gone
    // or split. It does not apply when the user took the passenger or the passenger was put away.
    const Case cases[] = {{Reason::userTookPassenger, false}, {Reason::userTookCar, true},
                          {Reason::magnetPreempt, true},      {Reason::carPutAway, true},
                          {Reason::passengerPutAway, false},  {Reason::putAwayOrGone, true},
                          {Reason::split, true}};
    for (const Case& c : cases) {
        // Every reason yields the same all-true plan, so only the landing rule differs between
        // reasons.
        EXPECT_EQ(RaridozOvaTeardownPlan::plan(c.reason), (RaridozOvaTeardownPlan{true, true, true}));
        EXPECT_EQ(RaridozOvaTeardownPlan::landsPassenger(c.reason), c.lands) << static_cast<int>(c.reason);
    }
}

}  // namespace
}  // namespace glimmets
