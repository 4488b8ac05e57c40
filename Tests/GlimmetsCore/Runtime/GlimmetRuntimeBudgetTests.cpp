/*
 * Checks the runtime budget rules: the per-tier limit table and tier name parsing, the
 * architectural checks on a metrics snapshot (clock rate band and per-frame ratios), tier timing
 * limits that apply only when idle, the visible-count check, and lifecycle baselines that cap live
 * resource counts per context. Violation lists are compared in full and in order, so the order in
 * which violations are reported is also under test.
 */
#include "Runtime/GlimmetRuntimeBudget.h"
#include "Runtime/GlimmetRuntimeLifecycleBaseline.h"

#include <gtest/gtest.h>

#include <limits>

using namespace glimmets;
using Kind = GlimmetRuntimeResourceKind;
using Tier = GlimmetRuntimeBudgetTier;
using V = GlimmetRuntimeBudgetViolation;

namespace {

// This baseline passes every architectural check: 1200 ticks over 20 seconds is 60 per second, and
// each counted pass is also 1200, exactly one per tick. Tests change single fields from here.
GlimmetRuntimeSnapshot steadySnapshot(std::int64_t visible = 5) {
    GlimmetRuntimeSnapshot s;
    s.windowSeconds = 20;
    s.clockTicks = 1200;
    s.participantSnapshots = 1200;
    s.interactionPasses = 1200;
    s.pairAssignmentEvaluations = 1200;
    s.visibleGlimmetCount = visible;
    return s;
}

// Per the tests below, this budget allows 55 to 65 ticks per second and 1.05 counted passes per
// tick, with both bounds inclusive.
const auto& postKWT = GlimmetRuntimeArchitecturalBudget::postKWT;

// Sets each listed kind's current and peak to the same value and leaves every other kind at zero.
GlimmetRuntimeResourceSnapshot snapshotWith(std::initializer_list<std::pair<Kind, std::int64_t>> live) {
    GlimmetRuntimeResourceSnapshot snapshot;
    for (const auto& [kind, current] : live) snapshot.counts[position(kind)] = {current, current};
    return snapshot;
}

}  // namespace

TEST(GlimmetRuntimeBudgetTier, TableAndRawValues) {
    // Each entry holds the visible count, then the p95 tick, max tick and average interaction
    // limits in milliseconds. The stress values 15, 60 and 6 reappear as the limits in the idle
    // timing test.
    EXPECT_EQ(tierBudget(Tier::one), (GlimmetRuntimeTierBudget{1, 1.5, 6.0, 0.5}));
    EXPECT_EQ(tierBudget(Tier::fullCatalog), (GlimmetRuntimeTierBudget{32, 10.0, 40.0, 4.0}));
    EXPECT_EQ(tierBudget(Tier::stress), (GlimmetRuntimeTierBudget{32, 15.0, 60.0, 6.0}));
    EXPECT_EQ(expectedVisibleGlimmetCount(Tier::heavy), 10);
    // "A1" and "stress" both parse, while "a" gives no tier.
    EXPECT_EQ(glimmetRuntimeBudgetTierFromString("A1"), Tier::one);
    EXPECT_EQ(glimmetRuntimeBudgetTierFromString("stress"), Tier::stress);
    EXPECT_EQ(glimmetRuntimeBudgetTierFromString("a"), std::nullopt);
    EXPECT_EQ(toString(Tier::fullCatalog), "C");
}

TEST(GlimmetRuntimeBudget, ArchitecturalRatiosAreStrict) {
    auto s = steadySnapshot();
    s.participantSnapshots = 1260;  // exactly 1.05 per frame
    EXPECT_TRUE(GlimmetRuntimeBudget::evaluateArchitecturalInvariants(s, postKWT).isFullyPassing());

    // One snapshot over the ratio: 1261 over 20 s is 63.05 per second, against 60 × 1.05 = 63.
    // Each violation carries the observed rate, the clock rate and the ratio. They are reported
    // for snapshots, then interaction passes, then assignments.
    s.participantSnapshots = 1261;
    s.interactionPasses = 1300;
    s.pairAssignmentEvaluations = 1400;
    const auto evaluation = GlimmetRuntimeBudget::evaluateArchitecturalInvariants(s, postKWT);
    ASSERT_EQ(evaluation.violations.size(), 3u);
    EXPECT_EQ(evaluation.violations[0], (V{V::SnapshotsExceedClock{63.05, 60.0, 1.05}}));
    EXPECT_EQ(evaluation.violations[1], (V{V::InteractionPassesExceedClock{65.0, 60.0, 1.05}}));
    EXPECT_EQ(evaluation.violations[2], (V{V::AssignmentsExceedClock{70.0, 60.0, 1.05}}));
    // Ratio violations count only against architectural soundness, so the idle timing group still
    // passes.
    EXPECT_FALSE(evaluation.isArchitecturallySound());
    EXPECT_TRUE(evaluation.passesTierIdleTiming());
}

