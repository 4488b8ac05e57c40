/*
 * Checks ZadiModel, its cleaned tuning and its action table, using the shared ZuzoroRozav test
 * support for the scripted random source and the stepping helpers. ZadiFixture builds models with
 * 0.1 s idles and wanders and an adjustable nap, all drawing from one ScriptedRandom so tests can
 * count draws. The tests follow the gyoza encounter, a hungry look chained to a slurp through a
 * pending follow-up, and check that every interruption drops that follow-up. They also cover
 * clicks on a sleeping Zadi, how ambient and manual beats end, and nap timing.
 */
#include "Characters/ZuzoroRozav/ZadiModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"
#include "ZuzoroRozavModelTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using namespace testsupport;

struct ZadiFixture : ::testing::Test {
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();

    // Short fixed idles and wanders so a test runs through the cycle in a few steps; a fixed nap.
    std::unique_ptr<ZadiModel> make(double chance = 1, double cooldown = 0, double sleep = 2, double maximumSleep = 2) {
        // Designated initialisers leave every unnamed field at its default. Equal minimum and
        // maximum bounds mean no duration is drawn.
        const ZadiTuning tuning{.idleDuration = 0.1,
                                .maximumIdleDuration = 0.1,
                                .wanderDuration = 0.1,
                                .maximumWanderDuration = 0.1,
                                .ambientActionCooldown = cooldown,
                                .ambientActionChance = chance,
                                .sleepDuration = sleep,
                                .maximumSleepDuration = maximumSleep};
        // The model gets facing 1 and no activity policy, so construction draws nothing.
        return std::make_unique<ZadiModel>(tuning, 1, nullptr, drawsFrom(random));
    }

    // A fresh Zadi that walks with stand-still off.
    std::unique_ptr<ZadiModel> walking() {
        auto model = make();
        // The first idle end always wanders, so one state change reaches walking, the state the
        // gyoza tests start from.
        stepUntilChange(*model);
        EXPECT_EQ(model->state(), ZadiState::walking);
        return model;
    }
};

TEST(ZadiTuningTests, CleansItsArgumentsWithZadisOwnValues) {
    const ZadiTuning raw{.idleDuration = nan,
                         .maximumIdleDuration = 1,
                         .wanderDuration = inf,
                         .maximumWanderDuration = 3,
                         .ambientActionCooldown = -1,
                         .ambientActionChance = 2,
                         .sleepDuration = 0,
                         .maximumSleepDuration = nan};
    // cleaned() repairs each field. A NaN idle takes the default 2, and its maximum of 1 lies
    // below that, so it becomes 2 too. An infinite wander becomes 6, with its maximum raised to
    // match. A negative cooldown clamps to 0 and a chance of 2 clamps to 1. A zero nap rises to
    // 0.01, and a NaN maximum nap falls to that minimum.
    const ZadiTuning bad = raw.cleaned();
    EXPECT_EQ(bad.idleDuration, 2);
    EXPECT_EQ(bad.maximumIdleDuration, 2);
    EXPECT_EQ(bad.wanderDuration, 6);
    EXPECT_EQ(bad.maximumWanderDuration, 6);
    EXPECT_EQ(bad.ambientActionCooldown, 0);
    EXPECT_EQ(bad.ambientActionChance, 1);
    EXPECT_EQ(bad.sleepDuration, 0.01);
    EXPECT_EQ(bad.maximumSleepDuration, 0.01);
    // The model cleans the raw record it is given, so it reports the same values as cleaned().
    EXPECT_EQ(ZadiModel(raw, 1.0).tuning(), bad) << "the model runs on the cleaned tuning";

    const ZadiTuning zadi = ZadiTuning{}.cleaned();
    EXPECT_EQ(zadi, ZadiTuning{}) << "the catalogue values are clean";
    EXPECT_EQ(zadi.templateFields(), zadiCatalogue.values);
    EXPECT_EQ(zadi.walkSpeed, 40);
    EXPECT_EQ(zadi.maximumIdleDuration, 5);
    EXPECT_EQ(zadi.maximumWanderDuration, 14);
    EXPECT_EQ(zadi.sleepDuration, 12);
    EXPECT_EQ(zadi.maximumSleepDuration, 40);
    EXPECT_EQ(zadi.walkFrameDuration, 0.15);
    // A NaN cooldown, chance and nap take Zadi's defaults 22, 0.22 and 12, while a valid maximum
    // nap of 50 is kept.
    const ZadiTuning unsetNap =
        ZadiTuning{.ambientActionCooldown = nan, .ambientActionChance = nan, .sleepDuration = nan, .maximumSleepDuration = 50}
            .cleaned();
    EXPECT_EQ(unsetNap.ambientActionCooldown, 22);
    EXPECT_EQ(unsetNap.ambientActionChance, 0.22);
    EXPECT_EQ(unsetNap.sleepDuration, 12);
    EXPECT_EQ(unsetNap.maximumSleepDuration, 50);
}

