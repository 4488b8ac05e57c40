/*
 * Covers the rules for starting a scene. They are the string form of each start rejection, a
 * reservation budget that lets one major scene hold its participants at a time, and the policy on
 * a participant's handling. That policy decides whether the handling blocks a start or cancels a
 * running scene. tryBegin returns nothing on success and a rejection otherwise. The tests check
 * that refusals leave the budget unchanged, that keys are trimmed on the way in but matched
 * exactly afterwards, and which rejection wins when several apply.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "Interactions/MicroScenes/MicroSceneReservation.h"

using namespace glimmets;

namespace {

using Rejection = MicroSceneStartRejection;
namespace Policy = MicroSceneDirectManipulationPolicy;

}  // namespace

TEST(MicroSceneStartRejection, RawValuesAreTheCaseNames) {
    // Each raw value is the case name spelled the same way, so converting to a string and back
    // gives the same case.
    const std::pair<Rejection, const char*> cases[] = {
        {Rejection::sceneSlotOccupied, "sceneSlotOccupied"},
        {Rejection::reducedMotion, "reducedMotion"},
        {Rejection::requiredAssetsUnavailable, "requiredAssetsUnavailable"},
        {Rejection::participantManipulated, "participantManipulated"},
        {Rejection::participantAirborneOrLanding, "participantAirborneOrLanding"},
        {Rejection::participantHiddenOrUnavailable, "participantHiddenOrUnavailable"},
        {Rejection::participantPhotoModePaused, "participantPhotoModePaused"},
        {Rejection::differentDisplays, "differentDisplays"},
        {Rejection::areaDoesNotFit, "areaDoesNotFit"},
        {Rejection::alreadyReserved, "alreadyReserved"},
        {Rejection::invalidRequest, "invalidRequest"},
    };
    for (const auto& [rejection, raw] : cases) {
        EXPECT_EQ(toString(rejection), raw);
        EXPECT_EQ(microSceneStartRejectionFromString(raw), rejection);
    }
    // Parsing is case sensitive, so a capitalised name is not a rejection.
    EXPECT_FALSE(microSceneStartRejectionFromString("SceneSlotOccupied"));
}

TEST(MicroSceneReservationBudget, ReservesTrimmedKeysAndMatchesThemExactly) {
    MicroSceneReservationBudget budget;
    EXPECT_EQ(MicroSceneReservationBudget::maxActiveMajorScenes, 1);
    EXPECT_FALSE(budget.isSlotOccupied());
    // Keys are trimmed before they are stored, so the reserved set holds hero and boss.
    EXPECT_EQ(budget.tryBegin(MicroSceneID::heroBossStick(), {" hero ", "\nboss"}), std::nullopt);
    EXPECT_TRUE(budget.isSlotOccupied());
    EXPECT_EQ(budget.activeSceneID(), MicroSceneID::heroBossStick());
    EXPECT_EQ(budget.reservedParticipantIDs(), (std::set<std::string, std::less<>>{"hero", "boss"}));
    EXPECT_TRUE(budget.contains("hero"));
    // Lookups are neither trimmed nor case folded; only the stored spelling matches.
    EXPECT_FALSE(budget.contains(" hero "));
    EXPECT_FALSE(budget.contains("Hero"));
}

TEST(MicroSceneReservationBudget, RefusalsInOrderLeaveTheBudgetUntouched) {
    MicroSceneReservationBudget empty;
    // Each of these is an invalid request: an empty list, a list of only blank keys, or two keys
    // that trim to the same value.
    EXPECT_EQ(empty.tryBegin(MicroSceneID::lowBridge(), {}), Rejection::invalidRequest);
    EXPECT_EQ(empty.tryBegin(MicroSceneID::lowBridge(), {"  ", ""}), Rejection::invalidRequest);
    EXPECT_EQ(empty.tryBegin(MicroSceneID::lowBridge(), {"a", " a\t"}), Rejection::invalidRequest);
    // Refusals record nothing, so the budget still equals a fresh one.
    EXPECT_EQ(empty, MicroSceneReservationBudget());

    MicroSceneReservationBudget held;
    ASSERT_EQ(held.tryBegin(MicroSceneID::lowBridge(), {"stick"}), std::nullopt);
    const MicroSceneReservationBudget before = held;
    // No usable key is invalid before the slot is looked at; a key twice only once it is free.
    EXPECT_EQ(held.tryBegin(MicroSceneID::mechClash(), {" "}), Rejection::invalidRequest);
    EXPECT_EQ(held.tryBegin(MicroSceneID::mechClash(), {"x", "x"}), Rejection::sceneSlotOccupied);
    // With maxActiveMajorScenes at 1, naming entirely different participants does not help while
    // the slot is held.
    EXPECT_EQ(held.tryBegin(MicroSceneID::mechClash(), {"other"}), Rejection::sceneSlotOccupied);
    // None of the refusals disturbed the held reservation.
    EXPECT_EQ(held, before);
}

TEST(MicroSceneReservationBudget, ReleaseFreesTheSlot) {
    MicroSceneReservationBudget budget;
    budget.release();  // allowed on an empty budget
    EXPECT_EQ(budget, MicroSceneReservationBudget());

    ASSERT_EQ(budget.tryBegin(MicroSceneID::heroBossStick(), {"hero", "boss"}), std::nullopt);
    // Release clears both the scene and its keys, so the same participants can be reserved again
    // at once.
    budget.release();
    EXPECT_FALSE(budget.isSlotOccupied());
    EXPECT_TRUE(budget.reservedParticipantIDs().empty());
    EXPECT_EQ(budget.tryBegin(MicroSceneID::heroBossStick(), {"hero", "boss"}), std::nullopt);
}

// The precedence checked here is: absent first, then photo-mode pause, then any of dragging,
// grabbed or magnet hold, then airborne or landing. A participant with none of these can be
// acquired.
TEST(MicroSceneDirectManipulationPolicy, StartRejectionPrecedence) {
    struct Case {
        const char* what;
        MicroSceneParticipantHandling handling;
        std::optional<Rejection> rejection;
    };
    const Case cases[] = {
        {"absent beats everything",
         {.present = false, .dragging = true, .grabbed = true, .heldByMagnet = true, .airborneOrLanding = true,
          .photoModePaused = true},
         Rejection::participantHiddenOrUnavailable},
        {"photo mode beats dragging", {.dragging = true, .photoModePaused = true}, Rejection::participantPhotoModePaused},
        {"grabbed beats airborne", {.grabbed = true, .airborneOrLanding = true}, Rejection::participantManipulated},
        {"dragging", {.dragging = true}, Rejection::participantManipulated},
        {"held by a magnet", {.heldByMagnet = true}, Rejection::participantManipulated},
        {"only airborne", {.airborneOrLanding = true}, Rejection::participantAirborneOrLanding},
        {"free", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Policy::startRejection(c.handling), c.rejection) << c.what;
        // canAcquireParticipant agrees with startRejection: it is true exactly when there is no
        // rejection.
        EXPECT_EQ(Policy::canAcquireParticipant(c.handling), !c.rejection) << c.what;
    }
}

TEST(MicroSceneDirectManipulationPolicy, CancelsOnlyForTheUsersHands) {
    // Any one of the three flags being true cancels the scene; only when all three are false does
    // it keep playing.
    EXPECT_FALSE(Policy::shouldCancelForManipulation(false, false, false));
    EXPECT_TRUE(Policy::shouldCancelForManipulation(true, false, false));
    EXPECT_TRUE(Policy::shouldCancelForManipulation(false, true, false));
    EXPECT_TRUE(Policy::shouldCancelForManipulation(false, false, true));
}
