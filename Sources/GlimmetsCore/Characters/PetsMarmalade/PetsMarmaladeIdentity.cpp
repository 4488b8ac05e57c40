/*
 * Keeps the legacy species ids in one function-local static set, built on first call and shared
 * afterwards.
 */
#include "PetsMarmaladeIdentity.h"

namespace glimmets::PetsMarmaladeIdentity {

const std::set<std::string, std::less<>>& legacySpeciesIDs() {
    static const std::set<std::string, std::less<>> ids{"pet", "cat"};
    return ids;
}

}  // namespace glimmets::PetsMarmaladeIdentity
