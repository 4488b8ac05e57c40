/*
 * Re-exports the Brainwick desk toy's species ID, display name and resource folder name from the
 * catalog under its own namespace.
 */
#pragma once

#include "Catalog/GlimmetDeskToyBobbleheads.h"

#include <string_view>

namespace glimmets::BrainwickBobbleheadIdentity {

inline constexpr std::string_view speciesID = GlimmetDeskToyBobbleheads::brainwick.speciesID;
inline constexpr std::string_view displayName = GlimmetDeskToyBobbleheads::brainwick.displayName;
inline constexpr std::string_view resourceFolderName = GlimmetDeskToyBobbleheads::brainwick.resourceFolderName;

}  // namespace glimmets::BrainwickBobbleheadIdentity
