// The joined sandwich: its waddle, click jiggle, post-transform viraze, throws and the two-phase split.

#include "Characters/PeanutButterJelly/PeanutButterJellyCombinedModel.h"

#include "../Walker/WalkerModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using walkermodeltest::step;
using walkermodeltest::stepsUntil;
using CombinedState = PeanutButterJellyCombinedState;
using Phase = PeanutButterJellySeparationPhase;
using Combined = PeanutButterJellyCombinedModel;

// The model uses default tuning and a random source that always returns -1.0. In the waddle test
// below, that makes the waddle go left with facing -1.
Combined combined() {
    return Combined({}, [] { return -1.0; });
}

// Each call advances by the shared fixed step. The traced times below, such as 8 steps plus 0.02 s
// making 0.42 s, show that step is 0.05 s.
void steps(Combined& model, int count) {
    for (int i = 0; i < count; ++i) model.step(step);
}

// These are recipes that put a fresh model into each of seven combined states. The list is built
// once as a function-local static. Landing needs a release before land(), because the model must
// be airborne first.
const std::vector<std::pair<std::string, std::function<void(Combined&)>>>& everyState() {
    static const std::vector<std::pair<std::string, std::function<void(Combined&)>>> cases{
        {"idle", [](Combined&) {}},
        {"waddling", [](Combined& m) { stepsUntil(m, CombinedState::waddling); }},
        {"clickJiggle", [](Combined& m) { m.beginClickJiggle(); }},
        {"grabbed", [](Combined& m) { m.grab(); }},
        {"flying", [](Combined& m) { m.release({40, 120}); }},
        {"landing",
         [](Combined& m) {
             m.release({});
             m.land();
         }},
        {"separating", [](Combined& m) { m.beginSeparation(); }},
    };
    return cases;
}

// Separation is allowed only from idle, waddling or clickJiggle. When it succeeds, the state
// becomes separating, the phase starts at sag and the velocity is zeroed. When it is refused, the
// state is left unchanged.
TEST(PeanutButterJellyModels, CombinedSeparatesOnlyFromIdleWaddleOrJiggle) {
    for (const auto& [name, put] : everyState()) {
        SCOPED_TRACE(name);
        auto model = combined();
        put(model);
        const bool allowed = name == "idle" || name == "waddling" || name == "clickJiggle";
        EXPECT_EQ(model.canBeginSeparation(), allowed);
        const CombinedState before = model.state();
        EXPECT_EQ(model.beginSeparation(), allowed);
        EXPECT_EQ(model.state(), allowed ? CombinedState::separating : before);
        if (allowed) {
            EXPECT_EQ(model.separationPhase(), Phase::sag);
            EXPECT_EQ(model.velocity(), DesktopPoint{});
        }
    }
}

// Grab, release, a strong knock and toggling Stand Still are all tried during the split; none of
// them leaves it.
TEST(PeanutButterJellyModels, CombinedSagsThenBreaksThenStaysCompleteAndMotionless) {
    auto model = combined();
    ASSERT_TRUE(model.beginSeparation());
    model.grab();
    model.release({300, 300});
    model.applyContactImpulse({500, 0});
    model.setStandStillEnabled(true);
    model.setStandStillEnabled(false);
    EXPECT_EQ(model.state(), CombinedState::separating) << "nothing takes it out of the split";

    // After 8 steps, 0.40 s in, the model still sags. The 0.02 s step that follows reaches 0.42 s
    // and breaks the seam, so the sag ends after 0.40 s and no later than 0.42 s.
    steps(model, 8);
    EXPECT_EQ(model.separationPhase(), Phase::sag);
    model.step(0.02);  // 0.42 s
    EXPECT_EQ(model.separationPhase(), Phase::breakSeam);
    // Five more steps (0.25 s) stay in breakSeam. The extra 0.03 s makes 0.28 s and completes the
    // split.
    steps(model, 5);
    EXPECT_EQ(model.separationPhase(), Phase::breakSeam);
    model.step(0.03);  // 0.28 s more
    EXPECT_EQ(model.separationPhase(), Phase::complete);
    // Once complete, the model never moves again and stays separating and realtime until it is put
    // away.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(model.step(step), DesktopPoint{}) << i;
    EXPECT_EQ(model.state(), CombinedState::separating);
    EXPECT_EQ(model.separationPhase(), Phase::complete);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
}

// After a spawn with the flag true, the viraze pose is preferred and the model counts as active.
// It still holds after 10 steps (0.50 s) and is gone at 0.55 s, when the model drops to idle.
TEST(PeanutButterJellyModels, CombinedPlaysTheVirazeForItsIdleTimeUnlessClicked) {
    auto model = combined();
    model.resetAfterSpawn(true);
    EXPECT_TRUE(model.prefersVirazePose());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    steps(model, 10);
    EXPECT_TRUE(model.prefersVirazePose());
    model.step(0.05);  // 0.55 s
    EXPECT_FALSE(model.prefersVirazePose());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);

    // With Stand Still on, 11 steps (0.55 s) also run the viraze down.
    model.resetAfterSpawn(true);
    model.setStandStillEnabled(true);
    steps(model, 11);
    EXPECT_FALSE(model.prefersVirazePose()) << "it runs down while standing still too";

    model.resetAfterSpawn(true);
    // A click jiggle cancels the viraze at once, and it does not come back when the jiggle returns
    // to idle.
    ASSERT_TRUE(model.beginClickJiggle());
    EXPECT_FALSE(model.prefersVirazePose());
    stepsUntil(model, CombinedState::idle);
    EXPECT_FALSE(model.prefersVirazePose()) << "the click ended it for good";

    model.resetAfterSpawn(true);
    // resetForPutAway returns true here and clears the viraze.
    EXPECT_TRUE(model.resetForPutAway()) << "the view is synced";
    EXPECT_FALSE(model.prefersVirazePose()) << "put away, it comes back without the viraze";
    EXPECT_EQ(model.state(), CombinedState::idle);
}

