/*
 * Exercises DuveModel, its tuning and its action tables with scripted randomness and short fixed
 * timings. DuveFixture builds each model from a tuning with 0.1 s idles and wanders. It passes a
 * policy lambda that reads the fixture's `mode` on every call and a random source that pulls from
 * a shared ScriptedRandom. A test can therefore set the script or the mode around construction and
 * then count the draws. Tests step the model in fixed ticks and check the ground cycle of idle,
 * walking and action beats, as well as flight physics, stand-still, impulses and clicks.
 */
#include "Characters/ZuzoroRozav/DuveModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>

namespace glimmets {
namespace {

// Hands out scripted draws, then `rest` forever; counts every draw.
struct ScriptedRandom {
    std::deque<double> script;
    double rest = 0;
    int draws = 0;

    // Every call counts as a draw, including calls answered from `rest` once the script is used
    // up, so a test can assert that a path drew nothing.
    double next() {
        ++draws;
        if (script.empty()) return rest;
        const double value = script.front();
        script.pop_front();
        return value;
    }
};

struct DuveFixture : ::testing::Test {
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    GlimmetActivityMode mode = GlimmetActivityMode::normal;

    // Short fixed idles and wanders so a test can run through the cycle in a few steps.
    std::unique_ptr<DuveModel> make(double chance = 1, double cooldown = 0, std::optional<double> facing = 1) {
        // In the tests below the first two arguments act as gravity and walk speed: a 0.05 s walk
        // tick moves 0.05 * 42, and a flight tick subtracts 1700 * 0.05 from the vertical
        // velocity. Equal idle and wander bounds keep the model from drawing a duration.
        DuveTuning tuning(-1700, 42, 0.1, 0.1, 0.1, 0.1, cooldown, chance);
        // The random lambda holds its own copy of the shared pointer, so the script stays alive as
        // long as the model does. The policy lambda captures `this` and reads `mode` when the
        // model asks, not when it is built.
        return std::make_unique<DuveModel>(
            tuning, facing, [this] { return GlimmetActivityPolicy::forMode(mode); },
            [random = random] { return random->next(); });
    }

