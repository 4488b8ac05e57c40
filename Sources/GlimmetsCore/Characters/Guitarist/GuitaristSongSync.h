#pragma once

#include "VisualPerformance/VisualPerformanceSession.h"

#include <optional>
#include <string_view>

namespace glimmets {

// How long each ambient pose holds before the next one shows.
namespace GuitaristAmbientChoreography {
inline constexpr double ambientPoseSlotDuration = 2.4;
// 2.4 s without headbang; with it from 0.58 s at intensity 0 down to 0.1 s at 1 (0.34 s when the
// intensity is not a number), never below 0.09 s.
double poseSlotDuration(bool headbangActive, double intensity);
}  // namespace GuitaristAmbientChoreography

// The visual offset the user nudges in quarter seconds, within two seconds either way.
namespace GuitaristSongSyncCalibration {
inline constexpr double step = 0.25;
inline constexpr double minimumOffset = -2;
inline constexpr double maximumOffset = 2;
// 0 for a value that is not finite, else limited to [-2, 2].
double clamp(double offset);
double offset(double current, int deltaSteps);
}  // namespace GuitaristSongSyncCalibration

// The "3", "2", "1", "GO" lead-in of a performance. Each boundary belongs to the later label.
namespace GuitaristSongSyncCountdown {
inline constexpr double defaultLeadIn = 3;
inline constexpr double goHoldDuration = 0.45;

enum class Label { three, two, one, go };
std::string_view displayText(Label label);
inline std::string_view accessibilityText(Label label) { return displayText(label); }

// From a session's state: while preparing by the remaining countdown; while active "GO" for the
// first `goHold` seconds of the timeline; otherwise none.
std::optional<Label> label(VisualPerformanceSessionPhase phase, std::optional<double> countdownRemaining,
                           std::optional<double> position, double goHold);
// From a go time and the current time; none when either is not finite.
std::optional<Label> label(double goEpoch, double now, double goHold);
}  // namespace GuitaristSongSyncCountdown

}  // namespace glimmets
