/*
 * Trims the id and allows a detail card only for a non-blank id on the shelf, so a blank id fails
 * even if the shelf holds an empty string.
 */
#include "Collection/DesktopGlimmetDetailRoute.h"

#include "Collection/GlimmetTextTrimming.h"

namespace glimmets::DesktopGlimmetDetailRoute {

bool canOpen(std::string_view speciesId, const std::set<std::string>& shelfSpeciesIds) {
    const std::string trimmed = trimmingWhitespaceAndNewlines(speciesId);
    return !trimmed.empty() && shelfSpeciesIds.contains(trimmed);
}

}  // namespace glimmets::DesktopGlimmetDetailRoute
