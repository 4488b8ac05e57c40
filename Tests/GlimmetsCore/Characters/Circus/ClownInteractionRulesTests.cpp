// The rules of the Clown's joint acts: the balloon catch circle and winner, the carry and prank
// reservation tables, their geometry and the teardown plans.

#include "Characters/Circus/ClownInteractionRules.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

TEST(ClownBalloonReturn, TheCatchCircleScalesWithThePanelAndItsEdgeCatches) {
    const DesktopRect compact{100, 50, 104, 80};
    const DesktopRect tall{100, 50, 208, 160};
    // Doubling the panel from 104 × 80 to 208 × 160 doubles the catch radius from 52 to 104.
    EXPECT_DOUBLE_EQ(ClownBalloonReturn::scaledCatchRadius(compact, ClownBalloonReturn::defaultCatchRadius), 52);
    EXPECT_DOUBLE_EQ(ClownBalloonReturn::scaledCatchRadius(tall, ClownBalloonReturn::defaultCatchRadius), 104);
    const DesktopPoint hand = ClownBalloonReturn::handCatchCenter(compact, ClownHandAnchor::compactDefault);
    EXPECT_NEAR(hand.x, 118.72, 1e-9);
    EXPECT_NEAR(hand.y, 80.4, 1e-9);
    // A hand at whole points, so that the edge is exact: (126, 80) in a compact panel, (52, 80) in a tall one.
    const ClownHandAnchor anchor{0.25, 0.5};
    const DesktopRect panel{100, 40, 104, 80};
    // Anchor (0.25, 0.5) in panel (100, 40, 104, 80) gives x = 100 + 0.25 × 104 = 126 and y = 40 +
    // 0.5 × 80 = 80.
    ASSERT_EQ(ClownBalloonReturn::handCatchCenter(panel, anchor), (DesktopPoint{126, 80}));
    struct Case {
        DesktopPoint balloon;
        bool caught;
    };
    // All rows use radius 52 around (126, 80). Exactly 52 right or 52 down lies on the edge and is
    // caught, while 52.01 is not. (156, 120) is 30 across and 40 down, 50 away, so it is caught;
    // (166, 120) is 40 and 40, about 56.6 away, so it is missed.
    for (const Case& c : std::vector<Case>{{{178, 80}, true},
                                           {{126, 28}, true},
                                           {{178.01, 80}, false},
                                           {{156, 120}, true},
                                           {{166, 120}, false}}) {
        EXPECT_EQ(ClownBalloonReturn::containsBalloonCenter(c.balloon, panel, anchor, 52), c.caught)
            << c.balloon.x << ", " << c.balloon.y;
    }
    // The radius 52 suits a compact panel. In this panel of twice that size the edge lies 104 from
    // (52, 80), at x = 156, so the radius passed in is scaled by the panel.
    EXPECT_TRUE(ClownBalloonReturn::containsBalloonCenter({156, 80}, {0, 0, 208, 160}, anchor, 52));
    EXPECT_FALSE(ClownBalloonReturn::containsBalloonCenter({156.01, 80}, {0, 0, 208, 160}, anchor, 52));
    // Only the exact species "balloon" counts as a balloon; "ball" does not.
    EXPECT_TRUE(ClownBalloonReturn::isBalloonSpecies("balloon"));
    EXPECT_FALSE(ClownBalloonReturn::isBalloonSpecies("ball"));
}

// Empty input gives no winner, and the smaller distance wins, 9 over 16. Among equal distances the
// id that sorts first wins: "c" beats "m" and "x".
TEST(ClownBalloonReturn, TheNearestClownWinsAndTiesGoToTheSmallerId) {
    using C = ClownBalloonReturn::ClownCandidate;
    EXPECT_EQ(ClownBalloonReturn::pickWinningClown({}), std::nullopt);
    EXPECT_EQ(ClownBalloonReturn::pickWinningClown({{"b", 9}, {"a", 16}}), "b");
    EXPECT_EQ(ClownBalloonReturn::pickWinningClown({C{"m", 4}, C{"c", 4}, C{"x", 4}}), "c");
}

