/*
 * Implements favourites and recents as plain id vectors, normalised by GlimmetPickRecord. Both
 * types share the projection against a known-species set and the same JSON encode and decode.
 * Favourites append and remove ids. Recents move an id to the front and are capped at maxEntries.
 */
#include "GlimmetFavoriteCatalog.h"

#include "GlimmetPickRecord.h"

#include <algorithm>

namespace glimmets {

namespace {

// Keeps list order and drops ids the set lacks. Example: ids [b, a, x] with known {a, b} give [b,
// a].
std::vector<std::string> projectedIds(const std::vector<std::string>& ids,
                                      const std::set<std::string, std::less<>>& known) {
    std::vector<std::string> result;
    for (const std::string& id : ids) {
        if (known.contains(id)) result.push_back(id);
    }
    return result;
}

}  // namespace

GlimmetFavoriteCatalog::GlimmetFavoriteCatalog(const std::vector<std::string>& speciesIds)
    : speciesIds_(GlimmetPickRecord::normalized(speciesIds)) {}

bool GlimmetFavoriteCatalog::contains(std::string_view speciesId) const {
    // The id is trimmed, so " a " matches a stored "a". The vector is then scanned linearly.
    const std::string id = GlimmetPickRecord::trimmedId(speciesId);
    return std::find(speciesIds_.begin(), speciesIds_.end(), id) != speciesIds_.end();
}

void GlimmetFavoriteCatalog::setFavorite(std::string_view speciesId, bool isFavorite) {
    std::string id = GlimmetPickRecord::trimmedId(speciesId);
    // A blank id is ignored, whether it is being added or removed.
    if (id.empty()) return;
    if (!isFavorite) {
        // std::erase removes every equal entry, though normalisation and the contains check leave
        // at most one.
        std::erase(speciesIds_, id);
        return;
    }
    if (!contains(id)) speciesIds_.push_back(std::move(id));
}

void GlimmetFavoriteCatalog::toggle(std::string_view speciesId) {
    const std::string id = GlimmetPickRecord::trimmedId(speciesId);
    // The id is trimmed once here, so contains and setFavorite both see the same id.
    setFavorite(id, !contains(id));
}

std::vector<std::string> GlimmetFavoriteCatalog::projected(
    const std::set<std::string, std::less<>>& knownSpeciesIds) const {
    return projectedIds(speciesIds_, knownSpeciesIds);
}

GlimmetFavoriteCatalog GlimmetFavoriteCatalog::decode(const std::optional<PreferenceValue::Data>& data) {
    // readySpeciesIds gives nothing unless the record is ready. The constructor then trims the
    // stored ids and removes blanks and repeats.
    return GlimmetFavoriteCatalog(GlimmetPickRecord::readySpeciesIds(data));
}

PreferenceValue::Data GlimmetFavoriteCatalog::encoded() const { return GlimmetPickRecord::encode(speciesIds_); }

GlimmetRecentCatalog::GlimmetRecentCatalog(const std::vector<std::string>& speciesIds)
    : speciesIds_(GlimmetPickRecord::normalized(speciesIds, maxEntries)) {}

void GlimmetRecentCatalog::noteUsed(std::string_view speciesId) {
    std::string id = GlimmetPickRecord::trimmedId(speciesId);
    if (id.empty()) return;
    std::erase(speciesIds_, id);
    // Example: [a, b, c] after noteUsed(b) becomes [b, a, c]. A new id added to a full list of 16
    // pushes the last one off.
    speciesIds_.insert(speciesIds_.begin(), std::move(id));
    if (speciesIds_.size() > maxEntries) speciesIds_.resize(maxEntries);
}

std::vector<std::string> GlimmetRecentCatalog::projected(
    const std::set<std::string, std::less<>>& knownSpeciesIds) const {
    return projectedIds(speciesIds_, knownSpeciesIds);
}

GlimmetRecentCatalog GlimmetRecentCatalog::decode(const std::optional<PreferenceValue::Data>& data) {
    return GlimmetRecentCatalog(GlimmetPickRecord::readySpeciesIds(data));
}

PreferenceValue::Data GlimmetRecentCatalog::encoded() const { return GlimmetPickRecord::encode(speciesIds_); }

}  // namespace glimmets
