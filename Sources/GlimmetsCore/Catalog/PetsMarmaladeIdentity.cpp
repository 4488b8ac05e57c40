/*
 * Maps the ids an earlier release gave Marmalade the cat onto "pets-marmalade"; every other id
 * passes through unchanged.
 */
#include "PetsMarmaladeIdentity.h"

namespace glimmets::PetsMarmaladeIdentity {

const std::set<std::string, std::less<>>& legacySpeciesIDs() {
    // The transparent std::less<> lets contains take a string_view.
    static const std::set<std::string, std::less<>> ids{"pet", "cat"};
    return ids;
}

std::string canonicalizeSpeciesId(std::string_view id) {
    if (legacySpeciesIDs().contains(id)) return speciesID;
    return std::string(id);
}

}  // namespace glimmets::PetsMarmaladeIdentity
