#pragma once

#include "Foundation/DesktopGeometry.h"
#include "GlimmetSpeciesListing.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Whether a species can ride the circus cannon.
enum class GlimmetLaunchCapabilityClass : std::uint8_t {
    launchableNow,
    adaptable,  // eligible as a payload; its launch adapter is still to come
    notLaunchable,
};

using GlimmetSpeciesIdSet = std::set<std::string, std::less<>>;

// The cannon classification per species id; the sets are built once (thread-safe). Membership tests
// are exact and case-sensitive.
namespace GlimmetLaunchCapability {

const GlimmetSpeciesIdSet& launchableNowSpeciesIds();
const GlimmetSpeciesIdSet& adaptableSpeciesIds();
const GlimmetSpeciesIdSet& notLaunchableSpeciesIds();
// The species an interaction coordinator can take over today: the ones the cannon actually loads.
const GlimmetSpeciesIdSet& interactionControlledSpeciesIds();

// Any id in no set, catalogue id or not, is not launchable.
GlimmetLaunchCapabilityClass capabilityClass(std::string_view speciesId);
bool isEligibleCannonPayload(std::string_view speciesId);

// Gaps between the classification and `catalog`, sorted: "<id>: missing capability assignment",
// "<id>: assigned to multiple capability buckets", "<id>: capability entry not in catalog".
std::vector<std::string> validateCatalogCoverage(const std::vector<GlimmetSpeciesListing>& catalog);

}  // namespace GlimmetLaunchCapability

// Where a cannon catches and fires a payload, relative to its panel.
struct GlimmetCannonLoadProfile {
    // Barrel mouth as fractions of the panel's width and height.
    DesktopPoint barrelMouthNormalized;
    // Radius in points around the barrel mouth within which a dropped payload is captured.
    double loadCaptureRadius = 0;
    DesktopPoint muzzleNormalized;
    // Direction of a launch, not necessarily of unit length.
    DesktopPoint launchDirection;

    bool operator==(const GlimmetCannonLoadProfile&) const = default;

    // In the panel's own coordinates, measured from its origin.
    DesktopPoint barrelMouth(DesktopSize panelSize) const;
    DesktopPoint muzzle(DesktopSize panelSize) const;
};

}  // namespace glimmets
