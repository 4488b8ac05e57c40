#include "GuitaristSongSync.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

double GuitaristAmbientChoreography::poseSlotDuration(bool headbangActive, double intensity) {
    if (!headbangActive) return ambientPoseSlotDuration;
    double shortening = 0.24;
    if (std::isfinite(intensity)) shortening = intensity < 0 ? 0 : std::min(intensity, 1.0) * 0.48;
    return std::max(0.58 - shortening, 0.09);
}

double GuitaristSongSyncCalibration::clamp(double offset) {
    if (!std::isfinite(offset)) return 0;
    return std::clamp(offset, minimumOffset, maximumOffset);
}

double GuitaristSongSyncCalibration::offset(double current, int deltaSteps) {
    return clamp(current + deltaSteps * step);
}

namespace {

using GuitaristSongSyncCountdown::Label;

// The count for `remaining` seconds before the go time; "GO" from the go time on.
Label labelBeforeGo(double remaining) {
    if (remaining > 2) return Label::three;
    if (remaining > 1) return Label::two;
    if (remaining > 0) return Label::one;
    return Label::go;
}

}  // namespace

std::string_view GuitaristSongSyncCountdown::displayText(Label label) {
    switch (label) {
    case Label::three: return "3";
    case Label::two: return "2";
    case Label::one: return "1";
    case Label::go: return "GO";
    }
    return "";
}

std::optional<Label> GuitaristSongSyncCountdown::label(VisualPerformanceSessionPhase phase,
                                                       std::optional<double> countdownRemaining,
                                                       std::optional<double> position, double goHold) {
    if (phase == VisualPerformanceSessionPhase::preparing) {
        if (!countdownRemaining || !std::isfinite(*countdownRemaining)) return std::nullopt;
        // Still counting down: a reading at or past the go time shows "GO" however late it is.
        return labelBeforeGo(*countdownRemaining);
    }
    if (phase == VisualPerformanceSessionPhase::active) {
        if (position && std::isfinite(*position) && *position < goHold) return Label::go;
    }
    return std::nullopt;
}

std::optional<Label> GuitaristSongSyncCountdown::label(double goEpoch, double now, double goHold) {
    if (!std::isfinite(goEpoch) || !std::isfinite(now)) return std::nullopt;
    // The hold is measured from the go time itself, so "GO" ends exactly at go + hold.
    if (now < goEpoch || now < goEpoch + goHold) return labelBeforeGo(goEpoch - now);
    return std::nullopt;
}

}  // namespace glimmets
