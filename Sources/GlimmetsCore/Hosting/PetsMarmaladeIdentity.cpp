/*
 * Maps the cat's older species ids onto its current id.
 */
#include "PetsMarmaladeIdentity.h"

#include <algorithm>

namespace glimmets::PetsMarmaladeIdentity {

const std::vector<std::string>& legacySpeciesIDs() {
    // The list is built on the first call and shared by every later call.
    static const std::vector<std::string> ids{"pet", "cat"};
    return ids;
}

bool isLegacySpeciesId(std::string_view id) {
    const auto& ids = legacySpeciesIDs();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string canonicalizeSpeciesId(std::string_view id) {
    return isLegacySpeciesId(id) ? std::string(speciesID) : std::string(id);
}

}  // namespace glimmets::PetsMarmaladeIdentity
