/*
 * Implements the beat table's lookups and the helpers that turn a clock into a frame index;
 * weighted choice and unit cleaning go to the shared local-life helpers.
 */
#include "ZuzoroRozavBeats.h"

#include "World/GlimmetLocalLife.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

bool ZuzoroRozavBeatTable::isManual(int beat) const {
    return std::find(manualRoster.begin(), manualRoster.end(), beat) != manualRoster.end();
}

double ZuzoroRozavBeatTable::playbackDuration(int beat) const {
    // An index outside the table, such as the -1 of an unset long-pose beat, reads as 0 s instead
    // of indexing out of range.
    if (beat < 0 || beat >= static_cast<int>(playbackDurations.size())) return 0;
    return playbackDurations[static_cast<std::size_t>(beat)];
}

double ZuzoroRozavLongPose::enterDuration() const { return ZuzoroRozavBeats::summed(enterFrameDurations); }

namespace ZuzoroRozavBeats {

double cleanedUnit(double unit) { return GlimmetLocalLife::choiceUnit(unit); }

int selectAmbient(std::span<const ZuzoroRozavAmbientEntry> roster, std::optional<int> excluding, double unit,
                  int fallback) {
    return GlimmetLocalLife::selectWeighted(roster, excluding, unit, fallback, &ZuzoroRozavAmbientEntry::beat,
                                            &ZuzoroRozavAmbientEntry::weight);
}

int sequenceFrame(std::span<const double> frameDurations, double time) {
    if (frameDurations.empty()) return 0;
    const double t = std::max(time, 0.0);
    double bound = 0;
    for (std::size_t index = 0; index + 1 < frameDurations.size(); ++index) {
        bound += frameDurations[index];
        if (bound > t) return static_cast<int>(index);
    }
    return static_cast<int>(frameDurations.size()) - 1;
}

int timedFrame(std::span<const double> frameDurations, double time) {
    if (frameDurations.empty()) return 0;
    // A zero-length frame never exceeds what is left, so it is skipped.
    double left = time >= 0 ? time : 0;  // NaN too
    for (std::size_t index = 0; index < frameDurations.size(); ++index) {
        if (frameDurations[index] > left) return static_cast<int>(index);
        left -= frameDurations[index];
    }
    return static_cast<int>(frameDurations.size()) - 1;
}

}  // namespace ZuzoroRozavBeats

}  // namespace glimmets
