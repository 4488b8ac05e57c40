/*
 * Covers ZiraModel and the bridge that turns its finished meals into achievement events.
 * ZiraFixture builds models from three tuning sub-records with 0.1 s idles and wanders and a
 * shared ScriptedRandom. Each model also gets an occurrence-id source that counts its calls and a
 * meal callback that records ids. The fixture's stepping helpers measure how long a state lasts.
 * Tests check how each sub-record cleans its fields, the action table and weighted choice, and how
 * naps end. They also cover grabbed-frame cycling, eating from food and its effect on cooldown,
 * which meals are reported, the approach to food, activity classes and the events the bridge
 * records.
 */
#include "Characters/ZuzoroRozav/ZiraMealAchievementBridge.h"
#include "Characters/ZuzoroRozav/ZiraModel.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace glimmets {
namespace {

// NaN and infinity, used below as bad tuning arguments.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Hands out scripted draws, then `rest` forever; counts every draw.
struct ScriptedRandom {
    std::deque<double> script;
    double rest = 0;
    int draws = 0;

    // Every call counts as a draw, even once the script is empty and `rest` is returned.
    double next() {
        ++draws;
        if (script.empty()) return rest;
        const double value = script.front();
        script.pop_front();
        return value;
    }
};

struct ZiraFixture : ::testing::Test {
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    // `meals` collects the ids handed to the meal callback, in order. `occurrences` counts calls
    // to the occurrence-id source.
    std::vector<std::string> meals;
    int occurrences = 0;

    // Short fixed idles and wanders so a test runs through the cycle in a few steps; a fixed 1 s nap.
    std::unique_ptr<ZiraModel> make(double chance = 1, double cooldown = 0, double sleep = 1, double maximumSleep = 1,
                                    bool reportsMeals = true) {
        // Default locomotion, fixed 0.1 s idles and wanders, and an ambient record whose cooldown,
        // chance and nap bounds come from the arguments.
        const ZiraTuning tuning(ZiraTuning::LocomotionConfig(), ZiraTuning::CadenceConfig(0.1, 0.1, 0.1, 0.1),
                                ZiraTuning::AmbientConfig(cooldown, chance, sleep, maximumSleep));
        ZiraModel::MealCompletion completion;
        // The callback is left empty when reportsMeals is false, which the meal test uses to show
        // that the occurrence source is then never called.
        if (reportsMeals) completion = [this](const std::string& id) { meals.push_back(id); };
        return std::make_unique<ZiraModel>(
            tuning, 1, nullptr, [random = random] { return random->next(); },
            [this] { return "meal-" + std::to_string(++occurrences); }, std::move(completion));
    }

    // Steps in 0.05 s ticks until the state changes (at most `limit` ticks).
    static void stepUntilChange(ZiraModel& model, int limit = 2000) {
        const ZiraState start = model.state();
        for (int i = 0; i < limit && model.state() == start; ++i) model.step(0.05);
    }

    // Steps for `seconds` in 0.01 s ticks.
    static void run(ZiraModel& model, double seconds) {
        // lround turns the seconds into a whole tick count, so 3.25 runs 325 ticks and is not cut
        // short if the product rounds down.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i) model.step(0.01);
    }

    // From creation to the first idle end that may offer a beat: one wander, then back to idle.
    static void wanderOnce(ZiraModel& model) {
        stepUntilChange(model);
        ASSERT_EQ(model.state(), ZiraState::walking);
        stepUntilChange(model);
        ASSERT_EQ(model.state(), ZiraState::idle);
    }