TEST(ClownPrankSelection, NearestAfterExclusionsWithTiesToTheSmallerId) {
    using R = ClownPrankSelection::RankedCandidate;
    const std::vector<R> candidates{{"z", 1}, {"b", 25}, {"a", 25}};
    // Excluded ids are skipped before choosing. Without "z" (distance 1), the tie at 25 goes to
    // "a", and excluding all three leaves nothing.
    EXPECT_EQ(ClownPrankSelection::pickNearest(candidates, {}), "z");
    EXPECT_EQ(ClownPrankSelection::pickNearest(candidates, {"z"}), "a");
    EXPECT_EQ(ClownPrankSelection::pickNearest(candidates, {"z", "a", "b"}), std::nullopt);
    // (1, 2) to (4, 6) differs by 3 and 4, so the squared distance is 9 + 16 = 25.
    EXPECT_DOUBLE_EQ(ClownPrankSelection::distanceSquared({1, 2}, {4, 6}), 25);
    // The arrive and pickup checks include the limit itself: 28 away counts as arrived, but (28,
    // 1), about 28.02 away, does not.
    EXPECT_TRUE(ClownPrankSelection::isWithinArriveDistance({0, 0}, {28, 0}, 28));
    EXPECT_FALSE(ClownPrankSelection::isWithinArriveDistance({0, 0}, {28, 1}, 28));
    EXPECT_TRUE(ClownPrankSelection::isWithinPickupDistance({0, 0}, {0, 36}, 36));
    // (36, 0) lies within the default pickup distance, but (36, 1) is beyond a limit of 36.
    EXPECT_TRUE(ClownCarryGeometry::isWithinPickupDistance({0, 0}, {36, 0}, ClownCarryGeometry::defaultPickupDistance));
    EXPECT_FALSE(ClownCarryGeometry::isWithinPickupDistance({0, 0}, {36, 1}, 36));
}

TEST(ClownCarryGeometry, ThePayloadHangsFromTheHandAndTheFeetTargetsSitBesideTheirFrames) {
    const DesktopPoint origin = ClownCarryGeometry::carriedPayloadOrigin({100, 50, 104, 80},
                                                                         ClownHandAnchor::compactDefault, {60, 50}, 8);
    EXPECT_NEAR(origin.x, 88.72, 1e-9);
    EXPECT_NEAR(origin.y, 70.9, 1e-9);
    // The hide target is the frame's horizontal middle, 200 + 100 / 2 = 250, at its y shifted by
    // the offset, 40 + 10 = 50.
    EXPECT_EQ(ClownHideBehindGeometry::hideFeetTarget({200, 40, 100, 120}, 10), (DesktopPoint{250, 50}));
    // The load target sits the offset past the frame's left edge, 300 + 8 = 308, at the frame's
    // own y of 40.
    EXPECT_EQ(ClownCarryGeometry::loadFeetTarget({300, 40, 104, 80}, 8), (DesktopPoint{308, 40}));
    // isMVPPayloadSpecies accepts "sea-lion" and refuses "ball".
    EXPECT_TRUE(ClownCannonCarryEligibility::isMVPPayloadSpecies("sea-lion"));
    EXPECT_FALSE(ClownCannonCarryEligibility::isMVPPayloadSpecies("ball"));
}

TEST(ClownCannonCarryInteraction, AClownTargetAndCannonEachBelongToOneReservation) {
    ClownCannonCarryInteraction table;
    const ClownCannonCarryReservation first{"clown-1", "seal-1", "cannon-1"};
    EXPECT_TRUE(table.tryReserve(first));
    // Asking again for the identical triple succeeds without adding a second reservation.
    EXPECT_TRUE(table.tryReserve(first)) << "the same triple again";
    EXPECT_EQ(table.activeReservationCount(), 1u);
    struct Case {
        const char* name;
        ClownCannonCarryReservation asked;
    };
    // Each row reuses one id held by the first reservation, and each is refused as a whole. No
    // partial hold is left on the free "seal-2" or "cannon-2".
    for (const Case& c : std::vector<Case>{{"same clown, other target", {"clown-1", "seal-2", "cannon-1"}},
                                           {"same clown, other cannon", {"clown-1", "seal-1", "cannon-2"}},
                                           {"other clown, held target", {"clown-2", "seal-1", "cannon-2"}},
                                           {"other clown, held cannon", {"clown-2", "seal-2", "cannon-1"}}}) {
        EXPECT_FALSE(table.tryReserve(c.asked)) << c.name;
        EXPECT_EQ(table.activeReservationCount(), 1u) << c.name;
        EXPECT_EQ(table.ownsTarget("seal-2"), std::nullopt) << c.name;
        EXPECT_FALSE(table.isCannonReserved("cannon-2")) << c.name;
    }
    // Lookups by clown, by target and by cannon all lead to the one reservation.
    EXPECT_EQ(table.reservation("clown-1"), first);
    EXPECT_EQ(table.ownsTarget("seal-1"), "clown-1");
    EXPECT_EQ(table.ownsCannon("cannon-1"), "clown-1");
}

