// JohnStick, the Noir Agent and the Hopper: the walker and bouncer templates as these three configure
// them (click blink with walks of a set length, endless walks, bounces and hand-backs).

#include "Characters/Hopper/HopperModel.h"
#include "Characters/JohnStick/JohnStickModel.h"
#include "Characters/NoirAgent/NoirAgentModel.h"

#include "WalkerModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using walkermodeltest::step;
using walkermodeltest::stepsUntil;

// A JohnStick whose walks all go left and whose idle eyes stay open for `blinkOpen` seconds.
JohnStickModel johnStick(double blinkOpen = 100) {
    // Both callbacks return constants, so walk direction and blink timing never depend on chance
    // here.
    return JohnStickModel({}, [] { return -0.5; }, [blinkOpen] { return blinkOpen; });
}

TEST(PlainWalkerModels, JohnStickWalksTheDrawnWayForHisWalkTimeThenIdlesAgain) {
    auto model = johnStick();
    EXPECT_EQ(model.facing(), 1);
    // 44 steps of 0.05 s make the 2.2 s idle; the drawn -0.5 then turns him left.
    EXPECT_EQ(stepsUntil(model, JohnStickState::walking), 44);  // 2.2 s
    EXPECT_EQ(model.facing(), -1);
    // Walk speed is 38 points per second.
    EXPECT_NEAR(model.step(step).x, -38 * step, 1e-12);
    // Together with the step above, 68 steps of 0.05 s make a 3.4 s walk, after which the walk
    // frame resets.
    EXPECT_EQ(stepsUntil(model, JohnStickState::idle), 67);  // 3.4 s in all
    EXPECT_EQ(model.walkFrame(), 0);
}

TEST(PlainWalkerModels, JohnStickClickBlinkPausesAWalkForAFreshOne) {
    auto model = johnStick();
    stepsUntil(model, JohnStickState::walking);
    // 20 steps of 0.05 s take one second off the 3.4 s walk.
    for (int i = 0; i < 20; ++i) model.step(step);  // a second of the walk gone
    ASSERT_EQ(model.state(), JohnStickState::walking);

    EXPECT_TRUE(model.beginClickBlink());
    // The blink pauses the walk in idle and stops ground motion.
    EXPECT_EQ(model.state(), JohnStickState::idle);
    EXPECT_TRUE(model.eyesClosed());
    EXPECT_FALSE(model.wantsGroundMotion());
    EXPECT_FALSE(model.beginClickBlink()) << "a second click while the blink runs";
    // Steps of at most 0.05 s: a longer one counts as 0.05.
    EXPECT_EQ(model.step(0.05), DesktopPoint{});
    EXPECT_EQ(model.step(0.05), DesktopPoint{});
    // At 0.15 s the blink still holds; the 0.01 s below ends it between 0.15 and 0.16 s.
    model.step(0.05);
    EXPECT_TRUE(model.eyesClosed());
    model.step(0.01);  // 0.16 s in all
    EXPECT_EQ(model.state(), JohnStickState::walking);
    EXPECT_FALSE(model.eyesClosed());
    // The walk clock restarts at 0, not at the second already walked.
    EXPECT_EQ(model.walkStateElapsed(), 0);
    // The resumed walk has its full length again.
    EXPECT_EQ(stepsUntil(model, JohnStickState::idle), 68);
}

TEST(PlainWalkerModels, JohnStickStaysIdleAfterTheBlinkWhenStandStillCameOnDuringIt) {
    auto model = johnStick();
    stepsUntil(model, JohnStickState::walking);
    ASSERT_TRUE(model.beginClickBlink());
    // Stand-still comes on mid-blink; the blink still finishes, but no walk follows it.
    model.setStandStillEnabled(true);
    EXPECT_TRUE(model.eyesClosed()) << "Stand Still does not cut the blink short";
    for (int i = 0; i < 40; ++i) model.step(step);
    EXPECT_EQ(model.state(), JohnStickState::idle);
    EXPECT_FALSE(model.eyesClosed());
}

TEST(PlainWalkerModels, JohnStickRefusesAClickWhileHeldFlyingOrLanding) {
    // Each case gets a fresh model and puts it in one state where both click entry points must
    // refuse without closing the eyes.
    const std::vector<std::pair<std::string, std::function<void(JohnStickModel&)>>> cases{
        {"held", [](JohnStickModel& m) { m.grab(); }},
        {"flying", [](JohnStickModel& m) { m.release({10, 50}); }},
        {"landing",
         [](JohnStickModel& m) {
             m.release({10, 50});
             m.land();
         }},
    };
    for (const auto& [name, put] : cases) {
        SCOPED_TRACE(name);
        auto model = johnStick();
        put(model);
        EXPECT_FALSE(model.beginClickBlink());
        EXPECT_FALSE(model.reactToClick());
        EXPECT_FALSE(model.eyesClosed());
    }
}