TEST(ZadiActionTests, TableRosterAndWeightedChoice) {
    struct Row {
        ZadiAction action;
        std::string title, stem, large;
        double duration;
    };
    // Sleep Here has playback duration 0 because the nap length comes from the tuning's sleep
    // bounds.
    const Row rows[] = {
        {ZadiAction::stir, "Stir", "zadi-personality-stir", "zadi-400-personality-stir-pixel", 1.6},
        {ZadiAction::sniff, "Steam Sniff", "zadi-personality-sniff", "zadi-400-personality-sniff-pixel", 1.5},
        {ZadiAction::hungryLook, "Hungry Look", "zadi-personality-hungry-look", "zadi-400-personality-hungry-look-pixel", 1.7},
        {ZadiAction::emptyBowl, "Empty Bowl", "zadi-personality-empty-bowl", "zadi-400-personality-empty-bowl-pixel", 1.8},
        {ZadiAction::wipe, "Wipe Mouth", "zadi-personality-wipe", "zadi-400-personality-wipe-pixel", 1.4},
        {ZadiAction::slurp, "Slurp", "zadi-slurp", "zadi-400-slurp-pixel", 3.2},
        {ZadiAction::sleep, "Sleep Here", "zadi-sleep", "zadi-400-sleep-pixel", 0},
    };
    std::vector<std::string> large;
    for (const auto& row : rows) {
        EXPECT_EQ(menuTitle(row.action), row.title);
        EXPECT_EQ(stem(row.action), row.stem);
        EXPECT_EQ(largePixelStem(row.action), row.large);
        EXPECT_EQ(playbackDuration(row.action), row.duration);
        large.push_back(row.large);
    }
    // zadiLargePixelStems lists the large stems in table order.
    EXPECT_EQ(zadiLargePixelStems(), large);
    EXPECT_EQ(ZadiActions::manualRoster, ZadiActions::allCases);
    int total = 0;
    // The weights total 15. A draw of 0 picks stir, 13.5/15 falls in slurp's band and 0.9999 in
    // the last band, sleep. With stir excluded, a draw of 0 moves to sniff.
    for (const auto& entry : ZadiActions::ambientRoster) total += entry.weight;
    EXPECT_EQ(total, 15);
    using ZadiActions::selectAmbient;
    EXPECT_EQ(selectAmbient(std::nullopt, 0), ZadiAction::stir);
    EXPECT_EQ(selectAmbient(std::nullopt, 13.5 / 15), ZadiAction::slurp);
    EXPECT_EQ(selectAmbient(std::nullopt, 0.9999), ZadiAction::sleep);
    EXPECT_EQ(selectAmbient(ZadiAction::stir, 0), ZadiAction::sniff);
}

