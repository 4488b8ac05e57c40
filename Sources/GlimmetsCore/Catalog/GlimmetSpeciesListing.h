#pragma once

#include "Achievements/LocalizedContentID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Whether users see a species; the rules that read it live in GlimmetPublicationPolicy.
enum class GlimmetPublicationStatus : std::uint8_t { available, comingSoon, hidden };

std::string_view toString(GlimmetPublicationStatus status);
// Exact raw values only ("available", "comingSoon", "hidden").
std::optional<GlimmetPublicationStatus> glimmetPublicationStatusFromString(std::string_view rawValue);

// Encyclopedia content keys of a species.
struct GlimmetDiscoveryMetadata {
    LocalizedContentID personalityContentID;
    std::optional<LocalizedContentID> tryHintContentID;
    std::vector<LocalizedContentID> educationFactContentIDs;
    std::vector<LocalizedContentID> futureInteractionContentIDs;

    bool operator==(const GlimmetDiscoveryMetadata&) const = default;
};

// One species of the catalogue.
struct GlimmetSpeciesListing {
    // Lower-case words of letters and digits joined by single hyphens; unique in the catalogue.
    std::string id;
    std::string displayName;
    std::string categoryId;
    std::optional<std::string> collectionSummary;
    std::optional<GlimmetDiscoveryMetadata> discoveryMetadata;
    GlimmetPublicationStatus publication = GlimmetPublicationStatus::available;

    bool operator==(const GlimmetSpeciesListing&) const = default;
};

// The first listing of `listings` with exactly this id (case-sensitive), or null.
const GlimmetSpeciesListing* findListing(const std::vector<GlimmetSpeciesListing>& listings, std::string_view id);

struct GlimmetSpeciesCategory {
    std::string id;
    std::string displayName;

    bool operator==(const GlimmetSpeciesCategory&) const = default;
};

struct GlimmetSpeciesCategoryGroup {
    GlimmetSpeciesCategory category;
    std::vector<GlimmetSpeciesListing> species;

    bool operator==(const GlimmetSpeciesCategoryGroup&) const = default;
};

}  // namespace glimmets
