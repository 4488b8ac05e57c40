/*
 * Declares the budget tiers, their idle limits and the architectural invariants, plus the
 * violation and evaluation types that the evaluate functions fill from a GlimmetRuntimeSnapshot. A
 * violation is a variant over eight cases, and its grouping helpers rely on the alternatives'
 * positions, so cases cannot be reordered or inserted without updating isArchitectural and
 * isTierTiming. A caller picks a tier, often from its text form, evaluates a snapshot, and then
 * asks the evaluation which group of checks passed.
 */
#pragma once

#include "GlimmetRuntimeSnapshot.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace glimmets {

// Budget tiers, named by roster size.
enum class GlimmetRuntimeBudgetTier {
    one,          // "A1"
    normal,       // "A"
    heavy,        // "B"
    fullCatalog,  // "C"
    stress,       // "stress": the same 32 creatures as fullCatalog, looser limits
};

// Same order as the enum; glimmetRuntimeBudgetTierFromString searches this array, so a tier left
// out here could not be parsed.
inline constexpr std::array<GlimmetRuntimeBudgetTier, 5> allGlimmetRuntimeBudgetTiers = {
    GlimmetRuntimeBudgetTier::one, GlimmetRuntimeBudgetTier::normal, GlimmetRuntimeBudgetTier::heavy,
    GlimmetRuntimeBudgetTier::fullCatalog, GlimmetRuntimeBudgetTier::stress};

// Gives "A1", "A", "B", "C" or "stress", the same strings the parser accepts.
std::string_view toString(GlimmetRuntimeBudgetTier tier);
// Case-sensitive; anything else gives no tier.
std::optional<GlimmetRuntimeBudgetTier> glimmetRuntimeBudgetTierFromString(std::string_view raw);

// A tier's idle limits.
struct GlimmetRuntimeTierBudget {
    // Expected roster size; compared only when evaluate is asked to require a match.
    std::int64_t visibleGlimmetCount = 0;
    // Each millisecond limit is an upper bound, compared with > against the snapshot's measured
    // value.
    double maxTickP95Milliseconds = 0;
    double maxTickMaxMilliseconds = 0;
    double maxInteractionPassAverageMilliseconds = 0;

    bool operator==(const GlimmetRuntimeTierBudget&) const = default;
};

GlimmetRuntimeTierBudget tierBudget(GlimmetRuntimeBudgetTier tier);
// Shorthand for tierBudget(tier).visibleGlimmetCount.
std::int64_t expectedVisibleGlimmetCount(GlimmetRuntimeBudgetTier tier);

// Invariants that hold whatever the roster: the clock's rate band and how often counted world
// operations may run per clock frame.
struct GlimmetRuntimeArchitecturalBudget {
    // Inclusive bounds on measured clock ticks per second.
    double minClockTicksPerSecond = 0;
    double maxClockTicksPerSecond = 0;
    // Ceilings on the per-second rates of participant snapshots, interaction passes and pair
    // assignment evaluations, each divided by the clock rate.
    double maxSnapshotToClockRatio = 0;
    double maxInteractionPassToClockRatio = 0;
    double maxAssignmentToClockRatio = 0;

    // The architectural limits that evaluate is given.
    static const GlimmetRuntimeArchitecturalBudget postKWT;

    bool operator==(const GlimmetRuntimeArchitecturalBudget&) const = default;
};

// One failed check, holding the measured value and the limit it was compared with; the ratio cases
// also carry the clock rate used as divisor.
struct GlimmetRuntimeBudgetViolation {
    struct ClockRateOutOfBounds {
        double rate, min, max;
        bool operator==(const ClockRateOutOfBounds&) const = default;
    };
    struct SnapshotsExceedClock {
        double snapshotRate, clock, ratioLimit;
        bool operator==(const SnapshotsExceedClock&) const = default;
    };
    struct InteractionPassesExceedClock {
        double passRate, clock, ratioLimit;
        bool operator==(const InteractionPassesExceedClock&) const = default;
    };
    struct AssignmentsExceedClock {
        double assignmentRate, clock, ratioLimit;
        bool operator==(const AssignmentsExceedClock&) const = default;
    };
    struct VisibleCountMismatch {
        std::int64_t expected, actual;
        bool operator==(const VisibleCountMismatch&) const = default;
    };
    struct TickP95ExceedsLimit {
        double milliseconds, limit;
        GlimmetRuntimeBudgetTier tier;
        bool operator==(const TickP95ExceedsLimit&) const = default;
    };
    struct TickMaxExceedsLimit {
        double milliseconds, limit;
        GlimmetRuntimeBudgetTier tier;
        bool operator==(const TickMaxExceedsLimit&) const = default;
    };
    struct InteractionAverageExceedsLimit {
        double milliseconds, limit;
        GlimmetRuntimeBudgetTier tier;
        bool operator==(const InteractionAverageExceedsLimit&) const = default;
    };

    using Value = std::variant<ClockRateOutOfBounds, SnapshotsExceedClock, InteractionPassesExceedClock,
                               AssignmentsExceedClock, VisibleCountMismatch, TickP95ExceedsLimit,
                               TickMaxExceedsLimit, InteractionAverageExceedsLimit>;
    // Alternative indices 0–3 are the architectural cases, 4 is the visible count, 5–7 are the
    // tier timing cases.
    Value value;

    // The first four cases.
    bool isArchitectural() const { return value.index() <= 3; }
    // The last three cases; a visible-count mismatch belongs to neither group.
    bool isTierTiming() const { return value.index() >= 5; }

    bool operator==(const GlimmetRuntimeBudgetViolation&) const = default;
};

struct GlimmetRuntimeBudgetEvaluation {
    std::vector<GlimmetRuntimeBudgetViolation> violations;  // in the order found

    bool isArchitecturallySound() const;
    bool passesTierIdleTiming() const;
    // Also false on a visible-count mismatch, which neither group helper covers.
    bool isFullyPassing() const { return violations.empty(); }

    bool operator==(const GlimmetRuntimeBudgetEvaluation&) const = default;
};

namespace GlimmetRuntimeBudget {

// Applies only the clock band and the ratios; tier, idle state and visible count play no part.
GlimmetRuntimeBudgetEvaluation evaluateArchitecturalInvariants(const GlimmetRuntimeSnapshot& snapshot,
                                                               const GlimmetRuntimeArchitecturalBudget& architectural);

// Tier limits are idle limits: with idle false no timing limit is applied.
GlimmetRuntimeBudgetEvaluation evaluate(const GlimmetRuntimeSnapshot& snapshot, GlimmetRuntimeBudgetTier tier,
                                        bool idle, const GlimmetRuntimeArchitecturalBudget& architectural,
                                        bool requireVisibleCountMatch);

}  // namespace GlimmetRuntimeBudget

}  // namespace glimmets