// The model faces left while waddling and is then put away 20 steps (1 s) into the split. It
// returns idle, with no phase, facing right, and free to split again.
TEST(PeanutButterJellyModels, CombinedPutAwayMidSplitComesBackWhole) {
    auto model = combined();
    stepsUntil(model, CombinedState::waddling);
    model.faceToward(-5);
    ASSERT_TRUE(model.beginSeparation());
    steps(model, 20);
    model.resetForPutAway();
    EXPECT_EQ(model.state(), CombinedState::idle);
    EXPECT_EQ(model.separationPhase(), Phase::none);
    EXPECT_EQ(model.facing(), 1);
    EXPECT_TRUE(model.canBeginSeparation());
}

TEST(PeanutButterJellyModels, CombinedWaddlesOnTwoFramesOfAFixedLength) {
    // breakDuration is set to 1 to show that the waddle frame length does not depend on it.
    PeanutButterJellyCombinedTuning tuning;
    tuning.breakDuration = 1;  // the frame length does not follow it
    Combined model(tuning, [] { return -1.0; });
    // 44 steps of 0.05 s make the 2.2 s idle. Each waddle step then moves 22 points per second
    // leftward, giving -22 × 0.05 = -1.1 per step.
    EXPECT_EQ(stepsUntil(model, CombinedState::waddling), 44);  // 2.2 s
    EXPECT_EQ(model.facing(), -1);
    std::vector<int> frames;
    for (int i = 0; i < 12; ++i) {
        const DesktopPoint moved = model.step(step);
        EXPECT_NEAR(moved.x, -22 * step, 1e-12);
        frames.push_back(model.waddleFrame());
    }
    // 0.05 s to 0.60 s: frame 0 below 0.28 s, frame 1 below 0.56 s, then frame 0 again.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0}));
    // Hitting a side wall flips the facing to right. The 12 steps already taken plus the steps
    // until idle come to 80, which is 4 s of waddle, after which the frame returns to 0.
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.facing(), 1);
    EXPECT_EQ(stepsUntil(model, CombinedState::idle) + 12, 80) << "4 s of waddle";
    EXPECT_EQ(model.waddleFrame(), 0);
}

// An upward knock of 16 launches the model from every state except separating and flying,
// including while it is held; 15.9 leaves the state unchanged.
TEST(PeanutButterJellyModels, CombinedIsLaunchedByAKnockOfSixteenEvenWhenHeld) {
    for (const auto& [name, put] : everyState()) {
        if (name == "separating" || name == "flying") continue;
        for (const double strength : {15.9, 16.0}) {
            SCOPED_TRACE(name + " " + std::to_string(strength));
            auto model = combined();
            put(model);
            const CombinedState before = model.state();
            model.applyContactImpulse({0, strength});
            EXPECT_EQ(model.state(), strength >= 16 ? CombinedState::flying : before);
        }
    }
    // In flight, a knock of any size replaces the velocity instead of adding to it.
    auto flying = combined();
    flying.release({10, 10});
    flying.applyContactImpulse({1, 2});
    EXPECT_EQ(flying.velocity(), (DesktopPoint{1, 2})) << "in flight any knock replaces the velocity";
}

TEST(PeanutButterJellyModels, CombinedFliesLandsAndStandsStill) {
    auto model = combined();
    model.release({100, 0});
    EXPECT_EQ(model.facing(), 1) << "a throw does not turn it";
    EXPECT_FALSE(model.presentation().landing);
    // A 0.2 s step leaves a vertical velocity of -85. That matches the step being clamped to 0.05
    // s, as in the standalone test where -1700 × 0.05 = -85.
    model.step(0.2);
    EXPECT_NEAR(model.velocity().y, -85, 1e-9);
    // The ceiling and side hits keep the model flying, and the side hit reverses its horizontal
    // speed.
    model.hitCeiling();
    model.hitHorizontalBoundary();
    EXPECT_LT(model.velocity().x, 0);
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.velocity(), DesktopPoint{}) << "Stand Still stops the flight's speed too";
    model.land();
    EXPECT_EQ(model.state(), CombinedState::landing);
    // A 0.1 s step gives a landing progress of 0.05 / 0.4, consistent with the same 0.05 s clamp
    // and a 0.4 s landing.
    model.step(0.1);
    EXPECT_NEAR(model.presentation().landingProgress, 0.05 / 0.4, 1e-9);
    stepsUntil(model, CombinedState::idle);
    // An expected 1000 steps means the helper never saw a waddle begin while Stand Still was on.
    EXPECT_EQ(stepsUntil(model, CombinedState::waddling), 1000) << "Stand Still holds it idle";
    EXPECT_EQ(model.formID(), "peanut-butter-jelly-combo");
}

TEST(PeanutButterJellyModels, CensusAfterACommitIgnoresWhatStoodBefore) {
    namespace Census = PeanutButterJellyRuntimeCensus;
    // Whatever counts stood before, a transform commit always yields {0, 0, 1} and a separate
    // commit always yields {1, 1, 0}.
    for (const Census::Counts before : {Census::Counts{}, Census::Counts{2, 0, 3}, Census::Counts{1, 1, 0}}) {
        EXPECT_EQ(Census::afterTransformCommit(before), (Census::Counts{0, 0, 1}));
        EXPECT_EQ(Census::afterSeparateCommit(before), (Census::Counts{1, 1, 0}));
    }
}

}  // namespace
}  // namespace glimmets
