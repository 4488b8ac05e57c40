/*
 * Unit tests for ZireduvModel, its tuning and its action tables. The fixture builds a model with
 * 0.1 s idles and wanders and a ScriptedRandom that the model draws from. Each test can then
 * script the draws an idle end consumes and step the model with the support helpers. The tests
 * cover how cleaning repairs bad tuning and the name tables and weighted ambient pick. They also
 * cover how rests start and end, which beats the menu refuses, and how paper-slip beats leave the
 * ambient cooldown and last-beat memory untouched.
 */
#include "Characters/ZuzoroRozav/ZireduvModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"
#include "ZuzoroRozavModelTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using namespace testsupport;

struct ZireduvFixture : ::testing::Test {
    // Shared with the model through drawsFrom, so a test can change script or rest after
    // construction and the model sees it on its next draw.
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();

    // Short fixed idles and wanders so a test runs through the cycle in a few steps; a fixed rest.
    std::unique_ptr<ZireduvModel> make(double chance = 1, double cooldown = 0, double rest = 2, double maximumRest = 2) {
        // Minimum and maximum idle and wander are both 0.1, so those lengths never depend on a
        // draw and endIdle's two 0.05 s steps exactly finish an idle; rest equal to maximumRest
        // likewise gives a fixed 2 s rest by default.
        const ZireduvTuning tuning{.idleDuration = 0.1,
                                   .maximumIdleDuration = 0.1,
                                   .wanderDuration = 0.1,
                                   .maximumWanderDuration = 0.1,
                                   .ambientActionCooldown = cooldown,
                                   .ambientActionChance = chance,
                                   .restDuration = rest,
                                   .maximumRestDuration = maximumRest};
        return std::make_unique<ZireduvModel>(tuning, 1, nullptr, drawsFrom(random));
    }

    // From a fresh model: one wander, then an idle end that takes the ambient beat the choice draw picks.
    void ambientBeat(ZireduvModel& model, double choice) {
        wanderOnce(model);
        // The script is set only after the wander, so no draw made while wandering consumes it;
        // 0.0 is handed out first and choice second.
        random->script = {0.0, choice};
        endIdle(model);
    }
};

TEST(ZireduvTuningTests, CleansItsArgumentsWithZireduvsOwnValues) {
    const ZireduvTuning zireduv = ZireduvTuning{}.cleaned();
    // Default-constructed tuning comes through cleaning unchanged and its template fields match
    // the catalogue.
    EXPECT_EQ(zireduv, ZireduvTuning{}) << "the catalogue values are clean";
    EXPECT_EQ(zireduv.templateFields(), zireduvCatalogue.values);
    EXPECT_EQ(zireduv.walkSpeed, 42);
    EXPECT_EQ(zireduv.maximumIdleDuration, 5.5);
    EXPECT_EQ(zireduv.walkFrameDuration, 0.15);
    EXPECT_EQ(zireduv.restDuration, 12);
    EXPECT_EQ(zireduv.maximumRestDuration, 40);

    // Worked: nan idle becomes 2 and the maximum of 1 is raised to that 2. Infinite wander becomes
    // 6 and the maximum 3 follows it up. Cooldown -1 clamps to 0 and chance 2 to 1. Rest 0 and
    // frame duration 0 rise to 0.01, and the nan maximum rest takes the rest's 0.01.
    const ZireduvTuning raw{.gravity = -1700,
                            .walkSpeed = 42,
                            .idleDuration = nan,
                            .maximumIdleDuration = 1,
                            .wanderDuration = inf,
                            .maximumWanderDuration = 3,
                            .ambientActionCooldown = -1,
                            .ambientActionChance = 2,
                            .restDuration = 0,
                            .maximumRestDuration = nan,
                            .landingDuration = 0.22,
                            .airDragPerSecond = 0.02,
                            .walkFrameDuration = 0};
    const ZireduvTuning bad = raw.cleaned();
    EXPECT_EQ(bad.idleDuration, 2);
    EXPECT_EQ(bad.maximumIdleDuration, 2);
    EXPECT_EQ(bad.wanderDuration, 6);
    EXPECT_EQ(bad.maximumWanderDuration, 6);
    EXPECT_EQ(bad.ambientActionCooldown, 0);
    EXPECT_EQ(bad.ambientActionChance, 1);
    EXPECT_EQ(bad.restDuration, 0.01);
    EXPECT_EQ(bad.maximumRestDuration, 0.01);
    EXPECT_EQ(bad.walkFrameDuration, 0.01);
    // The constructor applies the same cleaning, so a model never holds the raw values.
    EXPECT_EQ(ZireduvModel(raw, 1.0).tuning(), bad) << "the model runs on the cleaned tuning";
    // Infinite rest falls back to the catalogue's 12 checked above and the maximum of 3 is raised
    // to it; infinite cooldown and nan chance are expected to become 22 and 0.22.
    const ZireduvTuning infiniteRest =
        ZireduvTuning{.ambientActionCooldown = inf, .ambientActionChance = nan, .restDuration = inf, .maximumRestDuration = 3}
            .cleaned();
    EXPECT_EQ(infiniteRest.restDuration, 12);
    EXPECT_EQ(infiniteRest.maximumRestDuration, 12);
    EXPECT_EQ(infiniteRest.ambientActionCooldown, 22);
    EXPECT_EQ(infiniteRest.ambientActionChance, 0.22);
}

