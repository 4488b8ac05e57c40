/*
 * Tests Ame's tuning cleanup, the AmeActions frame and choice tables, and AmeModel's state
 * machine. That machine covers idling, wandering, three-phase rests, beats, grabs, clicks and
 * walks toward world objects, and the achievement bridge for a finished extended sword. AmeFixture
 * builds each model with short fixed idle and wander times and injects four callbacks: a policy
 * provider that counts its calls, a ScriptedRandom draw source, an occurrence-id source and a
 * completion sink that records ids. Tests advance the model only through step calls of known
 * length, so each state change lands on a predictable tick. The random object is shared by
 * pointer, so a test may rescript draws after make().
 */
#include "Characters/ZuzoroRozav/AmeExtendedSwordAchievementBridge.h"
#include "Characters/ZuzoroRozav/AmeModel.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace glimmets {
namespace {

// Non-finite inputs for cleaned(), which must replace them with usable values.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Hands out scripted draws, then `rest` forever; counts every draw.
struct ScriptedRandom {
    // Consumed from the front, one value per draw.
    std::deque<double> script;
    // Returned for every draw once the script is used up, so a test never runs out of numbers.
    double rest = 0;
    // Counts fallback draws too; tests compare it before and after a decision to learn how many
    // draws that decision cost.
    int draws = 0;

    double next() {
        ++draws;
        if (script.empty()) return rest;
        const double value = script.front();
        script.pop_front();
        return value;
    }
};

struct AmeFixture : ::testing::Test {
    // The draw lambda captures its own copy of this pointer, so it keeps drawing from the object
    // the test scripts later.
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    // Returned by copy on each policy call, so a change here affects every later query, even by a
    // model built earlier.
    GlimmetActivityPolicy policy = GlimmetActivityPolicy::forMode(GlimmetActivityMode::normal);
    int policyCalls = 0;
    // Ids handed to the completion callback, in the order they were reported.
    std::vector<std::string> reported;
    // Bumped by the id source, so a fixture's ids run sword-1, sword-2 and so on across all its
    // models.
    int occurrences = 0;

    // Short fixed idles and wanders so a test runs through the cycle in a few steps; a fixed 1 s rest.
    std::unique_ptr<AmeModel> make(double chance = 1, double cooldown = 0, double rest = 1, double maximumRest = 1) {
        // Equal minimum and maximum durations make idles and wanders fixed; the draw-count tests
        // rely on such fixed durations consuming no draw.
        const AmeTuning tuning{.idleDuration = 0.1,
                               .maximumIdleDuration = 0.1,
                               .wanderDuration = 0.1,
                               .maximumWanderDuration = 0.1,
                               .ambientActionCooldown = cooldown,
                               .ambientActionChance = chance,
                               .restDuration = rest,
                               .maximumRestDuration = maximumRest};
        return std::make_unique<AmeModel>(
            tuning, 1,
            [this] {
                ++policyCalls;
                return policy;
            },
            [random = random] { return random->next(); },
            [this] { return "sword-" + std::to_string(++occurrences); },
            [this](const std::string& id) { reported.push_back(id); });
    }

    // Steps in 0.05 s ticks until the state changes (at most `limit` ticks).
    static void stepUntilChange(AmeModel& model, int limit = 200) {
        const AmeState start = model.state();
        // Gives up silently after limit ticks, which is 10 s at the default; callers assert the
        // state afterwards to catch a state that never changed.
        for (int i = 0; i < limit && model.state() == start; ++i) model.step(0.05);
    }

    // Ends a 0.1 s idle: every step counts at most 0.05 s.
    static void endIdle(AmeModel& model) {
        // Two 0.05 s steps add up to the 0.1 s idle exactly, so the idle's end, and any beat offer
        // it makes, is handled on the second step.
        model.step(0.05);
        model.step(0.05);
    }

    // From creation to the first idle end that may offer a beat: one wander, then back to idle.
    static void wanderOnce(AmeModel& model) {
        // The first idle always ends in a wander without consulting the policy, so a beat can only
        // be offered from the second idle on.
        stepUntilChange(model);  // idle -> walking
        ASSERT_EQ(model.state(), AmeState::walking);
        stepUntilChange(model);  // walking -> idle
        ASSERT_EQ(model.state(), AmeState::idle);
    }

