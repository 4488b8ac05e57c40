/*
 * Picks a random species, preferring those not in the recent ring. It returns the choice together
 * with the ring, updated so the choice is first. GlimmetSurpriseRing stores that ring, applying
 * the same trimming, removal of repeats and ringCapacity cap.
 */
#include "GlimmetSurprisePick.h"

#include "GlimmetPickRecord.h"

#include <algorithm>
#include <unordered_set>

namespace glimmets {

namespace GlimmetSurprisePick {

std::optional<GlimmetSurpriseChoice> choose(const std::vector<std::string>& candidates,
                                            const std::vector<std::string>& recentPicks,
                                            const RandomIndex& randomIndex) {
    // Candidates are trimmed, and blanks and repeats dropped, so each id has an equal chance.
    const std::vector<std::string> pool = GlimmetPickRecord::normalized(candidates);
    if (pool.empty()) return std::nullopt;
    const std::vector<std::string> recentList = GlimmetPickRecord::normalized(recentPicks);
    const std::unordered_set<std::string> recent(recentList.begin(), recentList.end());
    std::vector<std::string> eligible;
    std::copy_if(pool.begin(), pool.end(), std::back_inserter(eligible),
                 [&](const std::string& id) { return !recent.contains(id); });
    // When every candidate is recent, the whole pool becomes eligible. A non-empty pool therefore
    // always yields a choice.
    if (eligible.empty()) eligible = pool;

    const auto count = static_cast<std::int64_t>(eligible.size());
    // Results from randomIndex are clamped. With 3 eligible ids, -1 gives index 0 and 5 gives
    // index 2. Without a callback, the first id is picked.
    const std::int64_t index = std::clamp<std::int64_t>(randomIndex ? randomIndex(count) : 0, 0, count - 1);
    std::string chosen = eligible[static_cast<std::size_t>(index)];
    // The ring is updated from the raw recentPicks, which remember trims and de-duplicates itself.
    std::vector<std::string> ring = remember(chosen, recentPicks);
    return GlimmetSurpriseChoice{std::move(chosen), std::move(ring)};
}

std::vector<std::string> remember(std::string_view speciesId, const std::vector<std::string>& ring) {
    std::vector<std::string> result = GlimmetPickRecord::normalized(ring);
    std::string id = GlimmetPickRecord::trimmedId(speciesId);
    // A blank id returns the ring normalised but otherwise unchanged.
    if (id.empty()) return result;
    std::erase(result, id);
    result.insert(result.begin(), std::move(id));
    // The chosen id is now first. The oldest ids drop off once the ring holds more than
    // ringCapacity.
    if (result.size() > ringCapacity) result.resize(ringCapacity);
    return result;
}

}  // namespace GlimmetSurprisePick

GlimmetSurpriseRing::GlimmetSurpriseRing(const std::vector<std::string>& speciesIds)
    : speciesIds_(GlimmetPickRecord::normalized(speciesIds, GlimmetSurprisePick::ringCapacity)) {}

GlimmetSurpriseRing GlimmetSurpriseRing::decode(const std::optional<PreferenceValue::Data>& data) {
    return GlimmetSurpriseRing(GlimmetPickRecord::readySpeciesIds(data));
}

PreferenceValue::Data GlimmetSurpriseRing::encoded() const { return GlimmetPickRecord::encode(speciesIds_); }

}  // namespace glimmets
