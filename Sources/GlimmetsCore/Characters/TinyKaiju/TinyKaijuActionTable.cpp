/*
 * Answers the per-action lookups: total playback time, which frame a time falls in, a frame's
 * stem, and a row or index by raw value. Out-of-range indices and invalid times are clamped rather
 * than rejected.
 */
#include "TinyKaijuActionTable.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// A frame shorter than this still shows for this long, so no frame is skipped outright.
constexpr double shortestFrameDuration = 0.01;

}  // namespace

// Sums the raw durations, without the 0.01 s floor that frame applies.
double TinyKaijuActionRow::playbackDuration() const {
    double sum = recoveryDuration;
    for (double duration : frameDurations) sum += duration;
    return sum;
}

// Walks the durations, subtracting each one (raised to 0.01 s) until the time falls inside one.
// Example: durations {1.0, 0.5} and time 1.2 give 1.2 ≥ 1.0, then 0.2 < 0.5, so frame 1. With more
// durations than stems, the index is capped at the last stem.
int TinyKaijuActionRow::frame(double time) const {
    if (frameStems.empty() || frameDurations.empty()) return 0;
    const int lastStem = static_cast<int>(frameStems.size()) - 1;
    double remaining = std::isfinite(time) && time >= 0 ? time : 0;
    for (std::size_t i = 0; i < frameDurations.size(); ++i) {
        const double duration = frameDurations[i] < shortestFrameDuration ? shortestFrameDuration : frameDurations[i];
        if (remaining < duration) return std::min(static_cast<int>(i), lastStem);
        remaining -= duration;
    }
    return lastStem;
}

const std::string* TinyKaijuActionRow::stem(int frame) const {
    if (frameStems.empty()) return nullptr;
    return &frameStems[static_cast<std::size_t>(std::clamp(frame, 0, static_cast<int>(frameStems.size()) - 1))];
}

const TinyKaijuActionRow& TinyKaijuActionTable::row(int action) const {
    return rows[static_cast<std::size_t>(std::clamp(action, 0, static_cast<int>(rows.size()) - 1))];
}

// A linear scan; the first row with a matching raw value wins.
std::optional<int> TinyKaijuActionTable::indexOfRawValue(std::string_view rawValue) const {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].rawValue == rawValue) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace glimmets