    // The (state, frame) pairs in the order they first show, each with the time it began.
    struct Shown {
        AmeState state;
        int frame;
        double at;
    };
    static std::vector<Shown> timeline(AmeModel& model, double seconds, double dt = 0.01) {
        // The starting pair is recorded at time 0, before any step.
        std::vector<Shown> shown{{model.state(), model.actionFrame(), 0}};
        // The 1e-9 slack keeps accumulated rounding in t from skipping the last step; a recorded
        // time can be up to one dt late.
        for (double t = dt; t <= seconds + 1e-9; t += dt) {
            model.step(dt);
            if (model.state() != shown.back().state || model.actionFrame() != shown.back().frame) {
                shown.push_back({model.state(), model.actionFrame(), t});
            }
        }
        return shown;
    }
};

TEST(AmeTuningTests, DefaultsAndCleaning) {
    const AmeTuning defaults = AmeTuning{}.cleaned();
    // Cleaning the defaults changes nothing.
    EXPECT_EQ(defaults, AmeTuning{}) << "the catalogue values are clean";
    EXPECT_EQ(defaults.templateFields(), ameCatalogue.values);
    EXPECT_EQ(defaults.walkSpeed, 34);
    EXPECT_EQ(defaults.restDuration, 30);
    EXPECT_EQ(defaults.maximumRestDuration, 180);

    // Each odd field trips one cleaning rule. NaN idle, cooldown and rest take the values 2, 18
    // and 30. The maximum idle of 1, being below the idle, is raised to it. The negative wander
    // and the zero frame duration rise to the 0.01 floor. The infinite maximum wander ends up
    // equal to the cleaned 0.01 minimum. A chance of 3 is cut to 1.
    const AmeTuning raw{.gravity = -1700,
                        .walkSpeed = 34,
                        .idleDuration = nan,
                        .maximumIdleDuration = 1,
                        .wanderDuration = -3,
                        .maximumWanderDuration = inf,
                        .ambientActionCooldown = nan,
                        .ambientActionChance = 3,
                        .restDuration = nan,
                        .maximumRestDuration = 180,
                        .landingDuration = 0.22,
                        .airDragPerSecond = 0.02,
                        .walkFrameDuration = 0};
    const AmeTuning bad = raw.cleaned();
    EXPECT_EQ(bad.idleDuration, 2);
    EXPECT_EQ(bad.maximumIdleDuration, 2);
    EXPECT_EQ(bad.wanderDuration, 0.01);
    EXPECT_EQ(bad.maximumWanderDuration, 0.01);
    EXPECT_EQ(bad.ambientActionCooldown, 18);
    EXPECT_EQ(bad.ambientActionChance, 1);
    EXPECT_EQ(bad.restDuration, 30);
    EXPECT_EQ(bad.maximumRestDuration, 180);
    EXPECT_EQ(bad.walkFrameDuration, 0.01);
    // Built with only a tuning and a number, so no callbacks are supplied.
    const AmeModel model(raw, 1.0);
    EXPECT_EQ(model.tuning(), bad) << "the model runs on the cleaned tuning";
    EXPECT_EQ(static_cast<const ZuzoroRozavModel&>(model).tuning(), bad.templateFields());
    // A NaN chance takes 0.28, unlike the out-of-range 3 above, which was clamped to 1. The rest
    // of -5 floors to 0.01, and the maximum of 0.001 is raised to match it.
    const AmeTuning shortRest =
        AmeTuning{.ambientActionChance = nan, .restDuration = -5, .maximumRestDuration = 0.001}.cleaned();
    EXPECT_EQ(shortRest.ambientActionChance, 0.28);
    EXPECT_EQ(shortRest.restDuration, 0.01);
    EXPECT_EQ(shortRest.maximumRestDuration, 0.01) << "a maximum below the minimum stores the minimum";
}

TEST(AmeActionTests, TableStemsDurationsAndFrames) {
    struct Row {
        AmeAction action;
        std::string first, last;
        int frames;
        double duration;
    };
    // Stems count from 00, so the last stem's number is one less than the frame count; each
    // duration is the sum of that action's frame times.
    const Row rows[] = {{AmeAction::courtesy, "ame-courtesy-00", "ame-courtesy-03", 4, 0.76},
                        {AmeAction::umbrellaBeat, "ame-umbrella-beat-00", "ame-umbrella-beat-02", 3, 0.49},
                        {AmeAction::rest, "ame-rest-00", "ame-rest-03", 4, 0.64},
                        {AmeAction::puddleStep, "ame-puddle-step-00", "ame-puddle-step-02", 3, 0.5},
                        {AmeAction::extendedSword, "ame-extended-sword-00", "ame-extended-sword-03", 4, 2.11},
                        {AmeAction::awareness, "ame-awareness-00", "ame-awareness-03", 4, 1.92}};
    for (const auto& row : rows) {
        EXPECT_EQ(frameCount(row.action), row.frames);
        ASSERT_EQ(frameStems(row.action).size(), static_cast<std::size_t>(row.frames));
        EXPECT_EQ(frameStems(row.action).front(), row.first);
        EXPECT_EQ(frameStems(row.action).back(), row.last);
        EXPECT_NEAR(playbackDuration(row.action), row.duration, 1e-12);
    }
    // Exact floating sum in frame order, which is why the loop above compares durations with
    // EXPECT_NEAR.
    EXPECT_EQ(playbackDuration(AmeAction::awareness), 1.9200000000000002) << "added in frame order from 0";
    // 4 + 3 + 4 + 3 + 4 + 4 = 22 stems across the six actions.
    EXPECT_EQ(AmeActions::allFrameStems().size(), 22u);
    // Length of the rest's entry phase: frames 0 and 1 play during it, and frame 2 holds from 0.4
    // s on, as the manual rest test traces.
    EXPECT_EQ(AmeActions::restEnterDuration, 0.4);

    struct At {
        AmeAction action;
        double time;
        int frame;
    };
    // Courtesy's frame 0 runs past 0.13 s, and frame 1 has begun by 0.14 s. Times past the end
    // stay on the last frame, and negative or NaN times give frame 0. For the rest, late times
    // stay on frame 2, the held frame; frame 3 shows only in the exit phase.
    const At timeline[] = {{AmeAction::courtesy, 0.5, 2},   {AmeAction::courtesy, 5, 3},
                           {AmeAction::courtesy, 0.13, 0},  {AmeAction::courtesy, 0.14, 1},
                           {AmeAction::courtesy, -1, 0},    {AmeAction::courtesy, nan, 0},
                           {AmeAction::extendedSword, 0.6, 1}, {AmeAction::extendedSword, 0.95, 3},
                           {AmeAction::rest, 0.3, 1},       {AmeAction::rest, 0.1, 0},
                           {AmeAction::rest, 0.4, 2},       {AmeAction::rest, 99, 2},
                           {AmeAction::rest, -1, 0},        {AmeAction::rest, nan, 0}};
    for (const auto& at : timeline) {
        EXPECT_EQ(frame(at.action, at.time), at.frame) << static_cast<int>(at.action) << " at " << at.time;
    }
}

TEST(AmeActionTests, AmbientChoiceIsWeightedNeverRepeatsAndFallsBackToTheUmbrella) {
    using AmeActions::selectAmbient;
    // With no previous beat, u = 0 lands on the first candidate, courtesy.
    EXPECT_EQ(selectAmbient(std::nullopt, 0), AmeAction::courtesy);
    EXPECT_EQ(selectAmbient(std::nullopt, 0.3), AmeAction::umbrellaBeat);  // 3 of 10 used up
    EXPECT_EQ(selectAmbient(std::nullopt, 0.75), AmeAction::rest);
    EXPECT_EQ(selectAmbient(std::nullopt, 0.9999), AmeAction::awareness);
    // NaN lands on the first candidate, like 0.
    EXPECT_EQ(selectAmbient(std::nullopt, nan), AmeAction::courtesy);
    // The previous beat is left out of the candidates, so 0 now picks the next one.
    EXPECT_EQ(selectAmbient(AmeAction::courtesy, 0), AmeAction::umbrellaBeat);
    // With awareness excluded, the top of the range falls to rest.
    EXPECT_EQ(selectAmbient(AmeAction::awareness, 0.9999), AmeAction::rest);
    // Neither the puddle step nor the sword is ever an ambient beat.
    for (double u = 0; u < 1; u += 0.01) {
        const AmeAction chosen = selectAmbient(std::nullopt, u);
        EXPECT_NE(chosen, AmeAction::puddleStep);
        EXPECT_NE(chosen, AmeAction::extendedSword);
    }
    // The fallback is stored as the action's integer value.
    EXPECT_EQ(AmeActions::beatTable().ambientFallback, static_cast<int>(AmeAction::umbrellaBeat));
}

TEST_F(AmeFixture, ManualRestHasThreeTimedPhasesAndEndsIdle) {
    // The rest lasts 30 to 180 s, and draws return 0.5, so the hold is drawn once between those
    // bounds.
    auto model = make(1, 0, 30, 180);
    random->rest = 0.5;
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), AmeState::walking);
    // A manual rest may interrupt a walk.
    ASSERT_TRUE(model->startAction(AmeAction::rest));
    EXPECT_EQ(model->action(), AmeAction::rest);
    // 30 + (180 − 30) × 0.5 = 105 s, the drawn hold.
    const double hold = 30 + 150 * 0.5;
    // Runs through 0.4 s of entry, the 105 s hold, 0.24 s of exit and a 0.05 s margin.
    const auto shown = timeline(*model, 0.4 + hold + 0.24 + 0.05);
    ASSERT_EQ(shown.size(), 5u);
    const Shown expected[] = {{AmeState::restEntering, 0, 0},
                              {AmeState::restEntering, 1, 0.16},
                              {AmeState::resting, 2, 0.4},
                              {AmeState::restExiting, 3, 0.4 + hold},
                              {AmeState::idle, 0, 0.4 + hold + 0.24}};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].state, expected[i].state) << i;
        EXPECT_EQ(shown[i].frame, expected[i].frame) << i;
        // Allows one 0.01 s step of lateness plus drift that grows with the hold, from summing
        // 0.01 some ten thousand times.
        EXPECT_NEAR(shown[i].at, expected[i].at, 0.011 + 1e-6 * hold) << i;
    }
}

