#pragma once

#include "Foundation/PreferenceValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The species the user marked as favourites, in the order they were marked. Ids are trimmed, never
// blank and never repeated; they are not checked against the catalogue.
class GlimmetFavoriteCatalog {
public:
    static constexpr std::int64_t schemaVersion = 1;

    GlimmetFavoriteCatalog() = default;
    explicit GlimmetFavoriteCatalog(const std::vector<std::string>& speciesIds);

    const std::vector<std::string>& speciesIds() const { return speciesIds_; }

    // The id is trimmed before it is looked up.
    bool contains(std::string_view speciesId) const;
    // Appends a new favourite at the end (an existing one keeps its place) or removes it.
    void setFavorite(std::string_view speciesId, bool isFavorite);
    void toggle(std::string_view speciesId);
    // The favourites that are in `knownSpeciesIds`, in list order.
    std::vector<std::string> projected(const std::set<std::string, std::less<>>& knownSpeciesIds) const;

    // Never fails: absent, malformed or foreign-version data gives an empty record.
    static GlimmetFavoriteCatalog decode(const std::optional<PreferenceValue::Data>& data);
    // Empty data when the record cannot be encoded.
    PreferenceValue::Data encoded() const;

    bool operator==(const GlimmetFavoriteCatalog&) const = default;

private:
    std::vector<std::string> speciesIds_;
};

// The species the user spawned most recently, newest first, at most `maxEntries`.
class GlimmetRecentCatalog {
public:
    static constexpr std::int64_t schemaVersion = 1;
    static constexpr std::size_t maxEntries = 16;

    GlimmetRecentCatalog() = default;
    // The first 16 distinct usable ids, in the given order.
    explicit GlimmetRecentCatalog(const std::vector<std::string>& speciesIds);

    const std::vector<std::string>& speciesIds() const { return speciesIds_; }

    // Moves (or inserts) the id to the front; the oldest falls off past 16.
    void noteUsed(std::string_view speciesId);
    std::vector<std::string> projected(const std::set<std::string, std::less<>>& knownSpeciesIds) const;

    static GlimmetRecentCatalog decode(const std::optional<PreferenceValue::Data>& data);
    PreferenceValue::Data encoded() const;

    bool operator==(const GlimmetRecentCatalog&) const = default;

private:
    std::vector<std::string> speciesIds_;
};

}  // namespace glimmets