    // Steps in 0.05 s ticks until the state changes (at most `limit` ticks).
    static void stepUntilChange(DuveModel& model, int limit = 100) {
        // Gives up silently after `limit` ticks (5 s at the default), so callers check the state
        // afterwards instead of assuming a change happened.
        const DuveState start = model.state();
        for (int i = 0; i < limit && model.state() == start; ++i) model.step(0.05);
    }
};

TEST(DuveTuningTests, CleansEveryArgumentByItsRule) {
    const DuveTuning defaults;
    // Viewed as its base ZuzoroRozavTuning, a default DuveTuning equals duveValues.
    EXPECT_EQ(static_cast<const ZuzoroRozavTuning&>(defaults), DuveTuning::duveValues);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each bad argument shows one rule. A NaN idle takes the 2.2 default, and a maximum idle below
    // the minimum stores the minimum. A negative wander is raised to 0.01, and an infinite maximum
    // wander falls to that minimum. A NaN cooldown takes 26, a chance of 3 clamps to 1, and a zero
    // walk-frame duration rises to 0.01.
    const DuveTuning bad(-1700, 42, nan, 1.0, -3, inf, nan, 3, 0.22, 0.02, 0);
    EXPECT_EQ(bad.idleDuration, 2.2);
    EXPECT_EQ(bad.maximumIdleDuration, 2.2);  // below the stored minimum
    EXPECT_EQ(bad.wanderDuration, 0.01);
    EXPECT_EQ(bad.maximumWanderDuration, 0.01);
    EXPECT_EQ(bad.ambientActionCooldown, 26);
    EXPECT_EQ(bad.ambientActionChance, 1);
    EXPECT_EQ(bad.walkFrameDuration, 0.01);
    // A negative cooldown clamps to 0 and a NaN chance takes the 0.2 default. A NaN walk-frame
    // duration becomes 0.01 rather than a default.
    EXPECT_EQ(DuveTuning(-1700, 42, 2.2, 6.5, 7, 18, -4, nan, 0.22, 0.02, nan).ambientActionCooldown, 0);
    EXPECT_EQ(DuveTuning(-1700, 42, 2.2, 6.5, 7, 18, 26, nan, 0.22, 0.02, nan).ambientActionChance, 0.2);
    EXPECT_EQ(DuveTuning(-1700, 42, 2.2, 6.5, 7, 18, 26, 0.2, 0.22, 0.02, nan).walkFrameDuration, 0.01);
}

TEST(DuveActionTests, TableStemsAndWayfarerTiming) {
    EXPECT_EQ(menuTitle(DuveAction::handNearHilt), "Hand Near Hilt");
    EXPECT_DOUBLE_EQ(playbackDuration(DuveAction::wayfarer), 2.7);
    EXPECT_EQ(staticFrame(DuveAction::wayfarer), std::nullopt);
    EXPECT_EQ(frame(DuveAction::dignityPause, 1.0), 4);
    // Stem indices are clamped into range: -2 gives frame 00 and 9 gives the last frame, 05.
    EXPECT_EQ(stem(DuveAction::kasaAdjust, -2), "duve-wayfarer-00");
    EXPECT_EQ(stem(DuveAction::wayfarer, 9), "duve-wayfarer-05");
    EXPECT_EQ(DuveActions::allAssetStems().back(), "duve-wayfarer-05");
    // Wayfarer frames change at 0.3, 0.75, 1.35, 1.8 and 2.35 s. Times before 0 hold frame 0, and
    // times past the 2.7 s playback hold frame 5.
    const std::pair<double, int> timeline[] = {{-1, 0}, {0.29, 0}, {0.3, 1}, {0.75, 2}, {1.35, 3},
                                               {1.8, 4}, {2.34, 4}, {2.35, 5}, {9, 5}};
    for (auto [time, expected] : timeline) EXPECT_EQ(frame(DuveAction::wayfarer, time), expected) << time;
}

TEST(DuveActionTests, AmbientChoiceIsWeightedAndSkipsTheExcludedBeat) {
    using DuveActions::selectAmbient;
    // The weights total 13 and kasaAdjust covers [0, 4/13), so exactly 4/13 already picks
    // horizonScan. 12.5/13 lands in the last band, wayfarer.
    EXPECT_EQ(selectAmbient(std::nullopt, 0), DuveAction::kasaAdjust);
    EXPECT_EQ(selectAmbient(std::nullopt, 4.0 / 13), DuveAction::horizonScan);  // first bound is exclusive
    EXPECT_EQ(selectAmbient(std::nullopt, 12.5 / 13), DuveAction::wayfarer);
    // Excluding the last beat removes its band: a draw of 0 then picks the next action, and 0.9999
    // with wayfarer excluded picks dignityPause. A NaN draw behaves like 0.
    EXPECT_EQ(selectAmbient(DuveAction::kasaAdjust, 0), DuveAction::horizonScan);
    EXPECT_EQ(selectAmbient(DuveAction::wayfarer, 0.9999), DuveAction::dignityPause);
    EXPECT_EQ(selectAmbient(DuveAction::kasaAdjust, std::numeric_limits<double>::quiet_NaN()), DuveAction::horizonScan);
    EXPECT_EQ(selectAmbient(std::nullopt, 7), DuveAction::wayfarer);  // clamped below 1
}

TEST_F(DuveFixture, StepsAreClampedAndBadStepsChangeNothing) {
    auto model = make(0, 0);
    // Zero, negative, NaN and infinite steps return no motion and leave the idle timer where it
    // was, as the next two steps show.
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(model->step(bad), DesktopPoint{});
    }
    // One 0.2 s step counts as 0.05 s: the 0.1 s idle needs two of them.
    model->step(0.2);
    EXPECT_EQ(model->state(), DuveState::idle);
    model->step(0.2);
    EXPECT_EQ(model->state(), DuveState::walking);
    // The third tick is the first spent walking: it is clamped to 0.05 s and moves 0.05 * 42 = 2.1
    // along x.
    EXPECT_EQ(model->step(0.2), (DesktopPoint{0.05 * 42, 0}));
}

TEST_F(DuveFixture, FixedIdleDrawsNothingAndTheFirstIdleAlwaysWanders) {
    auto model = make(1, 0);
    // With the facing given and the idle minimum equal to its maximum, construction needs no
    // random draw.
    EXPECT_EQ(random->draws, 0);  // facing given, idle minimum equals maximum
    stepUntilChange(*model);
    // Chance 1 and no cooldown would allow a beat, yet the first idle end always starts a wander
    // and makes no offer draw.
    EXPECT_EQ(model->state(), DuveState::walking);  // even with a chance of 1
    EXPECT_EQ(random->draws, 0);
}

TEST_F(DuveFixture, AmbientBeatsFollowAWanderAndNeverRepeat) {
    auto model = make(1, 0);
    stepUntilChange(*model);  // idle -> walking
    // The tick that ends the wander still moves; the next one is idle.
    model->step(0.05);
    EXPECT_EQ(model->step(0.05), (DesktopPoint{0.05 * 42, 0}));
    EXPECT_EQ(model->state(), DuveState::idle);
    // This idle end offers a beat with chance 1. The `rest` draw of 0 both passes the offer and
    // picks kasaAdjust, the first band.
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), DuveState::action);
    EXPECT_EQ(model->action(), DuveAction::kasaAdjust);
    stepUntilChange(*model);
    EXPECT_EQ(model->state(), DuveState::walking);  // an ambient beat always wanders first
    // After the wander and the next idle, a new offer picks with kasaAdjust excluded, so a draw of
    // 0 now lands on horizonScan.
    stepUntilChange(*model);
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), DuveState::action);
    EXPECT_EQ(model->action(), DuveAction::horizonScan);
}

