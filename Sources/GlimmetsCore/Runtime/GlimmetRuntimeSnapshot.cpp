/*
 * Turns the window's raw counts into per-second rates and formats them, together with the tick
 * timings, into one log line.
 */
#include "GlimmetRuntimeSnapshot.h"

#include <algorithm>
#include <cstdio>

namespace glimmets {

// The window is floored at 1 ms, so 5 events over a zero-length window give 5000/s instead of a
// division by zero.
double glimmetRuntimeRate(double count, double windowSeconds) { return count / std::max(windowSeconds, 0.001); }

double GlimmetRuntimeSnapshot::perSecond(std::int64_t count) const {
    return glimmetRuntimeRate(static_cast<double>(count), windowSeconds);
}

std::string GlimmetRuntimeSnapshot::logLine() const {
    // A fixed-size buffer; snprintf cuts off anything beyond 767 characters plus the terminator.
    char buffer[768];
    const int length = std::snprintf(
        buffer, sizeof buffer,
        "GlimmetRuntime: %.2fs clock=%.1f/s visible=%lld applyBehavior=%.1f/s snapshots=%.1f/s "
        "assignments=%.1f/s panelWrites=%.1f/s contentWrites=%.1f/s boundsWrites=%.1f/s animAdv=%.1f/s "
        "animHit=%.1f/s animMiss=%.1f/s animEvict=%.1f/s animDecode=%.1f/s animFallback=%.1f/s "
        "tickAvg=%.2fms tickP95=%.2fms tickMax=%.2fms interactionAvg=%.2fms interaction=%.1f/s",
        windowSeconds, clockTicksPerSecond(), static_cast<long long>(visibleGlimmetCount),
        applyBehaviorCallsPerSecond(), participantSnapshotsPerSecond(), pairAssignmentEvaluationsPerSecond(),
        panelFrameWritesPerSecond(), contentFrameWritesPerSecond(), contentBoundsWritesPerSecond(),
        animationFrameAdvancesPerSecond(), animationCacheHitsPerSecond(), animationCacheMissesPerSecond(),
        animationCacheEvictionsPerSecond(), animationDecodesPerSecond(), animationFallbackDrawsPerSecond(),
        averageClockTickMilliseconds, p95ClockTickMilliseconds, maxClockTickMilliseconds,
        averageInteractionPassMilliseconds, interactionPassesPerSecond());
    // A negative result signals a formatting error and yields an empty line.
    if (length < 0) return {};
    // snprintf returns the untruncated length, so it is clamped to the characters actually
    // written.
    return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
}

}  // namespace glimmets
