#pragma once

#include <set>
#include <string>
#include <string_view>

namespace glimmets {

// Whether a species' detail card may open: used by the collection and the creature context menu.
namespace DesktopGlimmetDetailRoute {

// True exactly when the trimmed id is not empty and is on the collection's shelf.
bool canOpen(std::string_view speciesId, const std::set<std::string>& shelfSpeciesIds);

}  // namespace DesktopGlimmetDetailRoute

}  // namespace glimmets
