/*
 * Exercises the session that tracks one scene from begin to its ending. It covers the phase names,
 * what begin accepts, and how advance moves elapsed time toward completion. It also checks that
 * the first completion or cancellation sticks and that resetAfterTerminal returns to idle without
 * resetting the generation count. Whole sessions are compared to show that refused or ignored
 * calls change nothing. The last case pins the clamped smoothstep used for eased progress.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Interactions/MicroScenes/MicroSceneSession.h"
#include "MicroSceneTestValues.h"

using namespace glimmets;

namespace {

using microscenetest::infinity;
using microscenetest::notANumber;

using ScenePhase = MicroScenePhase;

// A session playing the low-bridge scene for two seconds.
MicroSceneSession playing(double duration = 2) {
    MicroSceneSession session;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // a failed begin still marks the test failed.
    EXPECT_TRUE(session.begin(MicroSceneID::lowBridge(), {"stick"}, duration, "walk"));
    return session;
}

}  // namespace

TEST(MicroScenePhase, RawValuesAreTheCaseNames) {
    const std::pair<ScenePhase, const char*> cases[] = {
        {ScenePhase::idle, "idle"},
        {ScenePhase::preparing, "preparing"},
        {ScenePhase::active, "active"},
        {ScenePhase::terminal, "terminal"}};
    for (const auto& [phase, raw] : cases) {
        EXPECT_EQ(toString(phase), raw);
        EXPECT_EQ(microScenePhaseFromString(raw), phase);
    }
    // A capitalised name is not a phase.
    EXPECT_FALSE(microScenePhaseFromString("Active"));
}

TEST(MicroSceneSession, StartsIdle) {
    const MicroSceneSession session;
    EXPECT_FALSE(session.sceneID());
    EXPECT_EQ(session.phase(), ScenePhase::idle);
    EXPECT_TRUE(session.participantIDs().empty());
    EXPECT_EQ(session.phaseName(), "idle");
    EXPECT_EQ(session.elapsed(), 0);
    EXPECT_EQ(session.duration(), 0);
    EXPECT_FALSE(session.terminal());
    EXPECT_EQ(session.generation(), 0u);
    EXPECT_FALSE(session.isLive());
    // With a duration of 0, progress reads 0.
    EXPECT_EQ(session.normalizedProgress(), 0);
}

TEST(MicroSceneSession, BeginRecordsTheSceneWithTrimmedKeysInOrder) {
    MicroSceneSession session;
    // Blank keys are dropped after trimming but repeats are kept, so hero appears twice in the
    // given order. Unlike the budget, a repeated key does not refuse the begin.
    ASSERT_TRUE(session.begin(MicroSceneID::heroBossStick(), {" hero\n", "", "boss", "  ", "hero"}, 4.6, " fight "));
    EXPECT_EQ(session.sceneID(), MicroSceneID::heroBossStick());
    EXPECT_EQ(session.phase(), ScenePhase::active);
    EXPECT_EQ(session.participantIDs(), (std::vector<std::string>{"hero", "boss", "hero"}));
    EXPECT_EQ(session.phaseName(), " fight ");  // a label, kept as given
    EXPECT_EQ(session.duration(), 4.6);
    // Each successful begin adds one to the generation.
    EXPECT_EQ(session.generation(), 1u);
    EXPECT_TRUE(session.isLive());

    // Positive subnormal durations are durations.
    MicroSceneSession tiny;
    EXPECT_TRUE(tiny.begin(MicroSceneID::lowBridge(), {"a"}, std::numeric_limits<double>::denorm_min(), "x"));
}

TEST(MicroSceneSession, RefusedBeginChangesNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        double duration;
    };
    // Only a finite, positive duration with at least one non-blank key is accepted.
    const Case cases[] = {
        {"zero duration", {"a"}, 0},        {"negative duration", {"a"}, -1},
        {"infinite duration", {"a"}, infinity}, {"NaN duration", {"a"}, notANumber},
        {"no keys", {}, 2},                 {"blank keys", {" ", "\n", ""}, 2},
    };
    for (const Case& c : cases) {
        MicroSceneSession session;
        EXPECT_FALSE(session.begin(MicroSceneID::lowBridge(), c.keys, c.duration, "x")) << c.what;
        EXPECT_EQ(session, MicroSceneSession()) << c.what;
    }

    MicroSceneSession active = playing();
    const MicroSceneSession before = active;
    // A live session refuses a second begin.
    EXPECT_FALSE(active.begin(MicroSceneID::mechClash(), {"b"}, 12, "again"));
    EXPECT_EQ(active, before);

    active.complete();
    const MicroSceneSession ended = active;
    // An ended session also refuses begin until it is reset, and the generation stays at 1.
    EXPECT_FALSE(active.begin(MicroSceneID::mechClash(), {"b"}, 12, "again"));
    EXPECT_EQ(active, ended);
    EXPECT_EQ(active.generation(), 1u);
}

TEST(MicroSceneSession, AdvanceCompletesAtTheDuration) {
    MicroSceneSession session = playing(2);
    // Elapsed 1 of 2 gives progress 0.5, and while active the phase name is the label passed to
    // begin.
    session.advance(1);
    EXPECT_EQ(session.normalizedProgress(), 0.5);
    EXPECT_EQ(session.phase(), ScenePhase::active);
    EXPECT_EQ(session.phaseName(), "walk");

    // Reaching the duration ends the scene as completed, and the phase name then reads completed.
    session.advance(1);
    EXPECT_EQ(session.phase(), ScenePhase::terminal);
    EXPECT_EQ(session.terminal(), MicroSceneTerminal::completed());
    EXPECT_EQ(session.normalizedProgress(), 1);
    EXPECT_EQ(session.phaseName(), "completed");
    EXPECT_TRUE(session.isTerminal());
    EXPECT_FALSE(session.isLive());

    session.advance(5);  // ended scenes do not play on
    EXPECT_EQ(session.elapsed(), 2);
}

TEST(MicroSceneSession, IgnoresNegativeAndNonFiniteSteps) {
    MicroSceneSession session = playing(2);
    session.advance(0.5);
    const MicroSceneSession before = session;
    // Negative, NaN and infinite steps are dropped whole; zero and negative zero are accepted but
    // add nothing.
    for (double step : {-0.1, notANumber, infinity, -infinity}) {
        session.advance(step);
        EXPECT_EQ(session, before) << step;
    }
    session.advance(-0.0);
    session.advance(0);
    EXPECT_EQ(session.elapsed(), 0.5);
}

TEST(MicroSceneSession, CompleteEarlyJumpsToTheFullDuration) {
    MicroSceneSession session = playing(2);
    session.advance(0.5);
    // Completing early sets elapsed to the full duration, so progress reads 1.
    session.complete();
    EXPECT_EQ(session.elapsed(), 2);
    EXPECT_EQ(session.terminal(), MicroSceneTerminal::completed());
    EXPECT_EQ(session.normalizedProgress(), 1);
}

TEST(MicroSceneSession, FirstEndingWins) {
    MicroSceneSession session = playing(2);
    session.advance(0.5);
    // Cancelling keeps the elapsed time, so 0.5 of 2 leaves progress at 0.25.
    session.cancel(MicroSceneCancelReason::userManipulation);
    EXPECT_EQ(session.phase(), ScenePhase::terminal);
    EXPECT_EQ(session.phaseName(), "cancelled");
    EXPECT_EQ(session.elapsed(), 0.5);
    EXPECT_EQ(session.normalizedProgress(), 0.25);

    const MicroSceneSession cancelled = session;
    // Once terminal, later complete or cancel calls change nothing, so the first ending and its
    // reason stay.
    session.complete();
    EXPECT_EQ(session, cancelled);
    session.cancel(MicroSceneCancelReason::hostTeardown);
    EXPECT_EQ(session, cancelled);
    EXPECT_EQ(session.terminal(), MicroSceneTerminal::cancelled(MicroSceneCancelReason::userManipulation));

    MicroSceneSession idle;
    // Ending a session that never began is a no-op.
    idle.cancel(MicroSceneCancelReason::hostTeardown);
    idle.complete();
    EXPECT_EQ(idle, MicroSceneSession());
}

TEST(MicroSceneSession, ResetKeepsTheGeneration) {
    MicroSceneSession session = playing(2);
    session.resetAfterTerminal();  // only after the scene ended
    EXPECT_EQ(session.phase(), ScenePhase::active);

    session.cancel(MicroSceneCancelReason::displayInvalidated);
    // After a cancellation, reset clears everything except the generation, so the next begin makes
    // it 2.
    session.resetAfterTerminal();
    EXPECT_EQ(session.phase(), ScenePhase::idle);
    EXPECT_EQ(session.phaseName(), "idle");
    EXPECT_TRUE(session.participantIDs().empty());
    EXPECT_FALSE(session.terminal());
    EXPECT_FALSE(session.sceneID());
    EXPECT_EQ(session.elapsed(), 0);
    EXPECT_EQ(session.duration(), 0);
    EXPECT_EQ(session.generation(), 1u);

    ASSERT_TRUE(session.begin(MicroSceneID::mechClash(), {"vanguard"}, 12, "duel"));
    EXPECT_EQ(session.generation(), 2u);
}

TEST(MicroSceneSession, EasedProgressIsAClampedSmoothStep) {
    // Smoothstep 3x² - 2x³ after clamping to 0...1: 0.25 gives 0.1875 - 0.03125 = 0.15625. NaN
    // reads as 0.
    const std::pair<double, double> cases[] = {{-1, 0}, {2, 1}, {0.5, 0.5}, {0.25, 0.15625}, {notANumber, 0}, {0, 0}, {1, 1}};
    for (const auto& [x, eased] : cases) EXPECT_EQ(MicroSceneSession::easedProgress(x), eased) << x;
}