    // How long the model stays in its current state, in 0.01 s ticks (at most a minute).
    static double timeInState(ZiraModel& model) {
        const ZiraState start = model.state();
        int ticks = 0;
        while (model.state() == start && ticks < 6000) {
            model.step(0.01);
            ++ticks;
        }
        return ticks * 0.01;
    }
};

TEST(ZiraTuningTests, SubRecordsCleanTheirOwnFieldsAndTheTuningCopiesThem) {
    // A negative cooldown clamps to 0, a NaN chance takes 0.18, a zero nap rises to 0.01, and a
    // maximum of 3 above it is kept.
    const ZiraTuning::AmbientConfig ambient(-5, nan, 0, 3);
    EXPECT_EQ(ambient.ambientActionCooldown, 0);
    EXPECT_EQ(ambient.ambientActionChance, 0.18);
    EXPECT_EQ(ambient.sleepDuration, 0.01);
    EXPECT_EQ(ambient.maximumSleepDuration, 3);
    // An infinite cooldown and a NaN nap take the defaults 28 and 12, and a chance of 3 clamps to
    // 1. A maximum of 5, below the 12 s minimum, becomes 12.
    const ZiraTuning::AmbientConfig loud(inf, 3, nan, 5);
    EXPECT_EQ(loud.ambientActionCooldown, 28);
    EXPECT_EQ(loud.ambientActionChance, 1);
    EXPECT_EQ(loud.sleepDuration, 12);
    EXPECT_EQ(loud.maximumSleepDuration, 12) << "a maximum below the minimum stores the minimum";

    // An infinite idle takes 2.4 and raises the smaller maximum with it. A wander of 5 with a NaN
    // maximum stores 5 for both.
    const ZiraTuning::CadenceConfig cadence(inf, 1, 5, nan);
    EXPECT_EQ(cadence.idleDuration, 2.4);
    EXPECT_EQ(cadence.maximumIdleDuration, 2.4);
    EXPECT_EQ(cadence.wanderDuration, 5);
    EXPECT_EQ(cadence.maximumWanderDuration, 5);
    // A negative idle rises to 0.01, and a NaN wander takes the default 5 even with a maximum of
    // 20.
    EXPECT_EQ(ZiraTuning::CadenceConfig(-2, 0.5, nan, 20).idleDuration, 0.01);
    EXPECT_EQ(ZiraTuning::CadenceConfig(-2, 0.5, nan, 20).wanderDuration, 5);

    // Only the two frame durations are cleaned, from -1 and 0 up to 0.01. Gravity, walk speed,
    // landing duration and drag keep values such as -4 or NaN as given.
    const ZiraTuning::LocomotionConfig locomotion(-900, -4, nan, 3, -1, 0);
    EXPECT_EQ(locomotion.grabbedFrameDuration, 0.01);
    EXPECT_EQ(locomotion.walkFrameDuration, 0.01);
    EXPECT_EQ(locomotion.gravity, -900) << "the rest is stored unchanged";
    EXPECT_EQ(locomotion.walkSpeed, -4);
    EXPECT_TRUE(std::isnan(locomotion.landingDuration));
    EXPECT_EQ(locomotion.airDragPerSecond, 3);

    // Zira's own values, field by field, and the tuning assembled from the three records.
    const ZiraTuning zira;
    EXPECT_EQ(static_cast<const ZuzoroRozavTuning&>(zira), ZiraTuning::ziraValues);
    EXPECT_EQ(zira.walkSpeed, 38);
    EXPECT_EQ(zira.walkFrameDuration, 0.165);
    EXPECT_EQ(zira.grabbedFrameDuration, 0.12);
    EXPECT_EQ(zira.sleepDuration, 12);
    EXPECT_EQ(zira.maximumSleepDuration, 40);
    EXPECT_EQ(ZiraTuning::grabbedFrameCount, 4);
    // The assembled tuning copies the cleaned sub-record values, so it differs from Zira's
    // defaults.
    const ZiraTuning assembled(locomotion, cadence, ambient);
    EXPECT_EQ(assembled.gravity, -900);
    EXPECT_EQ(assembled.maximumIdleDuration, 2.4);
    EXPECT_EQ(assembled.ambientActionChance, 0.18);
    EXPECT_EQ(assembled.sleepDuration, 0.01);
    EXPECT_EQ(assembled.grabbedFrameDuration, 0.01);
    EXPECT_NE(assembled, zira);

    // Set later, a field keeps what it is given.
    ZiraTuning later;
    later.idleDuration = -4;
    later.ambientActionChance = 7;
    later.grabbedFrameDuration = 0;
    EXPECT_EQ(later.idleDuration, -4);
    EXPECT_EQ(later.ambientActionChance, 7);
    EXPECT_EQ(later.grabbedFrameDuration, 0);
    ZiraTuning::AmbientConfig edited;
    edited.sleepDuration = -1;
    EXPECT_EQ(edited.sleepDuration, -1);
}

TEST(ZiraActionTests, TableRosterAndWeightedChoice) {
    struct Row {
        ZiraAction action;
        std::string title, stem;
        double duration;
    };
    // Sleep Here shows duration 0 because its length comes from the nap bounds.
    const Row rows[] = {{ZiraAction::watchful, "Watchful", "zira-personality-watchful", 1.6},
                        {ZiraAction::armsFolded, "Arms Folded", "zira-personality-arms-folded", 1.8},
                        {ZiraAction::handOnHilt, "Hand on Hilt", "zira-personality-hand-on-hilt", 1.5},
                        {ZiraAction::chinScratch, "Chin Scratch", "zira-personality-chin-scratch", 1.4},
                        {ZiraAction::stoicLookaway, "Look Away", "zira-personality-stoic-lookaway", 1.7},
                        {ZiraAction::eating, "Eat", "zira-eating", 3.2},
                        {ZiraAction::sleep, "Sleep Here", "zira-sleep", 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(menuTitle(row.action), row.title);
        EXPECT_EQ(stem(row.action), row.stem);
        EXPECT_EQ(playbackDuration(row.action), row.duration);
    }
    EXPECT_EQ(ZiraActions::manualRoster, ZiraActions::allCases);
    int total = 0;
    for (const auto& entry : ZiraActions::ambientRoster) total += entry.weight;
    // The weights total 16, so watchful covers [0, 4/16), 14.5/16 lands on eating and 0.9999 on
    // sleep. A NaN draw counts as 0, and with sleep excluded 0.9999 moves to eating.
    EXPECT_EQ(total, 16);

    using ZiraActions::selectAmbient;
    EXPECT_EQ(selectAmbient(std::nullopt, 0), ZiraAction::watchful);
    EXPECT_EQ(selectAmbient(std::nullopt, 4.0 / 16), ZiraAction::armsFolded);
    EXPECT_EQ(selectAmbient(std::nullopt, 14.5 / 16), ZiraAction::eating);
    EXPECT_EQ(selectAmbient(std::nullopt, 0.9999), ZiraAction::sleep);
    EXPECT_EQ(selectAmbient(std::nullopt, nan), ZiraAction::watchful);
    EXPECT_EQ(selectAmbient(ZiraAction::watchful, 0), ZiraAction::armsFolded) << "the last ambient beat is skipped";
    EXPECT_EQ(selectAmbient(ZiraAction::sleep, 0.9999), ZiraAction::eating);
}

TEST_F(ZiraFixture, SleepHereWhileWalkingStopsAtOnceAndEndsIdle) {
    // Chance 1, no cooldown, and nap bounds of 12 and 40 s.
    auto model = make(1, 0, 12, 40);
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), ZiraState::walking);
    // The nap length is drawn from `rest`, 0.25 of the way from 12 to 40.
    random->rest = 0.25;
    const int before = random->draws;
    ASSERT_TRUE(model->startAction(ZiraAction::sleep));
    EXPECT_EQ(model->state(), ZiraState::sleeping);
    EXPECT_EQ(model->action(), ZiraAction::sleep);
    EXPECT_EQ(random->draws, before + 1) << "the nap's length is drawn";
    // While asleep the model returns no motion, wants no ground motion, is simulated as idle and
    // shows action frame 0.
    EXPECT_EQ(model->step(0.05), (DesktopPoint{0, 0})) << "no step while asleep";
    EXPECT_FALSE(model->wantsGroundMotion());
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_EQ(model->actionFrame(), 0);
    // 12 + 28 * 0.25 = 19 s, of which 0.05 s have passed.
    EXPECT_NEAR(timeInState(*model), 19 - 0.05, 0.011);
    EXPECT_EQ(model->state(), ZiraState::idle) << "a manual nap ends in idle, not walking";
}

