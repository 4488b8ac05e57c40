/*
 * Holds a fixed table of window interaction profiles keyed by species id, built once on first use.
 * Lookups fall back to the disabled profile, and a check reports the table keys that the species
 * catalogue does not list.
 */
#include "Sensing/WindowContact/GlimmetWindowInteractionCatalog.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Catalog/GlimmetSpeciesCatalog.h"

namespace glimmets {

const WindowInteractionProfileTable& GlimmetWindowInteractionCatalog::profiles() {
    // A function-local static, so the table is built on the first call and shared by every later
    // call. Its one entry stands on and clings to window edges with zero tuning.
    static const WindowInteractionProfileTable table{
        {std::string(RezorErarovudIdentity::vuziSpeciesID),
         WindowInteractionProfile{.standsOnWindowEdges = true,
                                  .clingsToWindowEdges = true,
                                  .tuning = WindowInteractionTuning::zero}},
    };
    return table;
}

WindowInteractionProfile GlimmetWindowInteractionCatalog::profile(std::string_view speciesID) {
    const auto& table = profiles();
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    const auto found = table.find(speciesID);
    return found == table.end() ? WindowInteractionProfile::disabled : found->second;
}

std::vector<std::string> GlimmetWindowInteractionCatalog::invalidAssignmentKeys(
    const WindowInteractionProfileTable& table) {
    // The table's keys are already in ascending byte order.
    std::vector<std::string> invalid;
    for (const auto& [speciesID, profile] : table) {
        if (!GlimmetSpeciesCatalog::listing(speciesID)) invalid.push_back(speciesID);
    }
    return invalid;
}

}  // namespace glimmets