TEST_F(AmeFixture, AmbientRestWandersOnAndStandStillLeavesItAlone) {
    // Chance 1 and a draw that picks the rest: after the first wander the idle end starts an ambient rest.
    auto model = make();
    random->script = {0.0, 0.75};  // the offer, then the choice: the rest (a fixed hold draws nothing)
    wanderOnce(*model);
    endIdle(*model);
    ASSERT_EQ(model->state(), AmeState::restEntering);
    EXPECT_EQ(model->action(), AmeAction::rest);
    // The entry phase counts as active, while the resting phase below counts as idle.
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::active);
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), AmeState::resting);
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_EQ(model->actionFrame(), 2);
    // A held rest still accepts a new action.
    EXPECT_TRUE(model->canBeginAction());
    model->hitHorizontalBoundary();
    EXPECT_EQ(model->state(), AmeState::resting) << "the rest ignores screen edges";
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), AmeState::restExiting);
    stepUntilChange(*model);
    EXPECT_EQ(model->state(), AmeState::walking) << "an ambient rest wanders on";

    // The same rest with stand-still turned on while resting: it keeps resting, then ends in idle.
    auto still = make(1, 0, 1, 1);
    random->script = {0.0, 0.75};
    wanderOnce(*still);
    endIdle(*still);
    stepUntilChange(*still);
    ASSERT_EQ(still->state(), AmeState::resting);
    // Turning stand-still on leaves the state unchanged, but the exit then ends in idle rather
    // than a wander.
    still->setStandStillEnabled(true);
    EXPECT_EQ(still->state(), AmeState::resting);
    stepUntilChange(*still);
    EXPECT_EQ(still->state(), AmeState::restExiting) << "stand-still does not freeze the rest";
    stepUntilChange(*still);
    EXPECT_EQ(still->state(), AmeState::idle);
}