TEST_F(ZadiFixture, TheGyozaBringsAHungryLookThenASlurpThenIdle) {
    // Refused while idle, asleep or with stand-still on; nothing changes.
    auto idle = make();
    // The encounter is refused while idle, asleep or with stand-still on, and a refusal leaves the
    // state and the follow-up untouched.
    EXPECT_FALSE(idle->beginGyozaEncounter());
    EXPECT_EQ(idle->state(), ZadiState::idle);
    ASSERT_TRUE(idle->startAction(ZadiAction::sleep));
    EXPECT_FALSE(idle->beginGyozaEncounter());
    EXPECT_EQ(idle->state(), ZadiState::sleeping);
    auto still = walking();
    still->setStandStillEnabled(true);
    EXPECT_FALSE(still->beginGyozaEncounter());
    EXPECT_EQ(still->pendingFollowUp(), std::nullopt);

    auto model = walking();
    EXPECT_EQ(model->worldObjectResponseCapabilities(),
              GlimmetWorldObjectCapabilities{GlimmetWorldObjectCapability::edible});
    // The draw count is taken before the encounter to show that the hungry look, the slurp and the
    // idle that follows draw nothing.
    const int draws = random->draws;
    ASSERT_TRUE(model->beginGyozaEncounter());
    EXPECT_EQ(model->state(), ZadiState::action);
    EXPECT_EQ(model->action(), ZadiAction::hungryLook);
    EXPECT_EQ(model->pendingFollowUp(), ZadiAction::slurp);
    int ticks = 0;
    // Steps in 0.01 s ticks until the hungry look gives way; the 1000-tick cap ends the loop if it
    // never does.
    while (model->action() == ZadiAction::hungryLook && ticks < 1000) {
        model->step(0.01);
        ++ticks;
    }
    EXPECT_NEAR(ticks * 0.01, 1.7, 0.011) << "the hungry look";
    // The slurp follows in the same state, taken out of the follow-up.
    EXPECT_EQ(model->state(), ZadiState::action);
    EXPECT_EQ(model->action(), ZadiAction::slurp);
    EXPECT_EQ(model->pendingFollowUp(), std::nullopt);
    // The slurp runs its own 3.2 s playback and then ends idle, not walking as an ambient slurp
    // would.
    EXPECT_NEAR(timeInState(*model), 3.2, 0.011) << "then the slurp";
    EXPECT_EQ(model->state(), ZadiState::idle) << "and idle, not walking";
    EXPECT_EQ(random->draws, draws) << "equal idle bounds: nothing drawn on the way";

    // The gyoza touched neither the cooldown nor the no-repeat memory: the next wander's idle end takes
    // a beat at once.
    stepUntilChange(*model);
    stepUntilChange(*model);
    // With the cooldown and the exclusion untouched, an offer draw of 0 passes and a choice draw
    // of 0 picks stir.
    random->script = {0.0, 0.0};
    endIdle(*model);
    EXPECT_EQ(model->action(), ZadiAction::stir);
}

TEST_F(ZadiFixture, AnythingThatInterruptsTheHungryLookDropsTheSlurp) {
    const std::function<void(ZadiModel&)> interruptions[] = {
        [](ZadiModel& m) { m.grab(); },
        [](ZadiModel& m) { m.release({300, 300}); },
        [](ZadiModel& m) { m.applyContactImpulse({40, 0}); },
        [](ZadiModel& m) { m.setStandStillEnabled(true); },
        [](ZadiModel& m) { m.startAction(ZadiAction::stir); },
        [](ZadiModel& m) { m.startAction(ZadiAction::sleep); },
        [](ZadiModel& m) { m.cancelAction(); },
    };
    // Each case starts a fresh walking model, runs 1 s into the 1.7 s hungry look, interrupts it
    // and checks that the slurp never plays.
    for (const auto& interrupt : interruptions) {
        auto model = walking();
        ASSERT_TRUE(model->beginGyozaEncounter());
        run(*model, 1);
        interrupt(*model);
        EXPECT_EQ(model->pendingFollowUp(), std::nullopt);
        for (int i = 0; i < 800; ++i) {
            model->step(0.01);
            // A thrown model is landed once it falls fast enough, so the loop returns it to the
            // ground cycle, where a leftover follow-up would show.
            if (model->state() == ZadiState::flying && model->velocity().y < -200) model->land();
            EXPECT_NE(model->action(), ZadiAction::slurp);
        }
    }

    // Thrown during the hungry look and landed: no slurp after the landing either.
    auto thrown = walking();
    ASSERT_TRUE(thrown->beginGyozaEncounter());
    // Releasing without a grab throws the model with zero velocity. Landing then leads to idle
    // with no follow-up.
    thrown->release({0, 0});
    thrown->land();
    stepUntilChange(*thrown);
    EXPECT_EQ(thrown->state(), ZadiState::idle);
    EXPECT_EQ(thrown->pendingFollowUp(), std::nullopt);
}

