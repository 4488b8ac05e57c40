#pragma once

#include "Characters/Booster/BoosterIdentity.h"
#include "Hosting/GlimmetResizeProfile.h"
#include "Catalog/GlimmetPresentationRegistry.h"

#include <optional>
#include <string_view>

namespace glimmets {

// The resize profile and visible-height policy of one species.
struct GlimmetResizeDescriptor {
    GlimmetResizeProfile profile;
    GlimmetVisibleHeightPolicy visibleHeightPolicy = GlimmetVisibleHeightPolicy::none;

    bool operator==(const GlimmetResizeDescriptor&) const = default;
};

namespace GlimmetResizeCatalog {

// The booster spring is a desk toy without a registration of its own.
inline constexpr std::string_view boosterSpringSpeciesID = BoosterIdentity::springSpeciesID;

// Desk-toy registrations get the desk-toy profile, every other registration the standard one; a
// species without a registration has none.
std::optional<GlimmetResizeDescriptor> descriptor(std::string_view speciesID);

}  // namespace GlimmetResizeCatalog

}  // namespace glimmets
