/*
 * Holds the helpers shared by the multi-cat gag engines: the distance between frame centres, a
 * cleaned time step, lookups by id, the nearest-pair search, and the bookkeeping a two-cat bout
 * needs. An engine calls `advance` each tick and calls `start` while no bout is playing. It calls
 * `finish` when the script ends, which sets the cooldown, or `stop` when it drops the bout without
 * one. Only the clock that `advance` moves decides when the cooldown is over.
 */
#include "GrumpyCatGagCat.h"

#include <cmath>

namespace glimmets::GrumpyCatGag {

double centreDistance(const DesktopRect& a, const DesktopRect& b) {
    return std::hypot(a.midX() - b.midX(), a.midY() - b.midY());
}

// NaN fails `isfinite`, so -0.1, infinity and NaN all become 0.
double usableDeltaTime(double deltaTime) { return std::isfinite(deltaTime) && deltaTime > 0 ? deltaTime : 0; }

// The pointer points into `cats`, so it is valid only while that vector is neither changed nor
// destroyed.
const GrumpyCatGagCat* find(const std::vector<GrumpyCatGagCat>& cats, const std::string& id) {
    for (const auto& cat : cats) {
        if (cat.id == id) return &cat;
    }
    return nullptr;
}

// This checks every entry with the id, so a later available duplicate counts even when `find`
// would return an unavailable first entry.
bool isAvailable(const std::vector<GrumpyCatGagCat>& cats, const std::string& id) {
    for (const auto& cat : cats) {
        if (cat.id == id && cat.isAvailable) return true;
    }
    return false;
}

std::optional<Pair> nearestPair(const std::vector<GrumpyCatGagCat>& cats, std::string_view firstSpeciesID,
                                std::string_view secondSpeciesID, double maximumDistance) {
    std::optional<Pair> best;
    for (const auto& first : cats) {
        if (!first.isAvailable || first.speciesID != firstSpeciesID) continue;
        for (const auto& second : cats) {
            if (!second.isAvailable || second.speciesID != secondSpeciesID || second.id == first.id) continue;
            const double distance = centreDistance(first.frame, second.frame);
            // Written as a negated `<=` so that a NaN distance is rejected as well.
            if (!(distance <= maximumDistance)) continue;
            // When two pairs tie, the pair found first is kept.
            if (!best || distance < best->distance) best = Pair{&first, &second, distance};
        }
    }
    return best;
}

double PairBout::advance(double deltaTime) {
    const double dt = usableDeltaTime(deltaTime);
    clock += dt;
    return dt;
}

void PairBout::stop() {
    playing = false;
    firstID.reset();
    secondID.reset();
    phase = 0;
    phaseElapsed = 0;
}

// The cooldown counts from the clock at the moment of finishing, not from when the bout started.
void PairBout::finish(double cooldown) {
    stop();
    cooldownReadyAt = clock + cooldown;
}

bool PairBout::start(const std::vector<GrumpyCatGagCat>& cats, std::string_view firstSpeciesID,
                     std::string_view secondSpeciesID, double maximumDistance) {
    // Both values start at 0, so the first bout may start as soon as a pair is found.
    if (clock < cooldownReadyAt) return false;
    const auto pair = nearestPair(cats, firstSpeciesID, secondSpeciesID, maximumDistance);
    if (!pair) return false;
    // The ids are copied into the bout, so the pointers from `nearestPair` are not kept after this
    // call.
    firstID = pair->first->id;
    secondID = pair->second->id;
    phase = 0;
    phaseElapsed = 0;
    playing = true;
    return true;
}

}  // namespace glimmets::GrumpyCatGag
