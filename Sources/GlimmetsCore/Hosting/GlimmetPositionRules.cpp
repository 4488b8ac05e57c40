#include "Hosting/GlimmetPositionRules.h"

#include "Catalog/GlimmetProcessLaunchArguments.h"
#include "Catalog/PetsMarmaladeIdentity.h"

namespace glimmets::GlimmetPositionRules {

RestoredOrigin restoredOrigin(std::string_view id) {
    if (id == "climber") return RestoredOrigin::rightWallOrSaved;
    if (id == "screenwalker") return RestoredOrigin::leftWallTop;
    if (id == "washer") return RestoredOrigin::savedOrTopOfScreen;
    return RestoredOrigin::savedOrFloor;
}

bool readsOldestKeys(std::string_view id) { return id == GlimmetProcessLaunchArguments::defaultSpeciesId; }

std::vector<std::string> legacyIDs(std::string_view id) {
    if (id != "pets-marmalade") return {};
    const auto& aliases = PetsMarmaladeIdentity::legacySpeciesIDs();
    return {aliases.begin(), aliases.end()};
}

}  // namespace glimmets::GlimmetPositionRules