TEST(GlimmetRuntimeBudget, ClockBand) {
    auto burst = steadySnapshot();
    // A zero window is floored to 0.001 s, so 60 ticks read as 60000 per second instead of
    // dividing by zero. With no passes counted, only the band fails.
    burst.windowSeconds = 0;
    burst.clockTicks = 60;
    burst.participantSnapshots = burst.interactionPasses = burst.pairAssignmentEvaluations = 0;
    auto evaluation = GlimmetRuntimeBudget::evaluateArchitecturalInvariants(burst, postKWT);
    ASSERT_EQ(evaluation.violations.size(), 1u);
    EXPECT_EQ(evaluation.violations[0], (V{V::ClockRateOutOfBounds{60000.0, 55.0, 65.0}}));

    auto stopped = steadySnapshot();
    stopped.clockTicks = 0;  // passes without frames: only the band is reported
    evaluation = GlimmetRuntimeBudget::evaluateArchitecturalInvariants(stopped, postKWT);
    ASSERT_EQ(evaluation.violations.size(), 1u);
    EXPECT_EQ(evaluation.violations[0], (V{V::ClockRateOutOfBounds{0.0, 55.0, 65.0}}));

    auto edge = steadySnapshot();
    edge.clockTicks = 1100;  // 55 per second, on the limit
    // Setting the passes equal to the ticks keeps every ratio at 1.0, so only the lower band bound
    // is under test.
    edge.participantSnapshots = edge.interactionPasses = edge.pairAssignmentEvaluations = 1100;
    EXPECT_TRUE(GlimmetRuntimeBudget::evaluateArchitecturalInvariants(edge, postKWT).isFullyPassing());
}

TEST(GlimmetRuntimeBudget, TierTimingAppliesOnlyWhenIdle) {
    auto s = steadySnapshot(32);
    // 16 ms p95, 100 ms max and a 6.5 ms average all exceed the stress limits. Even so, with idle
    // false the evaluation fully passes, so timing is skipped rather than reported.
    s.p95ClockTickMilliseconds = 16;
    s.maxClockTickMilliseconds = 100;
    s.averageInteractionPassMilliseconds = 6.5;
    EXPECT_TRUE(GlimmetRuntimeBudget::evaluate(s, Tier::stress, false, postKWT, true).isFullyPassing());

    const auto idle = GlimmetRuntimeBudget::evaluate(s, Tier::stress, true, postKWT, true);
    ASSERT_EQ(idle.violations.size(), 3u);
    // Each timing violation carries the observed value, the limit and the tier. They come in the
    // order p95, max, interaction average.
    EXPECT_EQ(idle.violations[0], (V{V::TickP95ExceedsLimit{16, 15, Tier::stress}}));
    EXPECT_EQ(idle.violations[1], (V{V::TickMaxExceedsLimit{100, 60, Tier::stress}}));
    EXPECT_EQ(idle.violations[2], (V{V::InteractionAverageExceedsLimit{6.5, 6, Tier::stress}}));
    EXPECT_TRUE(idle.isArchitecturallySound());
    EXPECT_FALSE(idle.passesTierIdleTiming());

    s.p95ClockTickMilliseconds = 15;  // equal to the limit passes
    s.maxClockTickMilliseconds = 60;
    s.averageInteractionPassMilliseconds = 6;
    EXPECT_TRUE(GlimmetRuntimeBudget::evaluate(s, Tier::stress, true, postKWT, true).isFullyPassing());
}