TEST_F(AmeFixture, AGrabEndsTheRestForGoodAndCancelEndsItIdle) {
    auto model = make();
    ASSERT_TRUE(model->startAction(AmeAction::rest));
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), AmeState::resting);
    // A grab interrupts the held phase at once, with no exit phase.
    model->grab();
    EXPECT_EQ(model->state(), AmeState::grabbed);
    // A release at zero velocity, then a landing; stepping past the landing returns to idle.
    model->release({0, 0});
    model->land();
    stepUntilChange(*model);
    EXPECT_EQ(model->state(), AmeState::idle);
    // Another 0.2 s shows that the rest is not resumed after the landing.
    for (int i = 0; i < 4; ++i) model->step(0.05);
    EXPECT_NE(model->state(), AmeState::resting);
    EXPECT_NE(model->state(), AmeState::restExiting);

    // A manual rest started from idle.
    ASSERT_TRUE(model->startAction(AmeAction::rest));
    model->step(0.05);
    ASSERT_EQ(model->state(), AmeState::restEntering);
    EXPECT_EQ(model->actionFrame(), 0);
    model->step(0.05);
    model->step(0.05);
    model->step(0.05);
    // After 0.2 s the entry is on frame 1, which begins at 0.16 s.
    EXPECT_EQ(model->actionFrame(), 1);
    // Cancelling during the entry goes straight to idle, skipping the exit phase.
    model->cancelAction();
    EXPECT_EQ(model->state(), AmeState::idle);
    EXPECT_EQ(model->actionFrame(), 0) << "no beat frame outside beats";
    model->cancelAction();  // nothing to cancel
    EXPECT_EQ(model->state(), AmeState::idle);
}

