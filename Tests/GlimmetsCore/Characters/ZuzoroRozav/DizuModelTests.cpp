/*
 * Tests Dizu's tuning cleanup, the DizuActions table and weighted ambient choice, and DizuModel's
 * behaviour. That behaviour covers beats, sleep, tea sips from drinkable objects, walks toward
 * world objects, clicks and grabs. DizuFixture builds models with fixed idles and wanders and a
 * fixed nap, and wires in a draw source from the shared ScriptedRandom. Stepping helpers such as
 * wanderOnce, endIdle, stepUntilChange, timeInState and run come from the shared test support.
 * Tests script draws in pairs, with the first accepting an offer and the second choosing the beat,
 * then check how long each state lasts and what it ends in.
 */
#include "Characters/ZuzoroRozav/DizuModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"
#include "ZuzoroRozavModelTestSupport.h"

#include <string>
#include <vector>

namespace glimmets {
namespace {

using namespace testsupport;

struct DizuFixture : ::testing::Test {
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();

    // Short fixed idles and wanders so a test runs through the cycle in a few steps; a fixed nap.
    std::unique_ptr<DizuModel> make(double chance = 1, double cooldown = 0, double sleep = 2, double maximumSleep = 2,
                                    double wander = 0.1) {
        const DizuTuning tuning{.idleDuration = 0.1,
                                .maximumIdleDuration = 0.1,
                                .wanderDuration = wander,
                                .maximumWanderDuration = wander,
                                .ambientActionCooldown = cooldown,
                                .ambientActionChance = chance,
                                .sleepDuration = sleep,
                                .maximumSleepDuration = maximumSleep};
        // drawsFrom keeps the random object shared, so tests can rescript it after make().
        return std::make_unique<DizuModel>(tuning, 1, nullptr, drawsFrom(random));
    }
};

TEST(DizuTuningTests, CleansItsArgumentsWithDizusOwnValues) {
    // Worked cleaning with Dizu's own values. NaN idle becomes 2.4, and the maximum of 1 is raised
    // to it. The infinite wander becomes 6, and the maximum of 3 is raised to it. The cooldown of
    // −1 becomes 0, not a default. A chance of 2 is cut to 1. A sleep of 0 floors to 0.01, and the
    // NaN maximum sleep matches it.
    const DizuTuning raw{.gravity = -1700,
                         .walkSpeed = 28,
                         .idleDuration = nan,
                         .maximumIdleDuration = 1,
                         .wanderDuration = inf,
                         .maximumWanderDuration = 3,
                         .ambientActionCooldown = -1,
                         .ambientActionChance = 2,
                         .sleepDuration = 0,
                         .maximumSleepDuration = nan,
                         .landingDuration = 0.26,
                         .airDragPerSecond = 0.02,
                         .walkFrameDuration = 0};
    const DizuTuning bad = raw.cleaned();
    const double stored[] = {bad.idleDuration,          bad.maximumIdleDuration, bad.wanderDuration,
                             bad.maximumWanderDuration, bad.ambientActionCooldown, bad.ambientActionChance,
                             bad.sleepDuration,         bad.maximumSleepDuration, bad.walkFrameDuration};
    const double expected[] = {2.4, 2.4, 6, 6, 0, 1, 0.01, 0.01, 0.01};
    // The streamed index names the field that failed.
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(stored[i], expected[i]) << i;
    EXPECT_EQ(DizuModel(raw, 1.0).tuning(), bad) << "the model runs on the cleaned tuning";

    const DizuTuning dizu = DizuTuning{}.cleaned();
    EXPECT_EQ(dizu, DizuTuning{}) << "the catalogue values are clean";
    EXPECT_EQ(dizu.templateFields(), dizuCatalogue.values);
    EXPECT_EQ(dizu.walkSpeed, 28);
    EXPECT_EQ(dizu.maximumIdleDuration, 8);
    EXPECT_EQ(dizu.ambientActionCooldown, 32);
    EXPECT_EQ(dizu.ambientActionChance, 0.16);
    EXPECT_EQ(dizu.landingDuration, 0.26);
    EXPECT_EQ(dizu.walkFrameDuration, 0.18);
    EXPECT_EQ(dizu.sleepDuration, 12);
    EXPECT_EQ(dizu.maximumSleepDuration, 40);
}

TEST(DizuActionTests, TableRosterAndWeightedChoice) {
    struct Row {
        DizuAction action;
        std::string title, stem, large;
        double duration;
    };
    // Sleep has no playback length of its own; how long he sleeps comes from the sleep tuning.
    const Row rows[] = {
        {DizuAction::staffLean, "Staff Lean", "dizu-personality-staff-lean", "dizu-400-personality-staff-lean-pixel", 1.8},
        {DizuAction::beardStroke, "Beard Stroke", "dizu-personality-beard-stroke",
         "dizu-400-personality-beard-stroke-pixel", 1.6},
        {DizuAction::glance, "Glance", "dizu-personality-glance", "dizu-400-personality-glance-pixel", 1.5},
        {DizuAction::backHurts, "Back Hurts", "dizu-back-hurts", "dizu-400-back-hurts-pixel", 2.2},
        {DizuAction::teaSip, "Tea", "dizu-tea-sip", "dizu-400-tea-sip-pixel", 3.2},
        {DizuAction::sleep, "Sleep Here", "dizu-sleep", "dizu-400-sleep-pixel", 0},
    };
    std::vector<std::string> large;
    for (const auto& row : rows) {
        EXPECT_EQ(menuTitle(row.action), row.title);
        EXPECT_EQ(stem(row.action), row.stem);
        EXPECT_EQ(largePixelStem(row.action), row.large);
        EXPECT_EQ(playbackDuration(row.action), row.duration);
        large.push_back(row.large);
    }
    // The large stems come back in the same order as these rows.
    EXPECT_EQ(dizuLargePixelStems(), large);
    // Every action may be started from the menu.
    EXPECT_EQ(DizuActions::manualRoster, DizuActions::allCases);
    int total = 0;
    for (const auto& entry : DizuActions::ambientRoster) total += entry.weight;
    // The candidates left once the staff lean is excluded weigh 10 in all, so the staff lean
    // weighs 4.
    EXPECT_EQ(total, 14);
    // Without the staff lean the candidates weigh 3, 3, 2, 1, 1.
    using DizuActions::selectAmbient;
    EXPECT_EQ(selectAmbient(DizuAction::staffLean, 0), DizuAction::beardStroke);
    // Scaled to the remaining weight 10, 0.95 lands at 9.5 and 0.85 at 8.5, in the last two
    // unit-weight slots.
    EXPECT_EQ(selectAmbient(DizuAction::staffLean, 0.95), DizuAction::sleep);
    EXPECT_EQ(selectAmbient(DizuAction::staffLean, 0.85), DizuAction::teaSip);
    // With no previous beat, 0 picks the staff lean, the first in the roster.
    EXPECT_EQ(selectAmbient(std::nullopt, 0), DizuAction::staffLean);
}

TEST_F(DizuFixture, AfterAnAmbientStaffLeanTheModelPicksBeardStrokeOrSleep) {
    for (const auto& [choice, next] : {std::pair{0.0, DizuAction::beardStroke}, std::pair{0.95, DizuAction::sleep}}) {
        auto model = make();
        wanderOnce(*model);
        // The first offer accepts and picks the staff lean at 0.
        random->script = {0.0, 0.0};
        endIdle(*model);
        ASSERT_EQ(model->action(), DizuAction::staffLean);
        EXPECT_NEAR(timeInState(*model), 1.8, 0.011);
        // The beat lasted its 1.8 s and then went on into a walk.
        ASSERT_EQ(model->state(), DizuState::walking) << "an ambient beat wanders on";
        stepUntilChange(*model);
        // The staff lean is now the last beat, so the choice comes from the other five.
        random->script = {0.0, choice};
        endIdle(*model);
        EXPECT_EQ(model->action(), next) << choice;
        // A chosen sleep enters the sleeping state, not the action state.
        EXPECT_EQ(model->state(), next == DizuAction::sleep ? DizuState::sleeping : DizuState::action);
    }
}

TEST_F(DizuFixture, TeaOnlyWhileWalkingSipsForThreePointTwoSecondsAndEndsIdle) {
    // Cooldown of 32 s, so only a beat that skips the cooldown could start soon.
    auto model = make(1, 32);
    EXPECT_EQ(model->worldObjectResponseCapabilities(),
              GlimmetWorldObjectCapabilities{GlimmetWorldObjectCapability::drinkable});
    EXPECT_FALSE(model->beginTeaSipFromObject()) << "idle";
    ASSERT_TRUE(model->startAction(DizuAction::sleep));
    EXPECT_FALSE(model->beginTeaSipFromObject()) << "asleep";
    EXPECT_EQ(model->state(), DizuState::sleeping);
    // Cancelling the sleep leaves him in a state from which stepping brings a walk.
    model->cancelAction();
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), DizuState::walking);
    model->setStandStillEnabled(true);
    EXPECT_FALSE(model->beginTeaSipFromObject()) << "stand-still";
    model->setStandStillEnabled(false);
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), DizuState::walking);

    ASSERT_TRUE(model->beginTeaSipFromObject());
    EXPECT_EQ(model->action(), DizuAction::teaSip);
    EXPECT_NEAR(timeInState(*model), 3.2, 0.011);
    EXPECT_EQ(model->state(), DizuState::idle) << "the tea ends idle, not walking";

    // The tea started no cooldown: the idle after the next wander takes a beat at once.
    stepUntilChange(*model);
    stepUntilChange(*model);
    // Accepted although the cooldown is 32 s, because the tea started none.
    random->script = {0.0, 0.0};
    endIdle(*model);
    EXPECT_EQ(model->state(), DizuState::action);
}

