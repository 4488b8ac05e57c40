#pragma once

#include "GlimmetRuntimeSnapshot.h"

#include <optional>
#include <string_view>
#include <vector>

namespace glimmets {

// Local per-frame counters for developers, over a rolling window. Off by default; while off every
// recording call is one flag test. Nothing leaves the machine: the window is only logged.
// Main thread only; no lock. Times are seconds of system uptime, given by the caller.
namespace GlimmetRuntimeMetrics {

inline constexpr double publishInterval = 2.0;
// Duration samples kept per list (about 10 s of frames), so memory stays bounded without publishing.
inline constexpr std::size_t maxSamples = 600;

bool isEnabled();
void setEnabled(bool enabled);

// True when the environment value is exactly "1", else the preference.
bool shouldEnable(std::optional<std::string_view> environmentValue, bool userDefaultsEnabled);

void recordClockTick(double duration, std::int64_t clientCount, double now);
void recordInteractionPass(double duration);
void recordApplyBehavior();
void recordPanelFrameWrite();
void recordContentFrameWrite();
void recordContentBoundsWrite();
void recordParticipantSnapshot();
void recordPairAssignmentEvaluation();
void recordAnimationFrameAdvance();
void recordAnimationFallbackDraw();
void recordAnimationDecode();
void recordAnimationCacheHit();
void recordAnimationCacheMiss();
void recordAnimationCacheEviction();

// The first call after enabling only stamps the time; later calls say whether 2 s have passed.
bool shouldPublish(double now);
// The window so far; then the window restarts at now (the visible count is a level and stays).
GlimmetRuntimeSnapshot consumeSnapshot(double now);
// Disabled, with empty state.
void reset();
// Nearest-rank percentile; 0 for no samples.
double percentile(std::vector<double> samples, double percentage);

}  // namespace GlimmetRuntimeMetrics

}  // namespace glimmets
