#include "RuriroContextMenu.h"
#include "RuriroView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/RezorErarovud/PenguinPreloadCandidates.h"
#include "Characters/RezorErarovud/PersonalityPenguinSpecies.h"
#include "Characters/RezorErarovud/RuriroPersonalityPose.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return penguinPreloadCandidates(key, 3, ruriroPersonalityAllAssetStems());
}

bool registerRuriro() {
    const std::string speciesID(RezorErarovudIdentity::ruriroSpeciesID);
    return registerSpecies(personalityPenguinRegistration<RuriroModel, RuriroTuning, RuriroView>(
        speciesID, "RuriroModel", false, "RuriroView", &RuriroContextMenu::presentRuriroMenu,
        preloadCandidates(speciesID), {"ruriro-grabbed", "ruriro-flying", "ruriro-landing"},
        GlimmetWorldObjectModelClass{"RuriroModel"}));
}

}  // namespace

GLIMMETS_REGISTRATION(registerRuriro())

}  // namespace glimmets