TEST_F(DuveFixture, CooldownBlocksTheNextOffer) {
    // The 100 s cooldown started by the first beat outlasts the next idle end, so that idle
    // wanders instead of offering a beat.
    auto model = make(1, 100);
    for (int i = 0; i < 3; ++i) stepUntilChange(*model);  // idle, walk, idle -> beat
    ASSERT_EQ(model->state(), DuveState::action);
    for (int i = 0; i < 3; ++i) stepUntilChange(*model);  // beat -> walk -> idle -> walk again
    EXPECT_EQ(model->state(), DuveState::walking);
}

TEST_F(DuveFixture, ActivityModeScalesTheChance) {
    // The offer draw is the first draw after the first wander; 0.15 passes 0.2 but not 0.1.
    const std::pair<GlimmetActivityMode, std::pair<double, bool>> cases[] = {
        {GlimmetActivityMode::normal, {0.15, true}},
        {GlimmetActivityMode::quiet, {0.15, false}},
        {GlimmetActivityMode::playful, {0.29, true}},
        {GlimmetActivityMode::playful, {0.31, false}},
    };
    for (auto [activity, draw] : cases) {
        mode = activity;
        // Fixed bounds and a given facing mean nothing is drawn before the first offer, so the
        // single scripted value is exactly that offer's draw. The choice draw then comes from
        // `rest`.
        random->script = {draw.first};
        random->rest = 0;
        auto model = make(0.2, 0);
        for (int i = 0; i < 3; ++i) stepUntilChange(*model);
        // Normal mode keeps 0.2 and quiet lowers it to 0.1. Playful raises it to a value between
        // 0.29 and 0.31, which the two playful cases bracket.
        EXPECT_EQ(model->state() == DuveState::action, draw.second) << draw.first;
    }
    // Playful caps a high chance at 0.6.
    mode = GlimmetActivityMode::playful;
    random->script = {0.61};
    // With a chance of 0.9 the 0.6 cap decides, so an offer draw of 0.61 fails and the model
    // wanders on.
    auto model = make(0.9, 0);
    for (int i = 0; i < 3; ++i) stepUntilChange(*model);
    EXPECT_EQ(model->state(), DuveState::walking);
}

TEST_F(DuveFixture, InitialFacingAndDrawnFacing) {
    // A given facing keeps only its sign, and -0.0 counts as facing right (1).
    EXPECT_EQ(make(0, 0, -0.0)->facing(), 1);
    EXPECT_EQ(make(0, 0, -3)->facing(), -1);
    // Without a facing the constructor draws once: a draw below 0.5 faces left, and 0.5 or above
    // faces right.
    random->script = {0.49};
    EXPECT_EQ(make(0, 0, std::nullopt)->facing(), -1);
    random->script = {0.5};
    EXPECT_EQ(make(0, 0, std::nullopt)->facing(), 1);
}

