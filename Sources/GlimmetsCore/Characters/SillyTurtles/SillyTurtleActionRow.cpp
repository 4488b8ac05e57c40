/*
 * Implements the action-row helpers: pose visibility within a playback, lookup by raw value,
 * numbered frame stems and a held frame index.
 */
#include "Characters/SillyTurtles/SillyTurtleActionRow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace glimmets {

bool SillyTurtleActionRow::isPoseVisible(double timeSinceStart) const {
    // The end is excluded. With the default lead-in and recovery and a 1.35 performance, the pose
    // shows for 0.15 ≤ t < 1.8.
    return std::isfinite(timeSinceStart) && timeSinceStart >= leadInDuration && timeSinceStart < playbackDuration();
}

std::optional<int> SillyTurtleActionTable::indexOfRawValue(std::span<const SillyTurtleActionRow> rows,
                                                           std::string_view text) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // The comparison is exact and case-sensitive. With duplicate raw values, the first row
        // wins.
        if (rows[index].rawValue == text) return static_cast<int>(index);
    }
    return std::nullopt;
}

std::vector<std::string> SillyTurtleActionTable::numberedFrameStems(std::string_view stem, int count) {
    std::vector<std::string> stems;
    for (int frame = 0; frame < count; ++frame) {
        char suffix[8];
        // The frame number is padded to two digits, so frame 7 gives "-07".
        std::snprintf(suffix, sizeof suffix, "-%02d", frame);
        stems.push_back(std::string(stem) + suffix);
    }
    return stems;
}

int SillyTurtleActionTable::heldFrameIndex(double elapsed, double frameDuration, int count) {
    // A negative, NaN or infinite elapsed time holds the first frame.
    const double t = std::isfinite(elapsed) && elapsed > 0 ? elapsed : 0;
    // With elapsed 0.35, frameDuration 0.1 and count 3, floor(3.5) = 3 is capped to the last
    // frame, 2.
    return static_cast<int>(std::min(std::floor(t / frameDuration), double(count - 1)));
}

}  // namespace glimmets
