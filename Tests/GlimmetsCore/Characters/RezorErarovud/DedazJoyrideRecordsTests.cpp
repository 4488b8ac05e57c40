// The Dedaz ride records: the bed test, who may ride, the winning truck, the claim table, the
// session with its generation, the teardown plans, the policy and the edge-exit geometry.

#include "Characters/RezorErarovud/DedazJoyrideCatch.h"
#include "Characters/RezorErarovud/DedazJoyrideEdgeExit.h"
#include "Characters/RezorErarovud/DedazJoyrideInteraction.h"

#include <gtest/gtest.h>

#include <vector>

namespace glimmets {
namespace {

using Reason = DedazJoyrideTeardownReason;
using Side = DedazJoyrideEdgeExit::Side;

// All nine teardown reasons, so the plan and policy checks cover every one.
const Reason allReasons[] = {Reason::completed,      Reason::userTookPassenger, Reason::userTookDedaz,
                             Reason::magnetPreempt,  Reason::dedazPutAway,      Reason::passengerPutAway,
                             Reason::putAwayOrGone,  Reason::split,             Reason::ambientDespawn};

// Each case gives a centre, the facing, and whether the centre lies in the bed of a 196×96 frame.
TEST(DedazJoyrideCatch, TheBedOfA196By96TruckIsBehindTheCabAndAboveTheWheels) {
    const DesktopRect frame{0, 0, 196, 96};
    struct Case {
        DesktopPoint centre;
        double facing;
        bool inside;
    };
    // Facing right, the cases bracket x between 1–2 and 141.12–141.2, and y between 19.1–19.3 and
    // 93.9–94. Facing left mirrors x: 196 − 141.12 = 54.88 and 196 − 2 = 194. Facing 0 behaves
    // like facing right.
    const Case cases[] = {
        {{100, 40}, 1, true},     {{150, 40}, 1, false},  {{100, 15}, 1, false}, {{1, 40}, 1, false},
        {{141.12, 40}, 1, true},  {{141.2, 40}, 1, false}, {{100, 19.3}, 1, true}, {{100, 19.1}, 1, false}, {{2, 40}, 1, true},
        {{100, 94}, 1, false},    {{100, 93.9}, 1, true},  {{40, 40}, -1, false}, {{150, 40}, -1, true},
        {{54.88, 40}, -1, true},  {{54.8, 40}, -1, false}, {{100, 40}, 0, true},  {{150, 40}, 0, false},
        {{193.9, 40}, -1, true},  {{194, 40}, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DedazJoyrideCatch::containsPassengerCenter(c.centre, frame, c.facing), c.inside)
            << c.centre.x << ", " << c.centre.y << " facing " << c.facing;
    }
    // The same bed anywhere on the desktop, and never in a panel too thin to have one.
    EXPECT_TRUE(DedazJoyrideCatch::containsPassengerCenter({600, 540}, {500, 500, 196, 96}, 1));
    EXPECT_FALSE(DedazJoyrideCatch::containsPassengerCenter({0.5, 40}, {0, 0, 1, 96}, 1));
}

TEST(DedazJoyrideCatch, OnlyVirazeRidesAndOnlyDedazIsTheTruck) {
    EXPECT_TRUE(DedazJoyrideCatch::isEligiblePassengerSpecies("viraze"));
    // The match is exact, so case, trailing whitespace and the empty string all fail. The truck
    // species is not a passenger.
    for (const char* other : {"vuzi", "Viraze", "viraze ", "", "dedaz"}) {
        EXPECT_FALSE(DedazJoyrideCatch::isEligiblePassengerSpecies(other)) << other;
    }
    EXPECT_TRUE(DedazJoyrideCatch::isDedazVehicleSpecies("dedaz"));
    EXPECT_FALSE(DedazJoyrideCatch::isDedazVehicleSpecies("raridoz-ova"));
    EXPECT_FALSE(DedazJoyrideCatch::isDedazVehicleSpecies("viraze"));
}

TEST(DedazJoyrideCatch, TheWinnerIsTheClaimedThenTheNearerThenTheSmallerId) {
    using C = DedazJoyrideCatch::DedazCandidate;
    // With no candidates there is no winner.
    EXPECT_EQ(DedazJoyrideCatch::pickWinningDedaz({}), std::nullopt);
    const std::vector<C> tie{{"b", 100, false}, {"a", 100, false}};
    // At equal distance, the smaller id wins.
    EXPECT_EQ(DedazJoyrideCatch::pickWinningDedaz(tie), "a");
    const std::vector<C> nearer{{"a", 400, false}, {"b", 100, false}};
    EXPECT_EQ(DedazJoyrideCatch::pickWinningDedaz(nearer), "b");
    const std::vector<C> claimed{{"a", 10, false}, {"z", 9000, true}};
    // A claimed truck wins over any distance.
    EXPECT_EQ(DedazJoyrideCatch::pickWinningDedaz(claimed), "z");
}

TEST(DedazJoyrideInteraction, ClaimsStayMirroredAndReleasingTheTruckAloneEmptiesBoth) {
    DedazJoyrideInteraction table;
    EXPECT_FALSE(table.hasActiveOwnership());
    ASSERT_TRUE(table.tryClaim("a", "p"));
    // Claiming the same pair again succeeds without adding a second reservation.
    EXPECT_TRUE(table.tryClaim("a", "p")) << "the same pair again";
    EXPECT_EQ(table.activeReservationCount(), 1u);
    EXPECT_EQ(table.ownsPassenger("a"), "p");
    EXPECT_EQ(table.owner("p"), "a");
    // One passenger per truck and one truck per passenger: a claim that would break either is
    // refused.
    EXPECT_FALSE(table.tryClaim("b", "p"));
    EXPECT_FALSE(table.tryClaim("a", "q"));
    EXPECT_EQ(table.dedazToPassenger().size(), 1u);
    EXPECT_EQ(table.passengerToDedaz().size(), 1u);

    // Releasing by the truck alone also removes the mirrored passenger entry.
    table.release("a", std::nullopt);
    EXPECT_TRUE(table.dedazToPassenger().empty());
    EXPECT_TRUE(table.passengerToDedaz().empty());
    ASSERT_TRUE(table.tryClaim("b", "p"));

    // By the passenger alone, and ids that are not bound change nothing.
    table.release("nobody", "ghost");
    EXPECT_EQ(table.owner("p"), "b");
    table.release(std::nullopt, "p");
    EXPECT_FALSE(table.hasActiveOwnership());
    EXPECT_TRUE(table.passengerToDedaz().empty());

    ASSERT_TRUE(table.tryClaim("a", "p"));
    ASSERT_TRUE(table.tryClaim("b", "q"));
    // reset clears every pair at once.
    table.reset();
    EXPECT_TRUE(table.dedazToPassenger().empty());
    EXPECT_TRUE(table.passengerToDedaz().empty());
}

TEST(DedazJoyrideSession, BeginCompleteCancelAndResetFollowThePhasesAndTheGenerationOnlyGrows) {
    DedazJoyrideSession session;
    EXPECT_EQ(session, DedazJoyrideSession{});
    // Ids are trimmed, and one that is blank after trimming refuses the begin.
    EXPECT_FALSE(session.begin("truck", "   ", DedazJoyridePath::dropIn));
    EXPECT_FALSE(session.begin(" \n\t", "rider", DedazJoyridePath::dropIn));
    EXPECT_EQ(session, DedazJoyrideSession{}) << "a failed begin changes nothing";
    // complete and cancel need a live session.
    EXPECT_FALSE(session.complete(Reason::completed)) << "nothing live";
    EXPECT_FALSE(session.cancel(Reason::split));

    ASSERT_TRUE(session.begin("  truck\n", "\trider ", DedazJoyridePath::dropIn));
    EXPECT_TRUE(session.isLive());
    EXPECT_EQ(session.generation, 1u);
    EXPECT_EQ(session.dedazId, "truck");
    EXPECT_EQ(session.passengerId, "rider");
    EXPECT_EQ(session.path, DedazJoyridePath::dropIn);
    // A second begin while live is refused and does not raise the generation.
    EXPECT_FALSE(session.begin("other", "rider", DedazJoyridePath::ambientSeek));
    EXPECT_EQ(session.generation, 1u);

    const DedazJoyrideSession live = session;
    // complete takes only success reasons and cancel only the others. A wrong pairing is refused
    // and leaves the session as it was.
    EXPECT_FALSE(session.complete(Reason::split));
    EXPECT_FALSE(session.cancel(Reason::completed));
    EXPECT_FALSE(session.cancel(Reason::ambientDespawn));
    EXPECT_EQ(session, live);
    session.resetAfterTerminal();
    EXPECT_EQ(session, live) << "only a terminal session resets";

    ASSERT_TRUE(session.cancel(Reason::split));
    EXPECT_TRUE(session.isTerminal());
    EXPECT_EQ(session.terminalReason, Reason::split);
    EXPECT_FALSE(session.successEmitted);
    // A terminal session must be reset before it can begin again.
    EXPECT_FALSE(session.begin("truck", "rider", DedazJoyridePath::dropIn)) << "not from terminal";
    session.resetAfterTerminal();
    EXPECT_EQ(session.phase, DedazJoyrideSessionPhase::idle);
    EXPECT_EQ(session.dedazId, std::nullopt);
    EXPECT_EQ(session.passengerId, std::nullopt);
    EXPECT_EQ(session.path, std::nullopt);
    EXPECT_EQ(session.terminalReason, std::nullopt);
    // The reset clears ids, path and reason, but the generation is kept.
    EXPECT_EQ(session.generation, 1u);

    // The next begin raises the generation to 2.
    ASSERT_TRUE(session.begin("edge:rider", "rider", DedazJoyridePath::edgeWander));
    EXPECT_EQ(session.generation, 2u);
    ASSERT_TRUE(session.complete(Reason::ambientDespawn));
    // A successful completion sets successEmitted, and the reset clears it again.
    EXPECT_TRUE(session.successEmitted);
    session.resetAfterTerminal();
    EXPECT_FALSE(session.successEmitted);
    EXPECT_EQ(session.generation, 2u);
}

// Success means completed or ambient despawn. Every plan lets the passenger out. A summoned truck
// is put away unless the ride ended by ambient despawn.
TEST(DedazJoyrideTeardownPlan, EveryPlanLetsThePassengerOutAndOnlyAnAmbientRideKeepsASummonedTruck) {
    for (Reason reason : allReasons) {
        const bool success = reason == Reason::completed || reason == Reason::ambientDespawn;
        EXPECT_EQ(DedazJoyridePolicy::isSuccessReason(reason), success) << static_cast<int>(reason);
        for (bool summoned : {false, true}) {
            const DedazJoyrideTeardownPlan plan = DedazJoyrideTeardownPlan::plan(reason, summoned);
            EXPECT_TRUE(plan.shouldExitPassengerControlled);
            EXPECT_TRUE(plan.shouldRestorePassengerPresentation);
            EXPECT_TRUE(plan.shouldEndDedazJoyride);
            EXPECT_EQ(plan.isSuccess, success) << static_cast<int>(reason);
            EXPECT_EQ(plan.shouldPutAwaySummonedDedaz, summoned && reason != Reason::ambientDespawn)
                << static_cast<int>(reason);
        }
    }
    EXPECT_EQ(DedazJoyrideTeardownPlan::plan(Reason::ambientDespawn, true),
              (DedazJoyrideTeardownPlan{true, true, true, false, true}));
    EXPECT_EQ(DedazJoyrideTeardownPlan::plan(Reason::split, true),
              (DedazJoyrideTeardownPlan{true, true, true, true, false}));
}

TEST(DedazJoyridePolicy, AutomaticStartsManipulationAndFinishRules) {
    // With the first argument true it may start whatever the other two are. Otherwise the draw
    // must be below 0.3 and the third argument at least 30.
    EXPECT_TRUE(DedazJoyridePolicy::canStartAutomatic(true, 0.99, 0));
    EXPECT_TRUE(DedazJoyridePolicy::canStartAutomatic(false, 0.29, 30));
    EXPECT_FALSE(DedazJoyridePolicy::canStartAutomatic(false, 0.3, 30));
    EXPECT_FALSE(DedazJoyridePolicy::canStartAutomatic(false, 0.1, 29.9));

    struct Case {
        bool dedazDragging, passengerDragging, heldByMagnet, carrying, cancels;
    };
    // Dragging the truck cancels only when it is not carrying. Dragging the passenger or a magnet
    // hold cancels while it is carrying.
    const Case cases[] = {
        {false, false, false, false, false}, {true, false, false, false, true}, {true, false, false, true, false},
        {false, true, false, true, true},    {false, false, true, true, true},  {true, true, false, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DedazJoyridePolicy::shouldCancelForManipulation(c.dedazDragging, c.passengerDragging,
                                                                  c.heldByMagnet, c.carrying),
                  c.cancels)
            << c.dedazDragging << c.passengerDragging << c.heldByMagnet << c.carrying;
    }

    for (Reason reason : allReasons) {
        // With the first argument true every reason is applied. With it false, only putAwayOrGone
        // and split are.
        EXPECT_TRUE(DedazJoyridePolicy::shouldApplyFinish(true, reason));
        EXPECT_EQ(DedazJoyridePolicy::shouldApplyFinish(false, reason),
                  reason == Reason::putAwayOrGone || reason == Reason::split)
            << static_cast<int>(reason);
    }
}

TEST(DedazJoyrideEdgeExit, AttemptsFacingsAndEdgeGeometry) {
    namespace E = DedazJoyrideEdgeExit;
    // The draw must be below 0.3 and the second argument at least 30. The four-argument form takes
    // its own chance and minimum: a chance of 0 never attempts, and 0.5 < 0.6 with 5 ≥ 5 does.
    EXPECT_TRUE(E::shouldAttempt(0.29, 30));
    EXPECT_FALSE(E::shouldAttempt(0.3, 30));
    EXPECT_FALSE(E::shouldAttempt(0.1, 29));
    EXPECT_FALSE(E::shouldAttempt(-1, 100, 0, 30)) << "no chance at all";
    EXPECT_TRUE(E::shouldAttempt(0.5, 5, 0.6, 5));

    // The truck travels away from its side, while the passenger exits facing toward it.
    EXPECT_EQ(E::dedazTravelFacing(Side::right), -1);
    EXPECT_EQ(E::dedazTravelFacing(Side::left), 1);
    EXPECT_EQ(E::passengerExitFacing(Side::right), 1);
    EXPECT_EQ(E::passengerExitFacing(Side::left), -1);

    const DesktopRect field{0, 40, 1000, 700};
    // Past the right edge means x at or beyond 1000. Past the left edge means x + width at or
    // below 0: −104 qualifies, −103 does not.
    EXPECT_TRUE(E::isFullyPastEdge({1000, 40, 104, 80}, Side::right, field));
    EXPECT_FALSE(E::isFullyPastEdge({999, 40, 104, 80}, Side::right, field));
    EXPECT_TRUE(E::isFullyPastEdge({-104, 40, 104, 80}, Side::left, field));
    EXPECT_FALSE(E::isFullyPastEdge({-103, 40, 104, 80}, Side::left, field));
    // On the right, 1000 − 104 − 48 = 848. On the left, the field's left edge plus 48.
    EXPECT_DOUBLE_EQ(E::passengerReturnOriginX(Side::right, field, 104, 48), 1000 - 104 - 48);
    EXPECT_DOUBLE_EQ(E::passengerReturnOriginX(Side::left, field, 104, 48), 48);

    // x 448 with width 104 centres at 500, the field's middle, and the tie goes left. x 700
    // centres at 752, which is right.
    EXPECT_EQ(E::nearestSide(448, 104, field), Side::left) << "centred: a tie goes left";
    EXPECT_EQ(E::nearestSide(-30, 104, field), Side::left);
    EXPECT_EQ(E::nearestSide(700, 104, field), Side::right);
    EXPECT_EQ(E::nearestSide(950, 104, field), Side::right);

    // A gap to the edge of 1.5 is within the tolerance of 2, and 2.5 is not. On the left side the
    // gap is x itself.
    EXPECT_TRUE(E::isFlushAgainstEdge({1000 - 104 - 1.5, 40, 104, 80}, Side::right, field, 2));
    EXPECT_FALSE(E::isFlushAgainstEdge({1000 - 104 - 2.5, 40, 104, 80}, Side::right, field, 2));
    EXPECT_TRUE(E::isFlushAgainstEdge({2, 40, 104, 80}, Side::left, field, 2));
    EXPECT_FALSE(E::isFlushAgainstEdge({2.5, 40, 104, 80}, Side::left, field, 2));
}

}  // namespace
}  // namespace glimmets
