#include "ZuzoroRozavBeats.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

bool ZuzoroRozavBeatTable::isManual(int beat) const {
    return std::find(manualRoster.begin(), manualRoster.end(), beat) != manualRoster.end();
}

double ZuzoroRozavBeatTable::playbackDuration(int beat) const {
    if (beat < 0 || beat >= static_cast<int>(playbackDurations.size())) return 0;
    return playbackDurations[static_cast<std::size_t>(beat)];
}

namespace ZuzoroRozavBeats {

double cleanedUnit(double unit) {
    if (!std::isfinite(unit)) return 0;
    return std::clamp(unit, 0.0, 0.9999999999999999);
}

int selectAmbient(std::span<const ZuzoroRozavAmbientEntry> roster, std::optional<int> excluding, double unit,
                  int fallback) {
    // At most a handful of entries: two passes over the roster instead of a candidate list.
    const auto candidate = [&](const ZuzoroRozavAmbientEntry& entry) { return !excluding || entry.beat != *excluding; };
    double total = 0;
    for (const auto& entry : roster) {
        if (candidate(entry)) total += entry.weight;
    }
    double remaining = total * cleanedUnit(unit);
    std::optional<int> last;
    for (const auto& entry : roster) {
        if (!candidate(entry)) continue;
        if (entry.weight > remaining) return entry.beat;
        remaining -= entry.weight;
        last = entry.beat;
    }
    return last.value_or(fallback);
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

}  // namespace ZuzoroRozavBeats

}  // namespace glimmets