TEST_F(ZiraFixture, AnAmbientNapWandersOnUnlessStandStillCameOnMeanwhile) {
    // Chance 1; after the first wander the idle end offers a beat, and a choice of 0.9999 picks the nap.
    auto model = make(1, 0, 2, 2);
    wanderOnce(*model);
    // An offer draw of 0 passes, and a choice of 0.9999 falls in the last band, sleep.
    random->script = {0.0, 0.9999};
    const int before = random->draws;
    // The idle after wanderOnce lasts 0.1 s, so two 0.05 s ticks reach its end and the offer.
    model->step(0.05);
    model->step(0.05);
    ASSERT_EQ(model->state(), ZiraState::sleeping);
    EXPECT_EQ(model->action(), ZiraAction::sleep);
    EXPECT_EQ(random->draws, before + 2) << "the offer and the choice; equal nap bounds draw nothing";
    EXPECT_NEAR(timeInState(*model), 2, 0.011);
    // An ambient nap ends walking.
    EXPECT_EQ(model->state(), ZiraState::walking);

    auto still = make(1, 0, 2, 2);
    wanderOnce(*still);
    random->script = {0.0, 0.9999};
    still->step(0.05);
    still->step(0.05);
    ASSERT_EQ(still->state(), ZiraState::sleeping);
    // One second into the 2 s nap, stand-still is switched on. The nap runs its remaining second
    // and then ends idle instead of walking.
    run(*still, 1);
    still->setStandStillEnabled(true);
    EXPECT_EQ(still->state(), ZiraState::sleeping) << "stand-still never ends a nap";
    EXPECT_NEAR(timeInState(*still), 1, 0.011) << "nor freezes it";
    EXPECT_EQ(still->state(), ZiraState::idle);
}