TEST_F(DizuFixture, TheWalkToATeaTurnsHimAndLastsAtLeastHalfASecondMore) {
    auto model = make();
    ASSERT_EQ(model->facing(), 1);
    EXPECT_EQ(model->worldObjectApproachSpeed(), 28);
    ASSERT_TRUE(model->canBeginWorldObjectApproach());
    EXPECT_TRUE(model->beginOrContinueWorldObjectApproach(-40));
    EXPECT_EQ(model->state(), DizuState::walking) << "an idle Dizu starts a wander";
    EXPECT_EQ(model->facing(), -1);
    // The walk runs 0.5 s, though the wander was only 0.1 s.
    EXPECT_NEAR(timeInState(*model), 0.5, 0.011) << "though the wander was 0.1 s";

    // A walk with 0.2 s left gets 0.5 s more.
    auto walker = make(1, 0, 2, 2, 1);
    stepUntilChange(*walker);
    ASSERT_EQ(walker->state(), DizuState::walking);
    // After 0.8 s of the 1 s wander, 0.2 s is left; the approach raises the remainder to 0.5 s.
    run(*walker, 0.8);
    EXPECT_TRUE(walker->beginOrContinueWorldObjectApproach(30));
    EXPECT_EQ(walker->facing(), 1);
    EXPECT_NEAR(timeInState(*walker), 0.5, 0.011);
    EXPECT_TRUE(walker->beginOrContinueWorldObjectApproach(0)) << "a zero distance keeps the facing";

    // Sleep blocks approaches and leaves both the state and the facing unchanged.
    ASSERT_TRUE(walker->startAction(DizuAction::sleep));
    EXPECT_FALSE(walker->canBeginWorldObjectApproach());
    EXPECT_FALSE(walker->beginOrContinueWorldObjectApproach(-40));
    EXPECT_EQ(walker->state(), DizuState::sleeping);
    EXPECT_EQ(walker->facing(), 1);
}