TEST_F(DuveFixture, WalkFramesCycleWhileWalking) {
    // Binary-exact times keep the frame arithmetic free of rounding.
    DuveTuning tuning(-1700, 42, 0.1, 0.1, 10, 10, 0, 0, 0.22, 0.02, 0.03125);
    DuveModel model(tuning, 1, nullptr, [] { return 0.0; });
    EXPECT_EQ(model.walkFrame(), 0);
    stepUntilChange(model);
    ASSERT_EQ(model.state(), DuveState::walking);
    // Each tick advances one frame and the cycle wraps after frame 5, so there are six walk
    // frames.
    for (int expected : {1, 2, 3, 4, 5, 0, 1}) {
        model.step(0.03125);
        EXPECT_EQ(model.walkFrame(), expected);
    }
}

TEST_F(DuveFixture, ManualBeatsStartOnlyFromGroundStates) {
    auto model = make(0, 0);
    // Chance 0 makes every idle end wander, so only the manual start brings an action here. The
    // action starts at frame 0.
    EXPECT_TRUE(model->startAction(DuveAction::wayfarer));
    EXPECT_EQ(model->actionFrame(), 0);
    int lastFrame = 0;
    // 53 ticks reach 2.65 s of the 2.7 s playback. Frames must never go backwards along the way,
    // and the last one must be 5.
    for (int i = 0; i < 53; ++i) {
        model->step(0.05);
        if (model->state() == DuveState::action) {
            EXPECT_GE(model->actionFrame(), lastFrame);
            lastFrame = model->actionFrame();
        }
    }
    EXPECT_EQ(lastFrame, 5);
    EXPECT_EQ(model->state(), DuveState::action);  // 2.65 s
    model->step(0.05);
    model->step(0.05);
    EXPECT_EQ(model->state(), DuveState::idle);  // a manual beat ends in idle, not walking

    // Held or flying, the model refuses manual beats. Releasing with zero velocity still leaves it
    // flying.
    model->grab();
    EXPECT_FALSE(model->startAction(DuveAction::wayfarer));
    model->release({0, 0});
    EXPECT_FALSE(model->startAction(DuveAction::kasaAdjust));
    EXPECT_EQ(model->state(), DuveState::flying);
}

TEST_F(DuveFixture, StandStillFreezesIdleAndEndsBeats) {
    auto model = make(0, 0);
    model->startAction(DuveAction::horizonScan);
    // Turning stand-still on ends the running beat at once and leaves the model idle with no
    // ground motion.
    model->setStandStillEnabled(true);
    EXPECT_EQ(model->state(), DuveState::idle);
    EXPECT_FALSE(model->wantsGroundMotion());
    // 2.5 s of ticks would otherwise end many 0.1 s idles, so this shows that stand-still keeps
    // idle frozen.
    for (int i = 0; i < 50; ++i) model->step(0.05);
    EXPECT_EQ(model->state(), DuveState::idle);
    // Manual beats still start under stand-still and end back in idle.
    EXPECT_TRUE(model->startAction(DuveAction::kasaAdjust));
    stepUntilChange(*model);
    EXPECT_EQ(model->state(), DuveState::idle);
    model->setStandStillEnabled(false);
    stepUntilChange(*model);
    EXPECT_EQ(model->state(), DuveState::walking);
    EXPECT_TRUE(model->wantsGroundMotion());

    // In flight, stand-still only takes the momentum away.
    model->release({300, 300});
    model->setStandStillEnabled(true);
    EXPECT_EQ(model->state(), DuveState::flying);
    EXPECT_EQ(model->velocity(), DesktopPoint{});
}

TEST_F(DuveFixture, ImpulsesThrowOnlyAboveTheThreshold) {
    auto model = make(0, 0);
    // An impulse of {10, 10} stays below the throw threshold. An impulse of {-12, 12} passes it,
    // throws the model and turns it toward the impulse's x direction.
    model->applyContactImpulse({10, 10});
    EXPECT_EQ(model->state(), DuveState::idle);
    model->applyContactImpulse({-12, 12});
    EXPECT_EQ(model->state(), DuveState::flying);
    EXPECT_EQ(model->facing(), -1);
    model->applyContactImpulse({1, 2});  // in flight the impulse replaces the velocity
    EXPECT_EQ(model->velocity(), (DesktopPoint{1, 2}));
}

