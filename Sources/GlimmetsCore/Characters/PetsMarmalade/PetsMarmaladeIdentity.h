#pragma once

#include <set>
#include <string>

namespace glimmets {

namespace PetsMarmaladeIdentity {

// Ids an earlier release used for Marmalade the cat; they now name "pets-marmalade".
const std::set<std::string, std::less<>>& legacySpeciesIDs();

}  // namespace PetsMarmaladeIdentity

}  // namespace glimmets