TEST(ClownCannonCarryInteraction, ReleasingByAnyOfItsIdsFreesTheWholeReservation) {
    struct Case {
        const char* name;
        std::optional<std::string> clown, target, cannon;
    };
    // Each row frees a reservation through just one of its three ids.
    for (const Case& c : std::vector<Case>{{"by clown", "clown-1", std::nullopt, std::nullopt},
                                           {"by target", std::nullopt, "seal-1", std::nullopt},
                                           {"by cannon", std::nullopt, std::nullopt, "cannon-1"}}) {
        SCOPED_TRACE(c.name);
        ClownCannonCarryInteraction table;
        ASSERT_TRUE(table.tryReserve({"clown-1", "seal-1", "cannon-1"}));
        ASSERT_TRUE(table.tryReserve({"clown-2", "seal-2", "cannon-2"}));
        // Releasing with no ids, or with ids that no reservation holds, frees nothing.
        table.release(std::nullopt, std::nullopt, std::nullopt);
        table.release("nobody", "nothing", "none");
        EXPECT_EQ(table.activeReservationCount(), 2u);
        // Releasing by one id drops the whole triple but leaves the other clown's reservation
        // intact. The target and cannon are then free for a third clown.
        table.release(c.clown, c.target, c.cannon);
        EXPECT_EQ(table.activeReservationCount(), 1u);
        EXPECT_EQ(table.reservation("clown-1"), std::nullopt);
        EXPECT_EQ(table.ownsTarget("seal-1"), std::nullopt);
        EXPECT_FALSE(table.isCannonReserved("cannon-1"));
        EXPECT_EQ(table.ownsCannon("cannon-2"), "clown-2");
        EXPECT_TRUE(table.tryReserve({"clown-3", "seal-1", "cannon-1"})) << "all three are free again";
    }
    ClownCannonCarryInteraction table;
    table.tryReserve({"clown-1", "seal-1", "cannon-1"});
    // reset drops every reservation at once.
    table.reset();
    EXPECT_EQ(table.activeReservationCount(), 0u);
    EXPECT_FALSE(table.isCannonReserved("cannon-1"));
}

// The prank table pairs one clown with one target. The same pair may be reserved again, but a
// clown cannot take a second target and a target cannot take a second clown. Release works by
// either id.
TEST(ClownPrankInteraction, OneTargetPerClownAndOneClownPerTarget) {
    ClownPrankInteraction table;
    EXPECT_TRUE(table.tryReserve({"clown-1", "cat"}));
    EXPECT_TRUE(table.tryReserve({"clown-1", "cat"}));
    EXPECT_FALSE(table.tryReserve({"clown-1", "dog"}));
    EXPECT_FALSE(table.tryReserve({"clown-2", "cat"}));
    EXPECT_TRUE(table.tryReserve({"clown-2", "dog"}));
    EXPECT_EQ(table.ownsTarget("dog"), "clown-2");
    table.release(std::nullopt, "cat");
    EXPECT_EQ(table.reservation("clown-1"), std::nullopt);
    table.release("clown-2", std::nullopt);
    EXPECT_EQ(table.ownsTarget("dog"), std::nullopt);
    EXPECT_EQ(table.activeReservationCount(), 0u);
    table.tryReserve({"clown-1", "cat"});
    table.reset();
    EXPECT_EQ(table.activeReservationCount(), 0u);
}

TEST(ClownTeardownPlans, ALaunchRestoresNothingAndAYieldStartsNoCooldown) {
    using Carry = ClownCannonCarryTeardownReason;
    // Every carry reason except completedLaunch plans all three flags true, and completedLaunch
    // clears only the last flag.
    for (const Carry reason : {Carry::userInterruptedClown, Carry::userInterruptedTarget, Carry::magnetPreempt,
                               Carry::targetPutAway, Carry::clownPutAway, Carry::cannonPutAway, Carry::putAwayOrGone}) {
        EXPECT_EQ(ClownCannonCarryTeardownPlan::plan(reason), (ClownCannonCarryTeardownPlan{true, true, true}));
    }
    EXPECT_EQ(ClownCannonCarryTeardownPlan::plan(Carry::completedLaunch), (ClownCannonCarryTeardownPlan{true, true, false}));
    using Prank = ClownPrankTeardownReason;
    // Every prank reason except yieldedToCannonCarry plans both flags true, and yielding clears
    // only the second flag.
    for (const Prank reason : {Prank::userInterruptedClown, Prank::userInterruptedTarget, Prank::magnetPreempt,
                               Prank::targetPutAway, Prank::clownPutAway, Prank::completedHide, Prank::putAwayOrGone}) {
        EXPECT_EQ(ClownPrankTeardownPlan::plan(reason), (ClownPrankTeardownPlan{true, true}));
    }
    EXPECT_EQ(ClownPrankTeardownPlan::plan(Prank::yieldedToCannonCarry), (ClownPrankTeardownPlan{true, false}));
}

}  // namespace
}  // namespace glimmets