TEST_F(AmeFixture, EveryIdleEndAfterAWanderConsultsThePolicyAndDrawsOnce) {
    // Cooldown of 18 s, chance 1.
    auto model = make(1, 18);
    random->script = {0.0, 0.0};  // the first offer takes courtesy
    wanderOnce(*model);
    EXPECT_EQ(policyCalls, 0) << "the first idle always wanders, without asking";
    const int drawsBefore = random->draws;
    endIdle(*model);
    ASSERT_EQ(model->state(), AmeState::action);
    EXPECT_EQ(model->action(), AmeAction::courtesy);
    EXPECT_EQ(policyCalls, 1);
    // The first draw accepts the offer and the second picks the beat, here courtesy at 0.
    EXPECT_EQ(random->draws, drawsBefore + 2) << "the offer and the choice";

    // The beat ends in a wander; at the next idle end the cooldown still runs: one draw, no beat.
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), AmeState::walking);
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), AmeState::idle);
    const int drawsDuringCooldown = random->draws;
    endIdle(*model);
    EXPECT_EQ(model->state(), AmeState::walking);
    EXPECT_EQ(policyCalls, 2);
    // During the cooldown the policy is still asked and one number drawn, but no beat starts.
    EXPECT_EQ(random->draws, drawsDuringCooldown + 1) << "the offer's draw (the wander is fixed)";

    // A policy that offers nothing is still asked and a number still drawn.
    policy.ambientFrequencyClass = GlimmetActivityFrequencyClass::suppressed;
    auto quiet = make(1, 0);
    wanderOnce(*quiet);
    const int before = random->draws;
    endIdle(*quiet);
    EXPECT_EQ(quiet->state(), AmeState::walking);
    // Draw counts do not depend on whether the policy allows a beat.
    EXPECT_EQ(random->draws, before + 1);
}