TEST_F(DuveFixture, FlightGravityDragBoundaryCeilingAndLanding) {
    auto model = make(0, 0, -1);
    // release sets the flight velocity and turns the model along dx. A dx of 0 leaves the facing
    // as it was.
    model->release({0, 100});
    EXPECT_EQ(model->facing(), -1);  // dx 0 keeps the facing
    model->release({500, 100});
    EXPECT_EQ(model->facing(), 1);
    EXPECT_TRUE(model->isAirborne());
    EXPECT_EQ(model->presentation(), (GlimmetPresentation{false, false, 0}));
    const DesktopPoint moved = model->step(0.05);
    // In one 0.05 s tick, horizontal velocity decays by a factor of 0.98 per second (500 *
    // 0.98^0.05), and gravity of -1700 adds -85 to the vertical velocity. The returned motion is
    // the new velocity times the tick.
    const double vx = 500 * std::pow(0.98, 0.05);
    const double vy = 100 - 1700 * 0.05;
    EXPECT_DOUBLE_EQ(model->velocity().x, vx);
    EXPECT_DOUBLE_EQ(model->velocity().y, vy);
    EXPECT_DOUBLE_EQ(moved.x, vx * 0.05);
    EXPECT_DOUBLE_EQ(moved.y, vy * 0.05);

    model->release({500, -20});
    // Positive y is upward: the ceiling keeps a falling velocity of -20 and zeroes a rising one of
    // 20.
    model->hitCeiling();
    EXPECT_EQ(model->velocity().y, -20);
    model->release({500, 20});
    model->hitCeiling();
    EXPECT_EQ(model->velocity().y, 0);
    // The wall reverses and damps horizontal velocity from 500 to -150, and turns the facing with
    // it.
    model->hitHorizontalBoundary();
    EXPECT_DOUBLE_EQ(model->velocity().x, -150);
    EXPECT_EQ(model->facing(), -1);

    // Landing zeroes the velocity and enters a landing state that is simulated in realtime and
    // ends in idle.
    model->land();
    EXPECT_EQ(model->state(), DuveState::landing);
    EXPECT_EQ(model->velocity(), DesktopPoint{});
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::realtime);
    stepUntilChange(*model);
    EXPECT_EQ(model->state(), DuveState::idle);
    EXPECT_EQ(model->presentation(), (GlimmetPresentation{false, true, 1}));
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::idle);
    // land is ignored outside flight.
    model->land();  // only in flight
    EXPECT_EQ(model->state(), DuveState::idle);
}

TEST_F(DuveFixture, WalkingTurnsAtABoundary) {
    auto model = make(0, 0, 1);
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), DuveState::walking);
    // On the ground a boundary only flips the facing, and the next step moves left.
    model->hitHorizontalBoundary();
    EXPECT_EQ(model->facing(), -1);
    EXPECT_LT(model->step(0.01).x, 0);
    // faceToward keeps the facing for 0 and takes the sign of any other value.
    model->faceToward(0);
    EXPECT_EQ(model->facing(), -1);
    model->faceToward(3);
    EXPECT_EQ(model->facing(), 1);
}

}  // namespace
}  // namespace glimmets

namespace glimmets {
namespace {

TEST(DuveClickTests, AClickAdjustsTheKasaWhileOnTheGround) {
    // This uses the default tuning, no activity policy and draws of 0. A click on the ground
    // starts kasaAdjust, while a held model refuses and stays grabbed.
    DuveModel model(DuveTuning(), 1, nullptr, [] { return 0.0; });
    ASSERT_TRUE(model.reactToClick());
    EXPECT_EQ(model.state(), DuveState::action);
    EXPECT_EQ(model.action(), DuveAction::kasaAdjust);
    model.grab();
    EXPECT_FALSE(model.reactToClick());
    EXPECT_EQ(model.state(), DuveState::grabbed);
}

}  // namespace
}  // namespace glimmets