TEST(ZireduvActionTests, TableRosterAndWeightedChoice) {
    struct Row {
        ZireduvAction action;
        std::string title, stem, large;
        double duration;
    };
    // Rest is the only row with playback duration 0; its length comes from the tuning's rest range
    // instead, as the resting tests below measure.
    const Row rows[] = {
        {ZireduvAction::maskPeek, "Mask Peek", "zireduv-personality-mask-peek", "zireduv-400-personality-mask-peek-pixel", 1.5},
        {ZireduvAction::shush, "Shush", "zireduv-personality-shush", "zireduv-400-personality-shush-pixel", 1.6},
        {ZireduvAction::innocent, "Innocent", "zireduv-personality-innocent", "zireduv-400-personality-innocent-pixel", 1.7},
        {ZireduvAction::giggle, "Giggle", "zireduv-personality-giggle", "zireduv-400-personality-giggle-pixel", 1.4},
        {ZireduvAction::tease, "Tease", "zireduv-personality-tease", "zireduv-400-personality-tease-pixel", 1.5},
        {ZireduvAction::rest, "Rest Here", "zireduv-rest", "zireduv-400-rest-pixel", 0},
        {ZireduvAction::pounce, "Pounce", "zireduv-pounce", "zireduv-400-pounce-pixel", 1.1},
        {ZireduvAction::ofudaInspect, "Ofuda Inspect", "zireduv-ofuda-inspect", "zireduv-400-ofuda-inspect-pixel", 1.6},
    };
    std::vector<std::string> large;
    for (const auto& row : rows) {
        EXPECT_EQ(menuTitle(row.action), row.title);
        EXPECT_EQ(stem(row.action), row.stem);
        EXPECT_EQ(largePixelStem(row.action), row.large);
        EXPECT_EQ(playbackDuration(row.action), row.duration);
        large.push_back(row.large);
    }
    // The large stem list must follow the table's order, not just contain the same stems.
    EXPECT_EQ(zireduvLargePixelStems(), large);
    EXPECT_EQ(ZireduvActions::manualRoster.size(), 6u);
    EXPECT_EQ(ZireduvActions::manualRoster.back(), ZireduvAction::rest);
    int total = 0;
    for (const auto& entry : ZireduvActions::ambientRoster) total += entry.weight;
    EXPECT_EQ(total, 15);

    using ZireduvActions::selectAmbient;
    // Worked pick over the total weight of 15: a draw of 4/15 scales to 4, which these
    // expectations place at the start of the shush band, and 0.9999 lands in the last band, rest.
    EXPECT_EQ(selectAmbient(std::nullopt, 0), ZireduvAction::maskPeek);
    EXPECT_EQ(selectAmbient(std::nullopt, 4.0 / 15), ZireduvAction::shush);
    EXPECT_EQ(selectAmbient(std::nullopt, 0.9999), ZireduvAction::rest);
    // A nan draw falls to the first entry instead of failing.
    EXPECT_EQ(selectAmbient(std::nullopt, nan), ZireduvAction::maskPeek);
    // The previous action is left out of the pick, so the same draw of 0 moves on to shush.
    EXPECT_EQ(selectAmbient(ZireduvAction::maskPeek, 0), ZireduvAction::shush);
}