TEST(PlainWalkerModels, JohnStickBlinksOnHisOwnOnlyWhileIdle) {
    // With eyes open 0.5 s, the 11th step closes them and three more steps (0.15 s) pass the
    // blink's length.
    auto model = johnStick(0.5);
    for (int i = 0; i < 10; ++i) model.step(step);  // 0.5 s open
    model.step(step);
    EXPECT_TRUE(model.eyesClosed());
    for (int i = 0; i < 3; ++i) model.step(step);  // 0.14 s closed
    EXPECT_FALSE(model.eyesClosed());

    stepsUntil(model, JohnStickState::walking);
    // 30 steps (1.5 s) are three times the open time, yet no blink starts while walking.
    for (int i = 0; i < 30; ++i) {
        model.step(step);
        EXPECT_FALSE(model.eyesClosed()) << "walking keeps the eyes open, step " << i;
    }
}

TEST(PlainWalkerModels, JohnStickLandingShowsItsProgress) {
    auto model = johnStick();
    model.release({0, -10});
    EXPECT_EQ(model.presentation().landing, false);
    // Four 0.05 s steps of landing read as progress 0.5, both through the presentation and
    // directly.
    model.land();
    model.step(0.05);
    model.step(0.05);
    model.step(0.05);
    model.step(0.05);
    const GlimmetPresentation landing = model.presentation();
    EXPECT_TRUE(landing.landing);
    EXPECT_NEAR(landing.landingProgress, 0.5, 1e-9);
    EXPECT_NEAR(model.landingProgress(), 0.5, 1e-9);
    stepsUntil(model, JohnStickState::idle);
    // Once landing ends, progress reads exactly 1.
    EXPECT_EQ(model.presentation().landingProgress, 1);
}

TEST(PlainWalkerModels, JohnStickAndTheAgentCountTheirWalkFrames) {
    auto stick = johnStick();
    stepsUntil(stick, JohnStickState::walking);
    NoirAgentModel agent({}, 1);
    stepsUntil(agent, NoirAgentState::walking);
    // Frame by frame: JohnStick's 0.12 s in three steps, the agent's 0.18 s in four.
    for (int frame = 1; frame <= 9; ++frame) {
        for (int i = 0; i < 3; ++i) stick.step(0.04);
        for (int i = 0; i < 4; ++i) agent.step(0.045);
        EXPECT_EQ(stick.walkFrame(), frame % 6) << "frame " << frame;
        EXPECT_EQ(agent.walkFrame(), frame % 4) << "frame " << frame;
    }
    stick.grab();
    // Grabbing resets the walk frame to 0.
    EXPECT_EQ(stick.walkFrame(), 0);
}

