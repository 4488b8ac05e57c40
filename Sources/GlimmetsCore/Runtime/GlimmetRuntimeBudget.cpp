/*
 * Holds the five tiers' text names and idle limits in one table indexed by the tier enum, and
 * checks a metrics snapshot against them. evaluateArchitecturalInvariants tests the clock rate
 * band and three per-tick ratios that hold for every tier. evaluate runs those checks first and
 * then appends the tier's visible-count check and idle timing checks, so in its result
 * architectural violations always come before tier ones. Each failed check adds one violation
 * carrying the measured value and the limit it broke.
 */
#include "GlimmetRuntimeBudget.h"

#include <algorithm>

namespace glimmets {

namespace {

// One table row: the tier's text form and its limits.
struct TierRow {
    std::string_view raw;
    GlimmetRuntimeTierBudget budget;
};

// Rows must stay in the order of GlimmetRuntimeBudgetTier, because row() indexes by the enum's
// value; each budget reads {visibleGlimmetCount, maxTickP95Milliseconds, maxTickMaxMilliseconds,
// maxInteractionPassAverageMilliseconds}.
constexpr std::array<TierRow, 5> tierRows = {{
    {"A1", {1, 1.5, 6.0, 0.5}},
    {"A", {5, 2.5, 10.0, 1.0}},
    {"B", {10, 5.0, 20.0, 2.0}},
    {"C", {32, 10.0, 40.0, 4.0}},
    {"stress", {32, 15.0, 60.0, 6.0}},
}};

// Casts the tier straight to an index, with no bounds check.
const TierRow& row(GlimmetRuntimeBudgetTier tier) { return tierRows[static_cast<std::size_t>(tier)]; }

}  // namespace

std::string_view toString(GlimmetRuntimeBudgetTier tier) { return row(tier).raw; }

// Linear search comparing exact text, so "a" or " A" give nullopt.
std::optional<GlimmetRuntimeBudgetTier> glimmetRuntimeBudgetTierFromString(std::string_view raw) {
    for (auto tier : allGlimmetRuntimeBudgetTiers) {
        if (row(tier).raw == raw) return tier;
    }
    return std::nullopt;
}

GlimmetRuntimeTierBudget tierBudget(GlimmetRuntimeBudgetTier tier) { return row(tier).budget; }

std::int64_t expectedVisibleGlimmetCount(GlimmetRuntimeBudgetTier tier) { return row(tier).budget.visibleGlimmetCount; }

// By aggregate order this is a 55–65 ticks/s band and a 1.05 ceiling on each of the three per-tick
// ratios.
const GlimmetRuntimeArchitecturalBudget GlimmetRuntimeArchitecturalBudget::postKWT{55.0, 65.0, 1.05, 1.05, 1.05};

bool GlimmetRuntimeBudgetEvaluation::isArchitecturallySound() const {
    // True when no violation is one of the four architectural cases.
    return std::none_of(violations.begin(), violations.end(), [](const auto& v) { return v.isArchitectural(); });
}

bool GlimmetRuntimeBudgetEvaluation::passesTierIdleTiming() const {
    // True when no violation is one of the three idle timing cases; a visible-count mismatch does
    // not affect it.
    return std::none_of(violations.begin(), violations.end(), [](const auto& v) { return v.isTierTiming(); });
}

namespace GlimmetRuntimeBudget {

GlimmetRuntimeBudgetEvaluation evaluateArchitecturalInvariants(const GlimmetRuntimeSnapshot& snapshot,
                                                               const GlimmetRuntimeArchitecturalBudget& architectural) {
    using V = GlimmetRuntimeBudgetViolation;
    GlimmetRuntimeBudgetEvaluation evaluation;
    auto perSecond = [&](std::int64_t count) {
        return glimmetRuntimeRate(static_cast<double>(count), snapshot.windowSeconds);
    };
    // Computed once, then used both for the band check and as the divisor of every ratio below.
    const double rate = perSecond(snapshot.clockTicks);
    // Both bounds are inclusive: with the postKWT band, 55 or 65 ticks/s pass and 54.9 fails.
    if (rate < architectural.minClockTicksPerSecond || rate > architectural.maxClockTicksPerSecond) {
        evaluation.violations.push_back(
            {V::ClockRateOutOfBounds{rate, architectural.minClockTicksPerSecond, architectural.maxClockTicksPerSecond}});
    }
    // Skips the ratio checks when no clock rate was measured, so nothing is divided by zero; a
    // zero rate is still reported out of bounds whenever the band's minimum is above zero.
    if (rate > 0) {
        const double snapshotRate = perSecond(snapshot.participantSnapshots);
        // Example: 66 snapshots/s at 60 ticks/s gives 1.1, over a 1.05 limit, so a violation is
        // added; a ratio equal to the limit passes.
        if (snapshotRate / rate > architectural.maxSnapshotToClockRatio) {
            evaluation.violations.push_back(
                {V::SnapshotsExceedClock{snapshotRate, rate, architectural.maxSnapshotToClockRatio}});
        }
        const double passRate = perSecond(snapshot.interactionPasses);
        if (passRate / rate > architectural.maxInteractionPassToClockRatio) {
            evaluation.violations.push_back(
                {V::InteractionPassesExceedClock{passRate, rate, architectural.maxInteractionPassToClockRatio}});
        }
        const double assignmentRate = perSecond(snapshot.pairAssignmentEvaluations);
        if (assignmentRate / rate > architectural.maxAssignmentToClockRatio) {
            evaluation.violations.push_back(
                {V::AssignmentsExceedClock{assignmentRate, rate, architectural.maxAssignmentToClockRatio}});
        }
    }
    return evaluation;
}

GlimmetRuntimeBudgetEvaluation evaluate(const GlimmetRuntimeSnapshot& snapshot, GlimmetRuntimeBudgetTier tier,
                                        bool idle, const GlimmetRuntimeArchitecturalBudget& architectural,
                                        bool requireVisibleCountMatch) {
    using V = GlimmetRuntimeBudgetViolation;
    auto evaluation = evaluateArchitecturalInvariants(snapshot, architectural);
    const auto limits = tierBudget(tier);
    // Skipped unless requested, so a snapshot whose visible count differs from the tier's can
    // still fully pass.
    if (requireVisibleCountMatch && snapshot.visibleGlimmetCount != limits.visibleGlimmetCount) {
        evaluation.violations.push_back({V::VisibleCountMismatch{limits.visibleGlimmetCount, snapshot.visibleGlimmetCount}});
    }
    // Each timing limit is strict: a value equal to the limit passes.
    if (idle) {
        if (snapshot.p95ClockTickMilliseconds > limits.maxTickP95Milliseconds) {
            evaluation.violations.push_back(
                {V::TickP95ExceedsLimit{snapshot.p95ClockTickMilliseconds, limits.maxTickP95Milliseconds, tier}});
        }
        if (snapshot.maxClockTickMilliseconds > limits.maxTickMaxMilliseconds) {
            evaluation.violations.push_back(
                {V::TickMaxExceedsLimit{snapshot.maxClockTickMilliseconds, limits.maxTickMaxMilliseconds, tier}});
        }
        if (snapshot.averageInteractionPassMilliseconds > limits.maxInteractionPassAverageMilliseconds) {
            evaluation.violations.push_back({V::InteractionAverageExceedsLimit{
                snapshot.averageInteractionPassMilliseconds, limits.maxInteractionPassAverageMilliseconds, tier}});
        }
    }
    return evaluation;
}

}  // namespace GlimmetRuntimeBudget

}  // namespace glimmets