TEST_F(ZiraFixture, ASleepingZiraIgnoresEdgesWakesForABeatAndIsCancelled) {
    auto model = make(1, 0, 30, 30);
    ASSERT_TRUE(model->startAction(ZiraAction::sleep));
    const double facing = model->facing();
    // Edges and landing are ignored while asleep: state, facing and zero velocity stay as they
    // were.
    model->hitHorizontalBoundary();
    model->hitCeiling();
    model->land();
    EXPECT_EQ(model->state(), ZiraState::sleeping);
    EXPECT_EQ(model->facing(), facing);
    EXPECT_EQ(model->velocity(), (DesktopPoint{0, 0}));
    // A sleeping Zira may still begin an action.
    EXPECT_TRUE(model->canBeginAction());

    // A click plays "Hand on Hilt" for 1.5 s, then Zira is idle.
    ASSERT_TRUE(model->reactToClick());
    EXPECT_EQ(model->state(), ZiraState::action);
    EXPECT_EQ(model->action(), ZiraAction::handOnHilt);
    EXPECT_NEAR(timeInState(*model), 1.5, 0.011);
    EXPECT_EQ(model->state(), ZiraState::idle);

    ASSERT_TRUE(model->startAction(ZiraAction::sleep));
    // Cancelling a nap ends it in idle.
    model->cancelAction();
    EXPECT_EQ(model->state(), ZiraState::idle);

    // Picked up asleep, Zira wakes for good.
    ASSERT_TRUE(model->startAction(ZiraAction::sleep));
    // Grabbing ends the nap. After the release, the landing and the landing state, Zira is idle
    // and does not fall back asleep.
    model->grab();
    model->release({0, 0});
    model->land();
    stepUntilChange(*model);
    EXPECT_EQ(model->state(), ZiraState::idle);
    run(*model, 0.05);
    EXPECT_NE(model->state(), ZiraState::sleeping);
}