TEST_F(AmeFixture, ObjectReactionsStartOnlyWhileWalkingAndLeaveCooldownAndMemoryAlone) {
    auto model = make(1, 18);
    // Not offered as a manual beat.
    EXPECT_FALSE(model->startAction(AmeAction::puddleStep)) << "never a manual beat";
    using Start = bool (AmeModel::*)();
    const std::pair<Start, AmeAction> reactions[] = {{&AmeModel::startPuddleStep, AmeAction::puddleStep},
                                                     {&AmeModel::observePuddle, AmeAction::awareness},
                                                     {&AmeModel::startLeafAwareness, AmeAction::awareness},
                                                     {&AmeModel::startLeafExtendedSword, AmeAction::extendedSword}};
    for (auto [start, action] : reactions) {
        // A fresh model for each reaction, so no earlier beat or cooldown carries over.
        auto walker = make(1, 18);
        ASSERT_EQ(walker->state(), AmeState::idle);
        EXPECT_FALSE(((*walker).*start)()) << "idle";
        EXPECT_EQ(walker->state(), AmeState::idle);
        stepUntilChange(*walker);
        ASSERT_EQ(walker->state(), AmeState::walking);
        walker->setStandStillEnabled(true);
        EXPECT_FALSE(((*walker).*start)()) << "stand-still";
        walker->setStandStillEnabled(false);
        // The ASSERT after this shows that stand-still had taken him out of walking; stepping
        // until the state changes starts a fresh wander.
        stepUntilChange(*walker);
        ASSERT_EQ(walker->state(), AmeState::walking);
        EXPECT_TRUE(walker->canBeginPuddleInteraction());
        EXPECT_TRUE(((*walker).*start)());
        EXPECT_EQ(walker->state(), AmeState::action);
        EXPECT_EQ(walker->action(), action);
        stepUntilChange(*walker);
        // Each reaction ends in a wander, the way an ambient beat does.
        EXPECT_EQ(walker->state(), AmeState::walking) << "ends as an ambient beat";
    }

    // After an awareness met at a puddle, the cooldown has not started and awareness is not the last
    // ambient beat: the very next offer may take awareness again.
    stepUntilChange(*model);
    ASSERT_TRUE(model->observePuddle());
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), AmeState::walking);
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), AmeState::idle);
    // 0 accepts the offer, possible only because no cooldown is running, and 0.95 picks awareness
    // because it is not excluded as the last beat.
    random->script = {0.0, 0.95};
    endIdle(*model);
    ASSERT_EQ(model->state(), AmeState::action);
    EXPECT_EQ(model->action(), AmeAction::awareness);
}

TEST_F(AmeFixture, TheExtendedSwordReportsOnceWhenItRunsToItsEnd) {
    auto model = make();
    ASSERT_TRUE(model->startAction(AmeAction::extendedSword));
    // 40 × 0.05 = 2.0 s, short of the sword's 2.11 s.
    for (int i = 0; i < 40; ++i) model->step(0.05);  // 2.0 s
    EXPECT_EQ(model->state(), AmeState::action);
    EXPECT_TRUE(reported.empty());
    // 43 × 0.05 = 2.15 s, past the end, so the beat finishes and reports.
    for (int i = 0; i < 3; ++i) model->step(0.05);  // past 2.11 s
    EXPECT_EQ(model->state(), AmeState::idle);
    EXPECT_EQ(reported, (std::vector<std::string>{"sword-1"}));
    // A further 5 s brings no second report.
    for (int i = 0; i < 100; ++i) model->step(0.05);
    EXPECT_EQ(reported.size(), 1u);

    // Cut short by a grab at 2.0 s, another beat over it or stand-still: nothing.
    const std::function<void(AmeModel&)> interruptions[] = {
        [](AmeModel& m) { m.grab(); },
        [](AmeModel& m) { m.startAction(AmeAction::courtesy); },
        [](AmeModel& m) { m.setStandStillEnabled(true); },
        [](AmeModel& m) { m.cancelAction(); },
    };
    for (const auto& interrupt : interruptions) {
        auto cut = make();
        reported.clear();
        ASSERT_TRUE(cut->startAction(AmeAction::extendedSword));
        for (int i = 0; i < 40; ++i) cut->step(0.05);
        interrupt(*cut);
        for (int i = 0; i < 100; ++i) cut->step(0.05);
        EXPECT_TRUE(reported.empty());
    }

    // Without a completion nothing is asked of the occurrence source.
    auto silent = std::make_unique<AmeModel>(AmeTuning(), 1, nullptr, [] { return 0.0; },
                                             [this] { return "sword-" + std::to_string(++occurrences); });
    const int before = occurrences;
    silent->startAction(AmeAction::extendedSword);
    for (int i = 0; i < 50; ++i) silent->step(0.05);
    // Without a completion, no occurrence id is drawn.
    EXPECT_EQ(occurrences, before);
}