TEST(GlimmetRuntimeBudget, VisibleCountMismatchBelongsToNeitherGroup) {
    const auto ok = GlimmetRuntimeBudget::evaluate(steadySnapshot(32), Tier::stress, true, postKWT, true);
    EXPECT_TRUE(ok.isFullyPassing());
    const auto mismatch = GlimmetRuntimeBudget::evaluate(steadySnapshot(33), Tier::stress, true, postKWT, true);
    ASSERT_EQ(mismatch.violations.size(), 1u);
    // The payload is expected, then observed: 33 visible against the stress tier's 32.
    EXPECT_EQ(mismatch.violations[0], (V{V::VisibleCountMismatch{32, 33}}));
    EXPECT_TRUE(mismatch.isArchitecturallySound());
    EXPECT_TRUE(mismatch.passesTierIdleTiming());
    EXPECT_FALSE(mismatch.isFullyPassing());
    // When the last argument is false, the visible-count check is off and the same snapshot
    // passes.
    EXPECT_TRUE(GlimmetRuntimeBudget::evaluate(steadySnapshot(33), Tier::stress, true, postKWT, false).isFullyPassing());
}

TEST(GlimmetRuntimeLifecycleAssertion, BaselinesAndLogLine) {
    using Context = GlimmetRuntimeLifecycleBaseline::Context;
    namespace Assertion = GlimmetRuntimeLifecycleAssertion;

    // After global teardown, the animation cache cap is the largest int64, so 500 passes and the
    // log line is empty.
    EXPECT_EQ(Assertion::logLine(snapshotWith({{Kind::animationCache, 500}}), Context::afterGlobalTeardown), "");
    EXPECT_EQ(GlimmetRuntimeLifecycleBaseline::expected(Context::afterGlobalTeardown).maxCurrent(Kind::animationCache),
              std::numeric_limits<std::int64_t>::max());
    const auto cold = Assertion::violations(snapshotWith({{Kind::animationCache, 1}}), Context::coldIdle);
    // A baseline violation is the kind, the current count and the allowed maximum. Cold idle
    // allows no animation cache entries.
    EXPECT_EQ(cold, (std::vector<GlimmetRuntimeLifecycleBaselineViolation>{{Kind::animationCache, 1, 0}}));

    const auto leftovers = snapshotWith({{Kind::displayClock, 1}, {Kind::vfxOverlayPanel, 1}});
    // Offenders are listed in an order set by the assertion, not by the input: the overlay panel
    // comes first although the clock was given first.
    EXPECT_EQ(Assertion::logLine(leftovers, Context::afterGlobalTeardown),
              "GlimmetRuntimeLifecycle: context=afterGlobalTeardown vfxOverlayPanel current=1 maxAllowed=0 "
              "displayClock current=1 maxAllowed=0");

    // A count equal to this custom baseline's limit is not a violation.
    GlimmetRuntimeLifecycleBaseline allowance{{{Kind::oneShotAudio, 2}}};
    EXPECT_TRUE(Assertion::violations(snapshotWith({{Kind::oneShotAudio, 2}}), allowance).empty());
    EXPECT_EQ(toString(Context::coldIdle), "coldIdle");
    EXPECT_EQ(glimmetRuntimeLifecycleContextFromString("afterGlobalTeardown"), Context::afterGlobalTeardown);
}

TEST(GlimmetRuntimeLifecycleAssertion, TransientLeakSuspects) {
    namespace Assertion = GlimmetRuntimeLifecycleAssertion;
    const auto found = Assertion::violations(
        snapshotWith({{Kind::ordinaryPanel, 2}, {Kind::animationPlayer, 1}, {Kind::displayClock, 1}, {Kind::contactFX, 3}}),
        GlimmetRuntimeLifecycleBaseline::Context::coldIdle);
    // All four kinds exceed the cold idle baseline. Only the animation player and contact FX
    // entries are suspects, and they are kept in that order.
    ASSERT_EQ(found.size(), 4u);
    const auto suspects = Assertion::transientLeakSuspects(found);
    ASSERT_EQ(suspects.size(), 2u);
    EXPECT_EQ(suspects[0].kind, Kind::animationPlayer);
    EXPECT_EQ(suspects[1].kind, Kind::contactFX);
    // Every kind on the transient list counts as a suspect for a violation of 1 against 0.
    for (auto kind : Assertion::transientKindsAfterGlobalTeardown) {
        EXPECT_TRUE((GlimmetRuntimeLifecycleBaselineViolation{kind, 1, 0}).isTransientLeakSuspect()) << toString(kind);
    }
}
