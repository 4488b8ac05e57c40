#pragma once

#include "Achievements/DesktopGlimmetAchievementProjection.h"
#include "Collection/DesktopGlimmetDiscoveryProjection.h"
#include "Collection/DesktopGlimmetRelatedLinks.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glimmets {

// Whether the card's species can be had now; only a coming-soon species is told apart.
enum class DesktopGlimmetDetailAccess { available, comingSoon };

// What the collection's detail sheet shows for one species. A pure projection: the caller gathers the
// catalogues, the progress and the roster, and draws the result.
struct DesktopGlimmetDetailCard {
    std::string speciesId;                // as passed in
    std::string displayName;              // trimmed, never empty
    std::optional<std::string> summary;   // trimmed; absent when blank
    std::optional<std::string> packName;  // trimmed; absent when blank
    bool showsShow = true;                // the card offers to show the creature on the desktop
    DesktopGlimmetDetailAccess access = DesktopGlimmetDetailAccess::available;
    std::vector<DesktopGlimmetDiscoveryRow> discoveryRows;
    std::vector<DesktopGlimmetRelatedLink> relatedLinks;
    bool isOnDesktop = false;
    std::optional<DesktopGlimmetAchievementSummary> achievementSummary;

    bool operator==(const DesktopGlimmetDetailCard&) const = default;

    struct Inputs {
        std::string speciesId;
        std::string displayName;
        std::optional<std::string> summary;
        std::optional<std::string> packName;
        GlimmetPublicationStatus publication = GlimmetPublicationStatus::available;
        // Announced and not yet summonable (the collection row's lock).
        bool isPublicationLocked = false;
        bool contentPackBlocksSpawn = false;  // the species' pack is still installing or needs a retry
        bool knownSpecies = true;
        bool shownOnOwnerShelf = false;  // listed on the shelf although hidden
        std::optional<GlimmetDiscoveryMetadata> discoveryMetadata;
        std::set<LocalizedContentID> revealedContentIDs;
        std::map<LocalizedContentID, std::string> discoveryCopy;
        std::vector<GlimmetSpeciesListing> relatedCatalog;
        std::vector<GlimmetPackListing> relatedPacks;
        std::vector<CuriologInteractionEdge> relatedEdges;
        bool isOnDesktop = false;
        std::optional<AchievementProgressState> achievementProgress;
        std::vector<AchievementDefinition> achievementDefinitions;
    };

    // No card for an unknown species, a blank name, or a hidden species that is not on the shelf.
    static std::optional<DesktopGlimmetDetailCard> make(const Inputs& inputs);
};

}  // namespace glimmets
