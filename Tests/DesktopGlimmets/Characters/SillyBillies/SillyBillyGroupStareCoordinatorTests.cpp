// The group stare over windowless goats with real models and the real engine.

#include "Characters/SillyBillies/SillyBillyGroupStareCoordinator.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"

#include "../../../Support/StubGlimmetBehavior.h"
#include "SillyBillyGoatDeskSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using testsupport::GagCreature;
using testsupport::GoatDesk;

// Nibbles and Plonk stand idle either side of Earl, who has fainted; Stumps is held and only looks on.
struct StareDesk : GoatDesk {
    SillyBillyGroupStareCoordinator coordinator{reader()};
    GagCreature& nibbles = goat<NibblesModel>(100);
    GagCreature& earl = goat<EarlModel>(500);
    GagCreature& plonk = goat<PlonkModel>(900);
    GagCreature& stumps = goat<StumpsModel>(1300);

    // Nibbles (left of Earl) and Plonk (right of Earl) start facing away from him, so a turn
    // toward him can be seen.
    StareDesk() {
        floorGoat(nibbles).face(-1);
        floorGoat(plonk).face(1);
        stumps.model<StumpsModel>().grab();
        earl.model<EarlModel>().beginClickFaint();
    }
    // Returns each goat's tick answer in the order Nibbles, Earl, Plonk, Stumps, giving each goat
    // the matching step.
    std::vector<bool> pass(std::vector<double> steps = {}) {
        return GoatDesk::pass(coordinator, {&nibbles, &earl, &plonk, &stumps}, steps);
    }
};

TEST(SillyBillyGroupStareCoordinator, OnlyTheStarersTicksAnswerTrueAndTheyTurnTowardTheFallenGoat) {
    StareDesk desk;
    // Nibbles and Plonk answer true. Earl, who is the target, and Stumps, who is held, answer
    // false.
    EXPECT_EQ(desk.pass({0.2, 0.05, 0.05, 0.05}), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(GoatDesk::floorGoat(desk.nibbles).facing(), 1);
    EXPECT_EQ(GoatDesk::floorGoat(desk.plonk).facing(), -1);
    ASSERT_NE(desk.coordinator.engine().active(), nullptr);
    EXPECT_EQ(desk.coordinator.engine().active()->targetID, desk.earl.id());
    // The engine advances once a pass, by the first goat's step.
    EXPECT_DOUBLE_EQ(desk.coordinator.engine().active()->remaining, SillyBillyGroupStareEngine::duration - 0.2);
    desk.pass({0.3, 0.01, 0.01, 0.01});
    // Two passes with first steps of 0.2 and 0.3 bring the total to 0.5.
    EXPECT_DOUBLE_EQ(desk.coordinator.engine().active()->remaining, SillyBillyGroupStareEngine::duration - 0.5);

    // No goat offered: no advance.
    desk.coordinator.beginWorldInteractionPass(desk.participants);
    GagCreature& other = desk.add(std::make_unique<testsupport::StubGlimmetBehavior>(), {0, 0, 50, 50});
    EXPECT_FALSE(desk.coordinator.handles(other));
    // A pass offering only a non-goat leaves the remaining time unchanged.
    desk.GoatDesk::pass(desk.coordinator, {&other});
    EXPECT_DOUBLE_EQ(desk.coordinator.engine().active()->remaining, SillyBillyGroupStareEngine::duration - 0.5);
}

TEST(SillyBillyGroupStareCoordinator, AStarerDraggedBeforeItIsTurnedIsLeftAsItWas) {
    StareDesk desk;
    int asked = 0;
    // Idle when sampled, dragged by the time the faces are applied.
    desk.plonk.draggingAnswer = [&] { return asked++ > 0; };
    EXPECT_EQ(desk.pass(), (std::vector<bool>{true, false, false, false}));
    // Plonk keeps his starting facing of 1, and his tick answers false.
    EXPECT_EQ(GoatDesk::floorGoat(desk.plonk).facing(), 1);
    EXPECT_EQ(GoatDesk::floorGoat(desk.nibbles).facing(), 1);
}

TEST(SillyBillyGroupStareCoordinator, ReducedMotionTurnsNoGoat) {
    StareDesk desk;
    desk.reducedMotion = true;
    // No goat turns, no tick answers true, and no stare begins.
    EXPECT_EQ(desk.pass(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(GoatDesk::floorGoat(desk.nibbles).facing(), -1);
    EXPECT_EQ(desk.coordinator.engine().active(), nullptr);
}

TEST(SillyBillyGroupStareCoordinator, PickingUpTheTargetEndsTheStareAndDismissForgetsEverything) {
    StareDesk desk;
    desk.pass();
    ASSERT_NE(desk.coordinator.engine().active(), nullptr);
    // Picking up the fallen goat clears the active stare immediately.
    desk.coordinator.participantBeganDirectManipulation(desk.earl);
    EXPECT_EQ(desk.coordinator.engine().active(), nullptr);

    StareDesk again;
    again.pass();
    again.coordinator.dismiss();
    // After dismiss, the engine equals a newly built one.
    EXPECT_EQ(again.coordinator.engine(), SillyBillyGroupStareEngine());

    GlimmetWorldObservationHub hub;
    GlimmetRoster roster{GlimmetRoster::Environment{}, hub};
    SillyBillyGroupStareCoordinator::installIn(roster);
    auto* installed = SillyBillyGroupStareCoordinator::installed(roster);
    ASSERT_NE(installed, nullptr);
    // Installing a second time keeps the instance already in the roster.
    SillyBillyGroupStareCoordinator::installIn(roster);
    EXPECT_EQ(SillyBillyGroupStareCoordinator::installed(roster), installed);
}

TEST(SillyBillyGroupStareCoordinator, AGoatTurnsOnlyForANonZeroDirection) {
    GoatDesk desk;
    GagCreature& biscuit = desk.goat<BiscuitModel>(0);
    const SillyBillyFloorGoat goat = GoatDesk::floorGoat(biscuit);
    // A negative direction faces left and a positive one faces right. A zero direction keeps the
    // previous facing: −1 after −3, and 1 after 0.5.
    for (const auto& [direction, facing] : std::vector<std::pair<double, double>>{{-3, -1}, {0, -1}, {0.5, 1}, {0, 1}}) {
        goat.face(direction);
        EXPECT_EQ(goat.facing(), facing) << direction;
    }
}

}  // namespace
}  // namespace glimmets
