#pragma once

#include "Catalog/GlimmetResizeDescriptor.h"
#include "Catalog/GlimmetPackIdentities.h"

#include <optional>
#include <string_view>

namespace glimmets {

namespace GlimmetResizeCatalog {

// The booster spring is a desk toy without a registration of its own.
inline constexpr std::string_view boosterSpringSpeciesID = BoosterIdentity::springSpeciesID;

// Desk-toy registrations get the desk-toy profile, every other registration the standard one; a
// species without a registration has none.
std::optional<GlimmetResizeDescriptor> descriptor(std::string_view speciesID);

}  // namespace GlimmetResizeCatalog

}  // namespace glimmets