TEST_F(ZiraFixture, GrabbedFrameCyclesWhileHeldAndIsZeroOtherwise) {
    auto model = make();
    EXPECT_EQ(model->grabbedFrame(), 0);
    model->grab();
    std::vector<int> frames;
    // Each entry is read before its step, so frames[tick] shows the frame at tick * 0.01 s.
    for (int tick = 0; tick < 60; ++tick) {  // 0.6 s in 0.01 s ticks
        frames.push_back(model->grabbedFrame());
        model->step(0.01);
    }
    // Frame n shows from 0.12 n s on (0.01 s ticks land on the bounds up to rounding).
    for (int tick : {0, 5, 11}) EXPECT_EQ(frames[tick], 0) << tick;
    for (int tick : {13, 20, 23}) EXPECT_EQ(frames[tick], 1) << tick;
    for (int tick : {25, 30, 35}) EXPECT_EQ(frames[tick], 2) << tick;
    for (int tick : {37, 40, 47}) EXPECT_EQ(frames[tick], 3) << tick;
    for (int tick : {50, 55}) EXPECT_EQ(frames[tick], 0) << tick << ": after 0.5 s of holding";

    model->release({100, 200});
    EXPECT_EQ(model->grabbedFrame(), 0) << "flying";
    model->step(0.05);
    // Release resets the frame to 0. A new grab starts its own clock, and three 0.05 s ticks (0.15
    // s) reach frame 1.
    model->grab();
    EXPECT_EQ(model->grabbedFrame(), 0) << "a new hold starts at frame 0";
    model->step(0.05);
    model->step(0.05);
    model->step(0.05);
    EXPECT_EQ(model->grabbedFrame(), 1);
    model->release({0, 0});
    model->land();
    EXPECT_EQ(model->grabbedFrame(), 0) << "landing";

    // A held creature without a positive frame duration keeps frame 0.
    ZiraTuning still;
    still.grabbedFrameDuration = 0;
    ZiraModel frozen(still, 1, nullptr, [] { return 0.0; });
    frozen.grab();
    run(frozen, 1);
    EXPECT_EQ(frozen.grabbedFrame(), 0);
}

TEST_F(ZiraFixture, EatingAtFoodOnlyWhileWalkingThenOneMealAndWalkingOn) {
    // The cooldown is 28 s, so if food started a cooldown, the later offer would be blocked.
    auto model = make(1, 28);
    // Eating at food starts only while walking: idle, asleep and stand-still all refuse it.
    EXPECT_FALSE(model->startEatingFromFood()) << "idle";
    EXPECT_EQ(model->state(), ZiraState::idle);
    ASSERT_TRUE(model->startAction(ZiraAction::sleep));
    EXPECT_FALSE(model->startEatingFromFood()) << "asleep";
    EXPECT_EQ(model->state(), ZiraState::sleeping);
    model->cancelAction();
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), ZiraState::walking);
    // Stand-still stops the walk, so food is refused. Once stand-still is off, the next idle end
    // wanders again.
    model->setStandStillEnabled(true);  // stops the walk
    EXPECT_FALSE(model->startEatingFromFood()) << "stand-still";
    model->setStandStillEnabled(false);
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), ZiraState::walking);
    EXPECT_TRUE(model->canBeginWorldObjectInteraction());

    // Food starts the 3.2 s eating beat, which ends walking like an ambient beat and reports one
    // meal.
    ASSERT_TRUE(model->startEatingFromFood());
    EXPECT_EQ(model->state(), ZiraState::action);
    EXPECT_EQ(model->action(), ZiraAction::eating);
    EXPECT_NEAR(timeInState(*model), 3.2, 0.011);
    EXPECT_EQ(model->state(), ZiraState::walking) << "ends as an ambient beat";
    EXPECT_EQ(meals, (std::vector<std::string>{"meal-1"}));

    // Food leaves the cooldown and the no-repeat memory alone: the next offer after the wander takes
    // a beat at once, and may take the eating again.
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), ZiraState::idle);
    // An offer draw of 0 passes despite the 28 s cooldown. A choice of 14.5/16 picks eating again,
    // because the meal at the food was not recorded as the last ambient beat.
    random->script = {0.0, 14.5 / 16};
    model->step(0.05);
    model->step(0.05);
    EXPECT_EQ(model->state(), ZiraState::action) << "no cooldown was started at the food";
    EXPECT_EQ(model->action(), ZiraAction::eating);
    // The second meal has only begun, so it is not reported yet.
    EXPECT_EQ(meals.size(), 1u);
}

