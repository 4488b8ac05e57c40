/*
 * Tests the session phase machine on its own. prepare stores a go time and an offset and enters
 * preparing. reconcile takes a clock time and a duration, moving the session through active to
 * completed, and stop, cancel and reset end a run. The snapshot carries phase, generation,
 * position, countdown and offset, where position is now - go + offset clamped to [0, duration].
 * Non-finite inputs are refused or only reported without changing state, and the generation counts
 * prepares and wraps at its maximum.
 */
#include "VisualPerformance/VisualPerformanceSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

using Phase = VisualPerformanceSessionPhase;
using Reason = VisualPerformanceInterruptionReason;
using Snapshot = VisualPerformanceSessionSnapshot;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The go time is 10, the offset 0, and every reconcile passes a duration of 20.
TEST(VisualPerformanceSession, CountsDownRunsAndCompletes) {
    VisualPerformanceSession session;
    ASSERT_TRUE(session.prepare(10, 0));
    struct Row {
        double now;
        Snapshot expected;
    };
    // The countdown is go minus now: 3 at 7 and 0.25 at 9.75. At 31 the position would be 21 but
    // is held at 20. Once completed, even an earlier time such as 0 leaves the session completed
    // at 20.
    const std::vector<Row> rows{
        {7, {Phase::preparing, 1, std::nullopt, 3, 0}},
        {9.75, {Phase::preparing, 1, std::nullopt, 0.25, 0}},
        {10, {Phase::active, 1, 0, std::nullopt, 0}},
        {12.5, {Phase::active, 1, 2.5, std::nullopt, 0}},
        {31, {Phase::completed, 1, 20, std::nullopt, 0}},
        {32, {Phase::completed, 1, 20, std::nullopt, 0}},
        {0, {Phase::completed, 1, 20, std::nullopt, 0}},
    };
    for (const Row& row : rows) EXPECT_EQ(session.reconcile(row.now, 20), row.expected) << row.now;
    EXPECT_EQ(session.goEpoch(), 10);  // kept after completion
}

// Activation depends only on the go time. With offset 1.5 the session is still preparing at 9,
// even though the position would be 0.5.
TEST(VisualPerformanceSession, OffsetShiftsThePositionButNotTheCountdown) {
    struct Row {
        double offset;
        double now;
        Phase phase;
        std::optional<double> position;
        std::optional<double> countdown;
    };
    // With offset -2 at time 11, 1 - 2 = -1 clamps to 0. With offset 19, 1 + 19 = 20 reaches the
    // duration, so the session completes on its first active reconcile.
    const std::vector<Row> rows{
        {1.5, 9, Phase::preparing, std::nullopt, 1},
        {1.5, 10, Phase::active, 1.5, std::nullopt},
        {-2, 11, Phase::active, 0, std::nullopt},
        {-2, 13, Phase::active, 1, std::nullopt},
        {19, 11, Phase::completed, 20, std::nullopt},
    };
    for (const Row& row : rows) {
        VisualPerformanceSession session;
        ASSERT_TRUE(session.prepare(10, row.offset));
        EXPECT_EQ(session.reconcile(row.now, 20), (Snapshot{row.phase, 1, row.position, row.countdown, row.offset}))
            << row.offset << " at " << row.now;
    }

    // A new offset applies from the next reconcile, the phase and go time untouched.
    VisualPerformanceSession session;
    session.prepare(10, 0);
    session.reconcile(12, 20);
    // Non-finite offsets are refused. 30 is accepted because the session receives a duration only
    // through each reconcile call.
    EXPECT_FALSE(session.setVisualOffset(nan));
    EXPECT_FALSE(session.setVisualOffset(infinity));
    EXPECT_TRUE(session.setVisualOffset(30));  // not bounded by any duration here
    EXPECT_EQ(session.phase(), Phase::active);
    EXPECT_EQ(session.goEpoch(), 10);
    // 2 + 30 = 32 passes 20, so the same time 12 that was active before now completes the run.
    EXPECT_EQ(session.reconcile(12, 20), (Snapshot{Phase::completed, 1, 20, std::nullopt, 30}));
}

// A session in each phase, to check what every phase does with the same call.
std::vector<std::pair<std::string, VisualPerformanceSession>> sessionsInEveryPhase() {
    // Each entry copies the session after one more step, so later calls do not change earlier
    // entries. The completed entry comes from reconciling at 40. The cancelled entry comes from a
    // fresh prepare after the stop, followed by a cancel.
    std::vector<std::pair<std::string, VisualPerformanceSession>> sessions;
    VisualPerformanceSession session;
    sessions.emplace_back("idle", session);
    session.prepare(10, 0.5);
    sessions.emplace_back("preparing", session);
    session.reconcile(11, 20);
    sessions.emplace_back("active", session);
    session.reconcile(40, 20);
    sessions.emplace_back("completed", session);
    session.stop();
    sessions.emplace_back("stopped", session);
    session.prepare(10, 0.5);
    session.cancel(Reason::putAway);
    sessions.emplace_back("cancelled", session);
    return sessions;
}

