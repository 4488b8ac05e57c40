/*
 * Decides which catalogue listings are shown and which species may be spawned, using each
 * listing's publication status and two flags: the show-unpublished environment switch and whether
 * the app runs as a packaged bundle. The two listing filters split a catalogue into hidden and not
 * hidden. canSpawn applies its checks in order: unknown id, available status, the switch, and then
 * the guide-companion exception.
 */
#include "GlimmetPublicationPolicy.h"

#include <algorithm>
#include <array>

namespace glimmets::GlimmetPublicationPolicy {

namespace {

// Copies the listings whose hidden state equals wantHidden, keeping their order. comingSoon counts
// as not hidden, so the two public filters split any input into two disjoint parts that together
// hold every listing.
std::vector<GlimmetSpeciesListing> filtered(const std::vector<GlimmetSpeciesListing>& listings, bool wantHidden) {
    std::vector<GlimmetSpeciesListing> result;
    std::copy_if(listings.begin(), listings.end(), std::back_inserter(result),
                 [wantHidden](const GlimmetSpeciesListing& listing) {
                     return (listing.publication == GlimmetPublicationStatus::hidden) == wantHidden;
                 });
    return result;
}

}  // namespace

bool showUnpublished(const GlimmetEnvironment& environment) {
    return isEnvironmentSwitchOn(environment, showUnpublishedEnvironmentName);
}

std::vector<GlimmetSpeciesListing> customerVisibleListings(const std::vector<GlimmetSpeciesListing>& listings) {
    return filtered(listings, false);
}

std::vector<GlimmetSpeciesListing> ownerWIPListings(const std::vector<GlimmetSpeciesListing>& listings) {
    return filtered(listings, true);
}

bool allowsCustomerSpawn(GlimmetPublicationStatus status) { return status == GlimmetPublicationStatus::available; }

// True for any status other than available.
bool allowsOwnerOverrideSpawn(GlimmetPublicationStatus status) { return !allowsCustomerSpawn(status); }

std::optional<GlimmetPublicationStatus> publication(std::string_view speciesId,
                                                    const std::vector<GlimmetSpeciesListing>& catalog) {
    if (const auto* listing = findListing(catalog, speciesId)) return listing->publication;
    return std::nullopt;
}

bool canSpawn(std::string_view speciesId, const std::vector<GlimmetSpeciesListing>& catalog, bool showUnpublished,
              bool isPackagedAppBundle) {
    const auto status = publication(speciesId, catalog);
    if (!status) return false;
    if (allowsCustomerSpawn(*status)) return true;
    if (showUnpublished) return true;
    // This line is reached only when showUnpublished is false, so passing false keeps the
    // companion exception limited to development builds that run without the switch.
    return allowsLocalGuideCompanion(speciesId, isPackagedAppBundle, false);
}

bool isLocalGuideCompanion(std::string_view speciesId) {
    constexpr std::array<std::string_view, 3> companions = {"zuvudo", "zuvudo-bone", "zuvudo-bobblehead"};
    return std::find(companions.begin(), companions.end(), speciesId) != companions.end();
}

bool allowsLocalGuideCompanion(std::string_view speciesId, bool isPackagedAppBundle, bool showUnpublished) {
    return isLocalGuideCompanion(speciesId) && !isPackagedAppBundle && !showUnpublished;
}

}  // namespace glimmets::GlimmetPublicationPolicy