TEST_F(ZireduvFixture, AManualRestEndsIdleAnAmbientOneWalkingOrIdleWithStandStill) {
    auto manual = make(1, 0, 12, 40);
    // Every unscripted draw now returns 0.5, so the rest lasts 12 + (40 − 12) × 0.5 = 26 s, within
    // one 0.01 s tick.
    random->rest = 0.5;
    ASSERT_TRUE(manual->startAction(ZireduvAction::rest));
    EXPECT_EQ(manual->state(), ZireduvState::resting) << "no way in: straight to the rest";
    EXPECT_EQ(manual->action(), ZireduvAction::rest);
    EXPECT_EQ(manual->actionFrame(), 0);
    // A resting model reports the idle activity class.
    EXPECT_EQ(manual->simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_NEAR(timeInState(*manual), 12 + 28 * 0.5, 0.011);
    // A manual rest hands back to idle.
    EXPECT_EQ(manual->state(), ZireduvState::idle);

    // Chance 1; after the first wander a choice of 0.9999 picks the rest.
    auto ambient = make();
    ambientBeat(*ambient, 0.9999);
    ASSERT_EQ(ambient->state(), ZireduvState::resting);
    // The ambient rest is fixed at 2 s here and ends in a wander rather than an idle.
    EXPECT_NEAR(timeInState(*ambient), 2, 0.011);
    EXPECT_EQ(ambient->state(), ZireduvState::walking);

    auto still = make();
    ambientBeat(*still, 0.9999);
    ASSERT_EQ(still->state(), ZireduvState::resting);
    run(*still, 1);
    // Stand-still is switched on halfway through the 2 s rest: the remaining 1 s still runs out,
    // and it ends in idle instead of the ambient rest's usual wander.
    still->setStandStillEnabled(true);
    EXPECT_EQ(still->state(), ZireduvState::resting) << "stand-still leaves a rest alone";
    EXPECT_NEAR(timeInState(*still), 1, 0.011) << "and does not freeze it";
    EXPECT_EQ(still->state(), ZireduvState::idle);
}

TEST_F(ZireduvFixture, AGrabEndsARestForGoodAndARestingZireduvIgnoresEdges) {
    auto model = make(1, 0, 30, 30);
    ASSERT_TRUE(model->startAction(ZireduvAction::rest));
    // Hitting an edge while resting leaves facing at 1.
    model->hitHorizontalBoundary();
    EXPECT_EQ(model->facing(), 1);
    EXPECT_TRUE(model->canBeginAction()) << "a manual beat may interrupt a rest";
    // Grab, release and land take the model out of the rest; once the landing gives way to idle,
    // another 0.05 s shows the rest does not resume.
    model->grab();
    model->release({0, 0});
    model->land();
    stepUntilChange(*model);
    EXPECT_EQ(model->state(), ZireduvState::idle);
    run(*model, 0.05);
    EXPECT_NE(model->state(), ZireduvState::resting);

    ASSERT_TRUE(model->startAction(ZireduvAction::rest));
    // Cancelling a rest goes straight to idle.
    model->cancelAction();
    EXPECT_EQ(model->state(), ZireduvState::idle);
    ASSERT_TRUE(model->startAction(ZireduvAction::rest));
    // A click during a rest is accepted and replaces it with the 1.5 s mask peek, after which the
    // model idles.
    ASSERT_TRUE(model->reactToClick());
    EXPECT_EQ(model->state(), ZireduvState::action) << "a click wakes Zireduv with the mask peek";
    EXPECT_EQ(model->action(), ZireduvAction::maskPeek);
    EXPECT_NEAR(timeInState(*model), 1.5, 0.011);
    EXPECT_EQ(model->state(), ZireduvState::idle);
}

TEST_F(ZireduvFixture, PounceAndOfudaInspectNeverStartFromTheMenu) {
    // Each entry puts a fresh model in a different state: initial idle, its first state change,
    // resting, a giggle beat, grabbed and released.
    const std::function<void(ZireduvModel&)> states[] = {
        [](ZireduvModel&) {},
        [](ZireduvModel& m) { stepUntilChange(m); },
        [](ZireduvModel& m) { m.startAction(ZireduvAction::rest); },
        [](ZireduvModel& m) { m.startAction(ZireduvAction::giggle); },
        [](ZireduvModel& m) { m.grab(); },
        [](ZireduvModel& m) { m.release({10, 10}); },
    };
    for (const auto& enter : states) {
        auto each = make();
        enter(*each);
        const ZireduvState before = each->state();
        EXPECT_FALSE(each->startAction(ZireduvAction::pounce));
        EXPECT_FALSE(each->startAction(ZireduvAction::ofudaInspect));
        // A refused start must leave the state exactly as it was.
        EXPECT_EQ(each->state(), before);
    }
}

TEST_F(ZireduvFixture, SlipBeatsOnlyWhileWalkingAndTheyLeaveTheCooldownAndTheLastBeatAlone) {
    // The 22 s cooldown is far longer than the 1.6 s inspect plus one walk, so a beat at the next
    // idle end shows the slip beat never started it.
    auto model = make(1, 22);
    EXPECT_EQ(model->worldObjectResponseCapabilities(),
              GlimmetWorldObjectCapabilities{GlimmetWorldObjectCapability::inspectable});
    EXPECT_EQ(dynamic_cast<GlimmetWorldObjectApproaching*>(model.get()), nullptr) << "Zireduv never walks up to a slip";
    // Slip beats are refused while idle and, below, while stand-still is on.
    EXPECT_FALSE(model->startOfudaInspectFromPaperSlip()) << "idle";
    EXPECT_FALSE(model->startPounceFromPaperSlip());
    EXPECT_EQ(model->state(), ZireduvState::idle);
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), ZireduvState::walking);
    model->setStandStillEnabled(true);
    EXPECT_FALSE(model->startPounceFromPaperSlip()) << "stand-still";
    model->setStandStillEnabled(false);
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), ZireduvState::walking);
    EXPECT_TRUE(model->canBeginWorldObjectInteraction());

    // The inspect beat plays 1.6 s and then Zireduv walks on, as after an ambient beat.
    ASSERT_TRUE(model->startOfudaInspectFromPaperSlip());
    EXPECT_EQ(model->action(), ZireduvAction::ofudaInspect);
    EXPECT_NEAR(timeInState(*model), 1.6, 0.011);
    EXPECT_EQ(model->state(), ZireduvState::walking);
    // No cooldown was started: the next idle end after the walk takes a beat at once.
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), ZireduvState::idle);
    // With chance 1 and a choice of 0, the idle end picks the mask peek, which could not happen if
    // a cooldown were running.
    random->script = {0.0, 0.0};
    endIdle(*model);
    EXPECT_EQ(model->state(), ZireduvState::action);
    EXPECT_EQ(model->action(), ZireduvAction::maskPeek);

    // After that ambient mask peek, a pounce, and the next ambient choice still skips the mask peek.
    auto remembers = make();
    // Drawing 0 makes this ambient beat the mask peek, so it becomes the remembered last beat.
    ambientBeat(*remembers, 0);
    ASSERT_EQ(remembers->action(), ZireduvAction::maskPeek);
    stepUntilChange(*remembers);
    ASSERT_EQ(remembers->state(), ZireduvState::walking);
    ASSERT_TRUE(remembers->startPounceFromPaperSlip());
    EXPECT_NEAR(timeInState(*remembers), 1.1, 0.011);
    ASSERT_EQ(remembers->state(), ZireduvState::walking);
    stepUntilChange(*remembers);
    random->script = {0.0, 0.0};
    endIdle(*remembers);
    // The same choice of 0 now gives shush: the pounce did not replace the mask peek as the beat
    // to skip.
    EXPECT_EQ(remembers->action(), ZireduvAction::shush);
}

TEST_F(ZireduvFixture, AfterAnAmbientMaskPeekTheNextAmbientBeatIsNeverAMaskPeek) {
    // The choices span the bands and nan, which would otherwise fall to the first entry, the mask
    // peek.
    for (double choice : {0.0, 0.1, 0.5, 0.9999, nan}) {
        auto model = make();
        ambientBeat(*model, 0);
        ASSERT_EQ(model->action(), ZireduvAction::maskPeek);
        stepUntilChange(*model);  // the beat ends in a wander
        ASSERT_EQ(model->state(), ZireduvState::walking);
        stepUntilChange(*model);
        random->script = {0.0, choice};
        endIdle(*model);
        // A choice of 0.9999 picks the rest, which puts the model in resting rather than action.
        EXPECT_TRUE(model->state() == ZireduvState::action || model->state() == ZireduvState::resting) << choice;
        EXPECT_NE(model->action(), ZireduvAction::maskPeek) << choice;
    }
}

}  // namespace
}  // namespace glimmets