TEST(PlainWalkerModels, AWallHitInFlightKeepsJohnSticksFacingAndTurnsTheAgent) {
    struct Case {
        std::string name;
        std::function<std::unique_ptr<WalkerModel>()> make;
        double facingAfter;
    };
    const std::vector<Case> cases{
        {"JohnStick", [] { return std::make_unique<JohnStickModel>(johnStick()); }, -1},
        {"NoirAgent", [] { return std::make_unique<NoirAgentModel>(NoirAgentTuning{}, 1.0); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = c.make();
        // A leftward release faces each of them left; the wall reverses the speed, scaled to 0.3:
        // -100 becomes 30.
        model->release({-100, 0});
        ASSERT_EQ(model->facing(), -1);
        model->hitHorizontalBoundary();
        EXPECT_NEAR(model->velocity().x, 30, 1e-12);
        EXPECT_EQ(model->facing(), c.facingAfter);
    }
}

TEST(PlainWalkerModels, TheAgentWalksUntilASideTurnsHim) {
    NoirAgentModel agent({}, -1);
    // 40 steps of 0.05 s make the agent's 2.0 s idle.
    EXPECT_EQ(stepsUntil(agent, NoirAgentState::walking), 40);  // 2.0 s
    // 2000 steps (100 s) at 40 points per second to the left, with no end of its own.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_NEAR(agent.step(step).x, -40 * step, 1e-12) << "step " << i;
    }
    EXPECT_EQ(agent.state(), NoirAgentState::walking);
    agent.hitHorizontalBoundary();
    EXPECT_EQ(agent.facing(), 1);
    EXPECT_GT(agent.step(step).x, 0);
    EXPECT_FALSE(agent.beginClickReaction()) << "no click reaction";
}

TEST(PlainWalkerModels, AContactImpulseBelowSixteenLeavesThemRestingAndSixteenThrowsThem) {
    struct Case {
        std::string name;
        std::function<std::unique_ptr<GlimmetBehavior>()> make;
    };
    const std::vector<Case> cases{
        {"JohnStick", [] { return std::make_unique<JohnStickModel>(johnStick()); }},
        {"NoirAgent", [] { return std::make_unique<NoirAgentModel>(NoirAgentTuning{}, 1.0); }},
        {"Hopper", [] { return std::make_unique<HopperModel>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = c.make();
        // The threshold is on magnitude: 15.9 stays below it and exactly 16 launches.
        model->applyContactImpulse({15.9, 0});
        EXPECT_FALSE(model->isAirborne());
        model->applyContactImpulse({0, 16});
        EXPECT_TRUE(model->isAirborne());
        // A {3, 4} impulse has magnitude 5, far below 16, but in flight it still replaces the
        // velocity.
        model->applyContactImpulse({3, 4});
        EXPECT_TRUE(model->isAirborne()) << "in flight any impulse becomes the velocity";
        // The displacement is vx × dt × 0.98^dt: the speed is damped by 0.98 per second before it
        // moves.
        EXPECT_NEAR(model->step(0.01).x, 3 * 0.01 * std::pow(0.98, 0.01), 1e-9);
    }
}

TEST(PlainWalkerModels, AHopperDroppedAtTwoHundredBouncesOnceAndRests) {
    HopperModel hopper;
    // A fall at 200 bounces back at 200 × 0.58 = 116.
    hopper.release({40, -200});
    hopper.land();
    EXPECT_EQ(hopper.state(), HopperState::airborne);
    EXPECT_NEAR(hopper.velocity().y, 116, 1e-9);
    // The ceiling keeps 0.35 of the speed: 116 × 0.35 = 40.6.
    hopper.hitCeiling();  // even a ceiling on the way up: 116 upward becomes 40.6 downward
    EXPECT_NEAR(hopper.velocity().y, -40.6, 1e-9);
    // 40.6 is below the 120 bounce minimum, so this landing rests.
    hopper.land();
    EXPECT_EQ(hopper.state(), HopperState::idle);
    EXPECT_EQ(hopper.velocity().y, 0);
    EXPECT_EQ(hopper.velocity().x, 40) << "resting keeps the sideways speed";
    // At rest it does not move, even with sideways speed kept.
    EXPECT_EQ(hopper.step(step), DesktopPoint{});
    EXPECT_FALSE(hopper.isHeld());
    EXPECT_FALSE(hopper.wantsGroundMotion());
}

TEST(PlainWalkerModels, AHopperBouncesAtExactlyTheMinimumSpeedAndRestsJustBelowIt) {
    // 120 still bounces; 119.99 rests, so the comparison includes the minimum.
    for (const auto& [speed, airborne] : std::vector<std::pair<double, bool>>{{120, true}, {119.99, false}}) {
        SCOPED_TRACE(speed);
        HopperModel hopper;
        hopper.release({0, -speed});
        hopper.land();
        EXPECT_EQ(hopper.isAirborne(), airborne);
    }
}

TEST(PlainWalkerModels, AHopperHandedBackWithoutAVelocityResumesWhatItHadWhenTaken) {
    struct Case {
        std::string name;
        std::function<void(HopperModel&)> before;
        HopperState after;
        DesktopPoint velocity;
    };
    const std::vector<Case> cases{
        {"taken flying", [](HopperModel& h) { h.release({300, 0}); }, HopperState::airborne, {300, 0}},
        {"taken grabbed", [](HopperModel& h) { h.grab(); }, HopperState::idle, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HopperModel hopper;
        c.before(hopper);
        // Entering control zeroes the velocity and sets aside what it was.
        hopper.enterInteractionControlled();
        EXPECT_TRUE(hopper.isInteractionControlled());
        EXPECT_EQ(hopper.velocity(), DesktopPoint{});
        hopper.applyContactImpulse({500, 500});
        EXPECT_TRUE(hopper.isInteractionControlled()) << "impulses pass a controlled Hopper by";
        // Without a velocity it returns to the state and speed it had when taken, and the
        // set-aside speed is cleared.
        hopper.exitInteractionControlled(std::nullopt);
        EXPECT_EQ(hopper.state(), c.after);
        EXPECT_EQ(hopper.velocity(), c.velocity);
        EXPECT_EQ(hopper.suspendedVelocity(), DesktopPoint{});
    }
    HopperModel hopper;
    hopper.release({300, 0});
    hopper.enterInteractionControlled();
    // A speed of magnitude 0.5 is under 1 pt/s, so it rests instead of flying.
    hopper.exitInteractionControlled(DesktopPoint{0, 0.5});
    EXPECT_EQ(hopper.state(), HopperState::idle) << "a resumed speed below 1 pt/s rests it";
}

}  // namespace
}  // namespace glimmets
