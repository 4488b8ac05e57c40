/*
 * Collects per-window event counts and tick and pass durations in one process-wide State while
 * enabled, and hands them out as a GlimmetRuntimeSnapshot. recordClockTick starts the window and
 * sets the visible count; the other record calls only count. shouldPublish arms on its first call
 * and afterwards reports when publishInterval has passed; consumeSnapshot then computes the window
 * length, mean, 95th percentile and maximum, and restarts the window. consumeSnapshot, percentile
 * and reset do not check the enabled flag.
 */
#include "GlimmetRuntimeMetrics.h"

#include "GlimmetRuntimeResourceLedger.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>

namespace glimmets::GlimmetRuntimeMetrics {

namespace {

struct State {
    bool isEnabled = false;
    // 0 means no window yet; the first clock tick or shouldPublish call sets it.
    double windowStartUptime = 0;
    // 0 means shouldPublish has not been called since the last reset.
    double lastPublishUptime = 0;
    // The window's counts and the visible level; the timing fields are filled in when consumed.
    GlimmetRuntimeSnapshot window;
    // Millisecond samples, oldest first, trimmed to the most recent maxSamples by appendSample.
    std::deque<double> clockDurationsMs;
    std::deque<double> interactionDurationsMs;
};

State& state() {
    static State s;
    return s;
}

void appendSample(std::deque<double>& samples, double value) {
    while (samples.size() >= maxSamples) samples.pop_front();
    samples.push_back(value);
}

double mean(const std::deque<double>& samples) {
    // Empty gives 0 instead of dividing by zero.
    if (samples.empty()) return 0;
    return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

void startWindowIfNeeded(State& s, double now) {
    // Keeps the earliest start; later calls in the same window change nothing.
    if (s.windowStartUptime == 0) s.windowStartUptime = now;
}

// One event counter: a flag test when off, an increment when on.
void bump(std::int64_t GlimmetRuntimeSnapshot::*counter) {
    auto& s = state();
    if (s.isEnabled) ++(s.window.*counter);
}

}  // namespace

bool isEnabled() { return state().isEnabled; }
void setEnabled(bool enabled) { state().isEnabled = enabled; }

// Delegates to the ledger's rule so both collectors decide alike.
bool shouldEnable(std::optional<std::string_view> environmentValue, bool userDefaultsEnabled) {
    return GlimmetRuntimeResourceLedger::shouldEnable(environmentValue, userDefaultsEnabled);
}

void recordClockTick(double duration, std::int64_t clientCount, double now) {
    auto& s = state();
    if (!s.isEnabled) return;
    startWindowIfNeeded(s, now);
    // The latest client count replaces the old one; it is a level, not summed.
    s.window.visibleGlimmetCount = clientCount;
    ++s.window.clockTicks;
    // Durations arrive in seconds and are stored in milliseconds, e.g. 0.004 s becomes 4.0 ms.
    appendSample(s.clockDurationsMs, duration * 1000.0);
}

void recordInteractionPass(double duration) {
    auto& s = state();
    if (!s.isEnabled) return;
    // Does not start the window; only clock ticks and shouldPublish do.
    ++s.window.interactionPasses;
    appendSample(s.interactionDurationsMs, duration * 1000.0);
}

void recordApplyBehavior() { bump(&GlimmetRuntimeSnapshot::applyBehaviorCalls); }
void recordPanelFrameWrite() { bump(&GlimmetRuntimeSnapshot::panelFrameWrites); }
void recordContentFrameWrite() { bump(&GlimmetRuntimeSnapshot::contentFrameWrites); }
void recordContentBoundsWrite() { bump(&GlimmetRuntimeSnapshot::contentBoundsWrites); }
void recordParticipantSnapshot() { bump(&GlimmetRuntimeSnapshot::participantSnapshots); }
void recordPairAssignmentEvaluation() { bump(&GlimmetRuntimeSnapshot::pairAssignmentEvaluations); }
void recordAnimationFrameAdvance() { bump(&GlimmetRuntimeSnapshot::animationFrameAdvances); }
void recordAnimationFallbackDraw() { bump(&GlimmetRuntimeSnapshot::animationFallbackDraws); }
void recordAnimationDecode() { bump(&GlimmetRuntimeSnapshot::animationDecodes); }
void recordAnimationCacheHit() { bump(&GlimmetRuntimeSnapshot::animationCacheHits); }
void recordAnimationCacheMiss() { bump(&GlimmetRuntimeSnapshot::animationCacheMisses); }
void recordAnimationCacheEviction() { bump(&GlimmetRuntimeSnapshot::animationCacheEvictions); }

bool shouldPublish(double now) {
    auto& s = state();
    if (!s.isEnabled) return false;
    // The first call only records the time and returns false, so the first publish comes a full
    // interval later.
    if (s.lastPublishUptime == 0) {
        s.lastPublishUptime = now;
        startWindowIfNeeded(s, now);
        return false;
    }
    return now - s.lastPublishUptime >= publishInterval;
}

GlimmetRuntimeSnapshot consumeSnapshot(double now) {
    auto& s = state();
    GlimmetRuntimeSnapshot snapshot = s.window;
    // Floored at 1 ms so per-second rates computed from the snapshot never divide by zero.
    snapshot.windowSeconds = std::max(now - s.windowStartUptime, 0.001);
    snapshot.averageClockTickMilliseconds = mean(s.clockDurationsMs);
    snapshot.p95ClockTickMilliseconds =
        percentile(std::vector<double>(s.clockDurationsMs.begin(), s.clockDurationsMs.end()), 95);
    snapshot.maxClockTickMilliseconds =
        s.clockDurationsMs.empty() ? 0 : *std::max_element(s.clockDurationsMs.begin(), s.clockDurationsMs.end());
    snapshot.averageInteractionPassMilliseconds = mean(s.interactionDurationsMs);

    // Restart the window; the visible count is a level, not a count, and stays.
    s.window = GlimmetRuntimeSnapshot{};
    s.window.visibleGlimmetCount = snapshot.visibleGlimmetCount;
    // Samples are cleared too, so each window's timings cover only that window.
    s.clockDurationsMs.clear();
    s.interactionDurationsMs.clear();
    s.windowStartUptime = now;
    s.lastPublishUptime = now;
    return snapshot;
}

// Restores every field, which also switches collection off.
void reset() { state() = State{}; }

// Nearest-rank on a sorted copy: with 10 samples and 95, the rank is ceil(9.5) = 10, index 9, the
// largest; a percentage of 0 is clamped to index 0 and one above 100 to the last index.
double percentile(std::vector<double> samples, double percentage) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto count = static_cast<double>(samples.size());
    const double rank = std::ceil(percentage / 100.0 * count);
    const auto index = static_cast<std::size_t>(std::clamp(rank - 1.0, 0.0, count - 1.0));
    return samples[index];
}

}  // namespace glimmets::GlimmetRuntimeMetrics