TEST_F(DizuFixture, SecondNamesSleepAndTheClickGlance) {
    // A fixed 3 s nap, since its minimum and maximum are equal.
    auto model = make(1, 0, 3, 3);
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), DizuState::walking);
    const int draws = random->draws;
    EXPECT_TRUE(model->perform(DizuAction::sleep));
    EXPECT_EQ(model->state(), DizuState::sleeping) << "Sleep Here stops him at once";
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::idle) << "asleep counts as idle";
    // Asleep, a tick moves him nowhere.
    EXPECT_EQ(model->tick(0.05), (DesktopPoint{0, 0}));
    // A screen edge does not flip him while he sleeps.
    model->hitHorizontalBoundary();
    EXPECT_EQ(model->facing(), 1);
    // One 0.05 s tick has already passed, so 2.95 s of the nap remain.
    EXPECT_NEAR(timeInState(*model), 3 - 0.05, 0.011);
    EXPECT_EQ(model->state(), DizuState::idle);
    EXPECT_EQ(random->draws, draws) << "equal nap bounds draw nothing";

    ASSERT_TRUE(model->startAction(DizuAction::sleep));
    // A click wakes him from sleep into the 1.5 s glance.
    ASSERT_TRUE(model->reactToClick());
    EXPECT_EQ(model->action(), DizuAction::glance);
    EXPECT_NEAR(timeInState(*model), 1.5, 0.011);
    EXPECT_EQ(model->state(), DizuState::idle);
    // An action value outside the known set is refused.
    EXPECT_FALSE(model->perform(static_cast<DizuAction>(9)));

    model->grab();
    EXPECT_FALSE(model->perform(DizuAction::glance));
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::realtime);
    // While grabbed, he counts as realtime and the presentation is all false and zero.
    EXPECT_EQ(model->presentation(), (GlimmetPresentation{false, false, 0}));
}

}  // namespace
}  // namespace glimmets