TEST_F(AmeFixture, ApproachClickAndActivityClasses) {
    auto model = make();
    EXPECT_EQ(model->worldObjectResponseCapabilities(),
              GlimmetWorldObjectCapabilities{GlimmetWorldObjectCapability::wetSurface});
    // Equal to the walk speed of 34, left at its default by make().
    EXPECT_EQ(model->worldObjectApproachSpeed(), 34);
    ASSERT_TRUE(model->canBeginWorldObjectApproach());
    // A negative distance turns him to face left.
    EXPECT_TRUE(model->beginOrContinueWorldObjectApproach(-20));
    EXPECT_EQ(model->state(), AmeState::walking) << "an idle Vav sets off";
    EXPECT_EQ(model->facing(), -1);
    int ticks = 0;
    // Stops after 100 ticks even if the walk never ends.
    while (model->state() == AmeState::walking && ticks < 100) {
        model->step(0.05);
        ++ticks;
    }
    // The approach stretches the walk to at least 0.5 s, that is 10 ticks of 0.05 s.
    EXPECT_GE(ticks, 10) << "the walk lasts at least another half second, though the wander was 0.1 s";
    EXPECT_TRUE(model->beginOrContinueWorldObjectApproach(0));
    EXPECT_EQ(model->facing(), -1) << "no direction keeps the facing";

    // A click starts a courtesy beat, during which approaches are refused.
    ASSERT_TRUE(model->reactToClick());
    EXPECT_EQ(model->action(), AmeAction::courtesy);
    EXPECT_FALSE(model->canBeginWorldObjectApproach());
    EXPECT_FALSE(model->beginOrContinueWorldObjectApproach(10));
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::realtime);
    // A rest may start over the click's beat.
    model->startAction(AmeAction::rest);
    EXPECT_FALSE(model->beginOrContinueWorldObjectApproach(10)) << "not while resting";
    model->cancelAction();
    model->setStandStillEnabled(true);
    EXPECT_FALSE(model->canBeginWorldObjectApproach());

    // Once grabbed, both clicks and new actions are refused.
    model->grab();
    EXPECT_FALSE(model->reactToClick());
    EXPECT_FALSE(model->canBeginAction());
}

TEST(AmeExtendedSwordAchievementBridgeTests, EveryFinishedBeatBecomesOneEventOfVav) {
    std::vector<AchievementSemanticEvent> recorded;
    // A fixed clock value makes the occurredAt comparison exact.
    const AchievementDate at{std::chrono::seconds(1700000000)};
    int next = 0;
    // The bridge wires an event sink, a clock and an id source into a model.
    auto model = AmeExtendedSwordAchievementBridge::makeModel(
        AmeTuning(), [&](AchievementSemanticEvent event) { recorded.push_back(std::move(event)); }, [&] { return at; },
        [&] { return "occurrence-" + std::to_string(++next); });
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(model->startAction(AmeAction::extendedSword));
        // 50 × 0.05 = 2.5 s, enough for each sword to finish and report.
        for (int i = 0; i < 50; ++i) model->step(0.05);
    }
    ASSERT_EQ(recorded.size(), 2u);
    // Each finished sword takes the next id in order.
    EXPECT_EQ(recorded[0].id, AchievementEventID{"occurrence-1"});
    EXPECT_EQ(recorded[1].id, AchievementEventID{"occurrence-2"});
    EXPECT_EQ(recorded[0].type, AchievementEventType{"ame.extendedSwordCompleted"});
    EXPECT_EQ(recorded[0].primarySpeciesID, "ame");
    EXPECT_TRUE(recorded[0].relatedSpeciesIDs.empty());
    EXPECT_EQ(recorded[0].payload.kind, AchievementEventPayload::Kind::ameExtendedSwordCompleted);
    EXPECT_EQ(recorded[0].occurredAt, at);

    // The default occurrence ids are fresh UUIDs.
    recorded.clear();
    // Without an id source, the bridge supplies its own.
    auto plain = AmeExtendedSwordAchievementBridge::makeModel(
        AmeTuning(), [&](AchievementSemanticEvent event) { recorded.push_back(std::move(event)); }, [&] { return at; });
    for (int round = 0; round < 2; ++round) {
        plain->startAction(AmeAction::extendedSword);
        for (int i = 0; i < 50; ++i) plain->step(0.05);
    }
    ASSERT_EQ(recorded.size(), 2u);
    // 36 is the length of the hyphenated text form of a UUID; the two runs give different ids.
    EXPECT_EQ(recorded[0].id.rawValue.size(), 36u);
    EXPECT_NE(recorded[0].id, recorded[1].id);
}

}  // namespace
}  // namespace glimmets