TEST_F(ZiraFixture, ManualAndAmbientMealsReportAndCutMealsDoNot) {
    auto model = make();
    ASSERT_TRUE(model->startAction(ZiraAction::eating));
    // 3.25 s covers the 3.2 s meal. A manual meal ends idle and reports its id.
    run(*model, 3.25);
    EXPECT_EQ(model->state(), ZiraState::idle) << "a manual meal ends idle";
    EXPECT_EQ(meals, (std::vector<std::string>{"meal-1"}));

    // An ambient meal: chance 1 and a choice that lands on the eating weight.
    auto ambient = make();
    wanderOnce(*ambient);
    random->script = {0.0, 14.5 / 16};
    ambient->step(0.05);
    ambient->step(0.05);
    ASSERT_EQ(ambient->action(), ZiraAction::eating);
    run(*ambient, 3.25);
    EXPECT_EQ(ambient->state(), ZiraState::walking);
    EXPECT_EQ(meals, (std::vector<std::string>{"meal-1", "meal-2"}));

    const std::function<void(ZiraModel&)> interruptions[] = {
        [](ZiraModel& m) { m.grab(); },
        [](ZiraModel& m) { m.release({300, 300}); },
        [](ZiraModel& m) { m.startAction(ZiraAction::watchful); },
        [](ZiraModel& m) { m.startAction(ZiraAction::sleep); },
        [](ZiraModel& m) { m.setStandStillEnabled(true); },
        [](ZiraModel& m) { m.cancelAction(); },
    };
    // Each interruption comes 3 s into the 3.2 s meal, and the next 5 s must report nothing.
    for (const auto& interrupt : interruptions) {
        auto cut = make();
        meals.clear();
        ASSERT_TRUE(cut->startAction(ZiraAction::eating));
        run(*cut, 3);
        interrupt(*cut);
        run(*cut, 5);
        EXPECT_TRUE(meals.empty());
    }
    // Only the two finished meals asked for an occurrence id.
    EXPECT_EQ(occurrences, 2) << "no occurrence id for a meal cut short";

    // Without a meal callback the occurrence source is never asked.
    auto silent = make(1, 0, 1, 1, false);
    ASSERT_TRUE(silent->startAction(ZiraAction::eating));
    run(*silent, 4);
    EXPECT_EQ(occurrences, 2);
    // A callback set after construction is used by the next meal, which takes the third id.
    silent->setOnMealCompleted([this](const std::string& id) { meals.push_back(id); });
    ASSERT_TRUE(silent->onMealCompleted());
    ASSERT_TRUE(silent->startAction(ZiraAction::eating));
    run(*silent, 4);
    EXPECT_EQ(meals, (std::vector<std::string>{"meal-3"})) << "a callback set later is used";
}

