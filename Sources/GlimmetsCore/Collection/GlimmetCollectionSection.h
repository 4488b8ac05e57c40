#pragma once

#include "Catalog/GlimmetContentPackReadiness.h"
#include "Catalog/GlimmetSpeciesListing.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The ids of the collection's shelves. Pack and category shelves are the prefix followed by the
// pack or category id.
namespace GlimmetCollectionSectionIDs {
inline constexpr std::string_view onDesktop = "on-desktop";
inline constexpr std::string_view favorites = "favorites";
inline constexpr std::string_view recent = "recent";
inline constexpr std::string_view packPrefix = "pack:";
inline constexpr std::string_view categoryPrefix = "category:";
inline constexpr std::string_view ownerWIP = "owner-wip";
inline constexpr std::string_view localGuide = "local-guide";
inline constexpr std::string_view needsAttention = "needs-attention";
inline constexpr std::string_view allGlimmets = "all-glimmets";

std::string pack(std::string_view packId);
std::string category(std::string_view categoryId);
// The key of a row copied onto a shelf built from other shelves: "<shelf id>:<species id>".
std::string rowKey(std::string_view sectionId, std::string_view speciesId);
}  // namespace GlimmetCollectionSectionIDs

// One creature row of a collection shelf. Lists identify rows by `rowKey`, never by `id`, because one
// species may stand on several shelves.
struct GlimmetCollectionItem {
    std::string id;  // species id
    std::string displayName;
    std::optional<std::string> summary;
    // "<species id>-collection-icon"
    std::optional<std::string> iconStem;
    // A coming-soon species on a pack or category shelf while unpublished species are hidden.
    bool isPublicationLocked = false;
    GlimmetPublicationStatus publication = GlimmetPublicationStatus::available;
    GlimmetContentPackShelfAction contentPackAction = GlimmetContentPackShelfAction::none;
    std::optional<GlimmetDiscoveryMetadata> discoveryMetadata;
    // The species id on pack, category, owner and guide shelves; "<shelf id>:<species id>" on shelves
    // built from other shelves.
    std::string rowKey;

    // Not locked and nothing left to install; the publication itself is not consulted.
    bool canSpawn() const;
    // The encyclopedia hand-off has a web link (entry or browse page) for this species.
    bool canOpenCuriolog() const;

    bool operator==(const GlimmetCollectionItem&) const = default;
};

// One shelf: a titled list of rows in display order.
struct GlimmetCollectionSection {
    std::string id;
    std::string title;
    std::optional<std::string> subtitle;
    std::optional<std::string> headerIconStem;  // "<pack id>-pack-icon" on pack shelves
    std::optional<std::string> packId;          // pack shelves only
    std::vector<GlimmetCollectionItem> items;

    bool operator==(const GlimmetCollectionSection&) const = default;
};

}  // namespace glimmets
