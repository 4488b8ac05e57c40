/*
 * Holds the counters and timings of one rolling runtime-metrics window and turns each counter into
 * a per-second rate over that window. Every ...PerSecond accessor goes through perSecond, so all
 * of them share the same 1 ms floor on the window. logLine renders the whole window as one summary
 * line, which evidence records embed in their own line.
 */
#pragma once

#include <cstdint>
#include <string>

namespace glimmets {

// One rolling window of runtime metrics.
struct GlimmetRuntimeSnapshot {
    // The divisor for every rate below. The default 0 marks an unfilled snapshot, whose rates fall
    // back to the 1 ms floor.
    double windowSeconds = 0;
    std::int64_t clockTicks = 0;
    std::int64_t visibleGlimmetCount = 0;
    // Tick durations are stored in milliseconds, not seconds like windowSeconds, and no accessor
    // divides them by the window.
    double averageClockTickMilliseconds = 0;
    double p95ClockTickMilliseconds = 0;
    double maxClockTickMilliseconds = 0;
    std::int64_t interactionPasses = 0;
    double averageInteractionPassMilliseconds = 0;
    std::int64_t applyBehaviorCalls = 0;
    std::int64_t panelFrameWrites = 0;
    std::int64_t contentFrameWrites = 0;
    std::int64_t contentBoundsWrites = 0;
    std::int64_t participantSnapshots = 0;
    std::int64_t pairAssignmentEvaluations = 0;
    std::int64_t animationFrameAdvances = 0;
    std::int64_t animationCacheHits = 0;
    std::int64_t animationCacheMisses = 0;
    std::int64_t animationCacheEvictions = 0;
    std::int64_t animationDecodes = 0;
    std::int64_t animationFallbackDraws = 0;

    // A count per second of window; windows shorter than 1 ms count as 1 ms so rates stay finite.
    double perSecond(std::int64_t count) const;
    // Example: clockTicks 120 over windowSeconds 2 gives 60. The same 120 over a 0.0005 s window
    // is floored to 0.001 s and gives 120000.
    double clockTicksPerSecond() const { return perSecond(clockTicks); }
    double interactionPassesPerSecond() const { return perSecond(interactionPasses); }
    double participantSnapshotsPerSecond() const { return perSecond(participantSnapshots); }
    double pairAssignmentEvaluationsPerSecond() const { return perSecond(pairAssignmentEvaluations); }
    double applyBehaviorCallsPerSecond() const { return perSecond(applyBehaviorCalls); }
    double panelFrameWritesPerSecond() const { return perSecond(panelFrameWrites); }
    double contentFrameWritesPerSecond() const { return perSecond(contentFrameWrites); }
    double contentBoundsWritesPerSecond() const { return perSecond(contentBoundsWrites); }
    double animationFrameAdvancesPerSecond() const { return perSecond(animationFrameAdvances); }
    double animationCacheHitsPerSecond() const { return perSecond(animationCacheHits); }
    double animationCacheMissesPerSecond() const { return perSecond(animationCacheMisses); }
    double animationCacheEvictionsPerSecond() const { return perSecond(animationCacheEvictions); }
    double animationDecodesPerSecond() const { return perSecond(animationDecodes); }
    double animationFallbackDrawsPerSecond() const { return perSecond(animationFallbackDraws); }

    // The "GlimmetRuntime: …" summary line.
    std::string logLine() const;

    // Defaulted memberwise comparison covers every field, doubles included, so two snapshots are
    // equal only when each timing matches exactly. A NaN timing never compares equal.
    bool operator==(const GlimmetRuntimeSnapshot&) const = default;
};

// Divides by the window, floored at 1 ms; shared by the snapshot's rates and the budget checks.
double glimmetRuntimeRate(double count, double windowSeconds);

}  // namespace glimmets