TEST_F(ZiraFixture, TheWalkToFoodFacesItAndLastsAtLeastHalfASecond) {
    auto model = make();
    EXPECT_EQ(model->worldObjectResponseCapabilities(),
              GlimmetWorldObjectCapabilities{GlimmetWorldObjectCapability::edible});
    // The approach speed equals Zira's walk speed of 38.
    EXPECT_EQ(model->worldObjectApproachSpeed(), 38);
    ASSERT_EQ(model->facing(), 1);
    ASSERT_TRUE(model->canBeginWorldObjectApproach());
    // An idle Zira turns toward the object's side (-3 gives -1) and starts walking.
    EXPECT_TRUE(model->beginOrContinueWorldObjectApproach(-3));
    EXPECT_EQ(model->state(), ZiraState::walking) << "an idle Zira sets off";
    EXPECT_EQ(model->facing(), -1);
    // The approach walk lasts at least 0.5 s even though the tuned wander is only 0.1 s.
    EXPECT_GE(timeInState(*model), 0.5 - 1e-9) << "though the wander was 0.1 s";

    ASSERT_TRUE(model->startAction(ZiraAction::sleep));
    // While asleep, Zira can neither begin nor continue an approach, and her state and facing stay
    // unchanged.
    EXPECT_FALSE(model->canBeginWorldObjectApproach());
    EXPECT_FALSE(model->beginOrContinueWorldObjectApproach(5));
    EXPECT_EQ(model->state(), ZiraState::sleeping);
    EXPECT_EQ(model->facing(), -1);
}

TEST_F(ZiraFixture, ActivityClassesByState) {
    auto model = make();
    // Idle and sleeping count as idle, walking as active, and action beats and being held as
    // realtime.
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::idle);
    stepUntilChange(*model);
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::active);
    model->startAction(ZiraAction::sleep);
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::idle);
    model->startAction(ZiraAction::chinScratch);
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::realtime);
    model->grab();
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::realtime);
    // While held, Zira can begin no action and shows presentation {false, false, 0}.
    EXPECT_FALSE(model->canBeginAction());
    EXPECT_FALSE(model->startAction(ZiraAction::sleep));
    EXPECT_EQ(model->presentation(), (GlimmetPresentation{false, false, 0}));
}

TEST(ZiraMealAchievementBridgeTests, EveryFinishedMealBecomesOneEventOfZira) {
    std::vector<AchievementSemanticEvent> recorded;
    // A fixed clock value, so occurredAt can be compared exactly.
    const AchievementDate at{std::chrono::seconds(1700000000)};
    int next = 0;
    // makeModel wires meal completion to an event sink, a clock and an occurrence-id source.
    auto model = ZiraMealAchievementBridge::makeModel(
        ZiraTuning(), [&](AchievementSemanticEvent event) { recorded.push_back(std::move(event)); }, [&] { return at; },
        [&] { return "occurrence-" + std::to_string(++next); });
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(model->startAction(ZiraAction::eating));
        // 70 ticks of 0.05 s (3.5 s) finish the 3.2 s meal. A manual meal ends idle, so the next
        // round can start eating again.
        for (int i = 0; i < 70; ++i) model->step(0.05);
    }
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].id, AchievementEventID{"occurrence-1"});
    EXPECT_EQ(recorded[1].id, AchievementEventID{"occurrence-2"});
    // Each event has type zira.mealFinished, primary species zira, no related species and a
    // ziraMealFinished payload.
    EXPECT_EQ(recorded[0].type, AchievementEventType{"zira.mealFinished"});
    EXPECT_EQ(recorded[0].primarySpeciesID, "zira");
    EXPECT_TRUE(recorded[0].relatedSpeciesIDs.empty());
    EXPECT_EQ(recorded[0].payload.kind, AchievementEventPayload::Kind::ziraMealFinished);
    EXPECT_EQ(recorded[0].occurredAt, at);

    // The default occurrence ids are fresh UUIDs.
    recorded.clear();
    // Without an id source, makeModel supplies its own: each id is 36 characters long and the two
    // ids differ.
    auto plain = ZiraMealAchievementBridge::makeModel(
        ZiraTuning(), [&](AchievementSemanticEvent event) { recorded.push_back(std::move(event)); }, [&] { return at; });
    for (int round = 0; round < 2; ++round) {
        plain->startAction(ZiraAction::eating);
        for (int i = 0; i < 70; ++i) plain->step(0.05);
    }
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].id.rawValue.size(), 36u);
    EXPECT_NE(recorded[0].id, recorded[1].id);
}

}  // namespace
}  // namespace glimmets