TEST_F(ZadiFixture, AClickWakesASleepingZadiWithASteamSniffThatEndsIdle) {
    // A 30 s nap cannot end on its own during this test.
    auto model = make(1, 0, 30, 30);
    ASSERT_TRUE(model->startAction(ZadiAction::sleep));
    EXPECT_EQ(model->state(), ZadiState::sleeping);
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::idle);
    // A click on a sleeping Zadi wakes it into the 1.5 s Steam Sniff, which ends idle.
    ASSERT_TRUE(model->reactToClick());
    EXPECT_EQ(model->state(), ZadiState::action);
    EXPECT_EQ(model->action(), ZadiAction::sniff);
    EXPECT_EQ(menuTitle(model->action()), "Steam Sniff");
    EXPECT_NEAR(timeInState(*model), 1.5, 0.011);
    EXPECT_EQ(model->state(), ZadiState::idle);
}

TEST_F(ZadiFixture, AnAmbientSlurpEndsWalkingAManualOneIdle) {
    auto ambient = make();
    wanderOnce(*ambient);
    // An offer draw of 0 passes and a choice of 13.5/15 picks the slurp. An ambient slurp carries
    // no follow-up and ends walking.
    random->script = {0.0, 13.5 / 15};
    endIdle(*ambient);
    ASSERT_EQ(ambient->action(), ZadiAction::slurp);
    EXPECT_EQ(ambient->pendingFollowUp(), std::nullopt);
    EXPECT_NEAR(timeInState(*ambient), 3.2, 0.011);
    EXPECT_EQ(ambient->state(), ZadiState::walking);

    auto manual = make();
    ASSERT_TRUE(manual->startAction(ZadiAction::slurp));
    EXPECT_NEAR(timeInState(*manual), 3.2, 0.011);
    EXPECT_EQ(manual->state(), ZadiState::idle);
}

TEST_F(ZadiFixture, SleepHereWithEqualBoundsSleepsExactlyThatLongWithoutADraw) {
    auto model = walking();
    const int draws = random->draws;
    ASSERT_TRUE(model->startAction(ZadiAction::sleep));
    EXPECT_EQ(model->state(), ZadiState::sleeping) << "at once";
    // A sleeping model returns no motion.
    EXPECT_EQ(model->step(0.05), (DesktopPoint{0, 0}));
    model->setStandStillEnabled(true);
    EXPECT_EQ(model->state(), ZadiState::sleeping) << "stand-still leaves a nap alone";
    // 0.05 s of the 2 s nap has already passed in the step above.
    EXPECT_NEAR(timeInState(*model), 2 - 0.05, 0.011);
    EXPECT_EQ(model->state(), ZadiState::idle);
    EXPECT_EQ(random->draws, draws);
}

TEST(ZadiModelTests, ARandomFacingComesFromTheSystemNotFromTheScriptedDraws) {
    int draws = 0;
    // Idle bounds of 2 and 5 differ, so each model draws its idle target once.
    const ZadiTuning tuning{.idleDuration = 2, .maximumIdleDuration = 5};
    for (int i = 0; i < 8; ++i) {
        // A nullopt facing is resolved without the injected source, which sees only the idle draw.
        ZadiModel model(tuning, std::nullopt, nullptr, [&] {
            ++draws;
            return 0.0;
        });
        EXPECT_TRUE(model.facing() == 1 || model.facing() == -1);
    }
    EXPECT_EQ(draws, 8) << "one draw each, for the idle target only";
    // A negative facing gives -1 and a facing of 0 gives 1.
    EXPECT_EQ(ZadiModel(tuning, -0.5, nullptr, [] { return 0.0; }).facing(), -1);
    EXPECT_EQ(ZadiModel(tuning, 0, nullptr, [] { return 0.0; }).facing(), 1);
}

}  // namespace
}  // namespace glimmets