// A non-finite time, or a duration that is zero, negative or not finite, leaves the session
// unchanged in every phase. reconcile then reports only phase, generation and offset, with no
// position or countdown.
TEST(VisualPerformanceSession, UnusableTimesOnlyReport) {
    const std::vector<std::pair<double, double>> moments{{nan, 20}, {infinity, 20}, {-infinity, 20},
                                                          {11, 0},   {11, -1},      {11, nan},
                                                          {11, infinity}};
    for (const auto& [name, original] : sessionsInEveryPhase()) {
        for (const auto& [now, duration] : moments) {
            VisualPerformanceSession session = original;
            EXPECT_EQ(session.reconcile(now, duration), (Snapshot{original.phase(), original.generation(), std::nullopt,
                                                                  std::nullopt, original.visualOffset()}))
                << name << " at " << now << " for " << duration;
            EXPECT_EQ(session, original) << name;
        }
    }
}

// In every phase, prepare with a non-finite go time or offset returns false and leaves the session
// equal to its copy.
TEST(VisualPerformanceSession, RefusesAPrepareWithValuesThatAreNotFinite) {
    for (const auto& [name, original] : sessionsInEveryPhase()) {
        for (const auto& [go, offset] : std::vector<std::pair<double, double>>{{infinity, 0}, {nan, 0}, {10, nan}, {10, -infinity}}) {
            VisualPerformanceSession session = original;
            EXPECT_FALSE(session.prepare(go, offset)) << name;
            EXPECT_EQ(session, original) << name;
        }
    }
}

// stop, cancel and reset leave the generation as it is; only prepare raises it, including a
// repeated prepare while already preparing.
TEST(VisualPerformanceSession, GenerationCountsPreparesAndWraps) {
    VisualPerformanceSession session;
    EXPECT_EQ(session.generation(), 0u);
    session.prepare(1, 0);
    EXPECT_EQ(session.generation(), 1u);
    session.stop();
    session.cancel(Reason::reset);
    session.reset();
    EXPECT_EQ(session.generation(), 1u);
    session.prepare(2, 0);
    EXPECT_EQ(session.generation(), 2u);
    session.prepare(3, 0);  // again while counting down: a new run
    EXPECT_EQ(session.generation(), 3u);
    EXPECT_EQ(session.reconcile(4, 10).generation, 3u);

    // The constructor takes the starting generation. From the maximum value, prepare wraps the
    // generation to 0 and still succeeds.
    VisualPerformanceSession last(std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(last.phase(), Phase::idle);
    ASSERT_TRUE(last.prepare(1, 0));
    EXPECT_EQ(last.generation(), 0u);
}

// From idle, stop and cancel change nothing. From any other phase both clear the go epoch: cancel
// records its reason, and stop leaves none. reset from any phase equals a new session built with
// the same generation.
TEST(VisualPerformanceSession, StopCancelAndResetEndARun) {
    const auto sessions = sessionsInEveryPhase();
    for (const auto& [name, original] : sessions) {
        VisualPerformanceSession stopped = original;
        stopped.stop();
        VisualPerformanceSession cancelled = original;
        cancelled.cancel(Reason::userGrab);
        VisualPerformanceSession reset = original;
        reset.reset();
        if (original.phase() == Phase::idle) {
            EXPECT_EQ(stopped, original);
            EXPECT_EQ(cancelled, original);
        } else {
            EXPECT_EQ(stopped.phase(), Phase::stopped) << name;
            EXPECT_EQ(stopped.goEpoch(), std::nullopt) << name;
            EXPECT_EQ(stopped.lastInterruptionReason(), std::nullopt) << name;
            EXPECT_EQ(cancelled.phase(), Phase::cancelled) << name;
            EXPECT_EQ(cancelled.goEpoch(), std::nullopt) << name;
            EXPECT_EQ(cancelled.lastInterruptionReason(), Reason::userGrab) << name;
            // A cancelled session reports no position, even at a time that would fall inside the
            // run.
            EXPECT_EQ(cancelled.reconcile(12, 20), (Snapshot{Phase::cancelled, original.generation(), std::nullopt,
                                                             std::nullopt, original.visualOffset()}))
                << name;
        }
        EXPECT_EQ(reset, VisualPerformanceSession(original.generation())) << name;
    }

    // Prepare forgets the last interruption.
    VisualPerformanceSession session = sessions.back().second;
    ASSERT_EQ(session.lastInterruptionReason(), Reason::putAway);
    session.prepare(50, 0);
    EXPECT_EQ(session.lastInterruptionReason(), std::nullopt);
    EXPECT_EQ(session.phase(), Phase::preparing);
}

TEST(VisualPerformanceSession, NamesItsCases) {
    EXPECT_EQ(toString(Phase::cancelled), "cancelled");
    EXPECT_EQ(visualPerformanceCase<Phase>("preparing"), Phase::preparing);
    EXPECT_EQ(toString(Reason::displayTopologyChanged), "displayTopologyChanged");
    EXPECT_EQ(visualPerformanceCase<Reason>("higherPriorityInteraction"), Reason::higherPriorityInteraction);
    // A name that is not a case, such as "Teardown", gives nullopt. There are seven reason cases.
    EXPECT_EQ(visualPerformanceCase<Reason>("Teardown"), std::nullopt);
    EXPECT_EQ(visualPerformanceAllCases<Reason>().size(), 7u);
}

}  // namespace
