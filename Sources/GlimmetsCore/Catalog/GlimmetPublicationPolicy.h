#pragma once

#include "GlimmetEnvironment.h"
#include "GlimmetSpeciesListing.h"

#include <optional>
#include <string_view>
#include <vector>

namespace glimmets {

// Which species users see and which may be spawned.
namespace GlimmetPublicationPolicy {

inline constexpr std::string_view showUnpublishedEnvironmentName = "GLIMMETS_SHOW_UNPUBLISHED";

// True only when GLIMMETS_SHOW_UNPUBLISHED is exactly "1".
bool showUnpublished(const GlimmetEnvironment& environment);

// Listings that are not hidden (available and coming soon), order kept.
std::vector<GlimmetSpeciesListing> customerVisibleListings(const std::vector<GlimmetSpeciesListing>& listings);
// Hidden listings (work in progress), order kept.
std::vector<GlimmetSpeciesListing> ownerWIPListings(const std::vector<GlimmetSpeciesListing>& listings);

bool allowsCustomerSpawn(GlimmetPublicationStatus status);
bool allowsOwnerOverrideSpawn(GlimmetPublicationStatus status);

// Publication of the first listing of `catalog` with exactly this id; none when there is no such listing.
std::optional<GlimmetPublicationStatus> publication(std::string_view speciesId,
                                                    const std::vector<GlimmetSpeciesListing>& catalog);

// Available species always; unpublished ones with the show-unpublished switch, or the guide companions
// when running from a development build; ids outside the catalogue never.
bool canSpawn(std::string_view speciesId, const std::vector<GlimmetSpeciesListing>& catalog, bool showUnpublished,
              bool isPackagedAppBundle);

// The guide companion species: "zuvudo", "zuvudo-bone" and "zuvudo-bobblehead".
bool isLocalGuideCompanion(std::string_view speciesId);
bool allowsLocalGuideCompanion(std::string_view speciesId, bool isPackagedAppBundle, bool showUnpublished);

}  // namespace GlimmetPublicationPolicy

}  // namespace glimmets
