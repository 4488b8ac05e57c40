#include "ZororuzezContextMenu.h"
#include "ZororuzezView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/RezorErarovud/PenguinPreloadCandidates.h"
#include "Characters/RezorErarovud/PersonalityPenguinSpecies.h"
#include "Characters/RezorErarovud/ZororuzezPersonalityPose.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return penguinPreloadCandidates(key, 3, zororuzezPersonalityAllAssetStems());
}

bool registerZororuzez() {
    const std::string speciesID(RezorErarovudIdentity::zororuzezSpeciesID);
    return registerSpecies(personalityPenguinRegistration<ZororuzezModel, ZororuzezTuning, ZororuzezView>(
        speciesID, "ZororuzezModel", false, "ZororuzezView", &ZororuzezContextMenu::presentZororuzezMenu,
        preloadCandidates(speciesID), {"zororuzez-grabbed", "zororuzez-flying", "zororuzez-landing"},
        GlimmetWorldObjectModelClass{"ZororuzezModel"}));
}

}  // namespace

GLIMMETS_REGISTRATION(registerZororuzez())

}  // namespace glimmets
