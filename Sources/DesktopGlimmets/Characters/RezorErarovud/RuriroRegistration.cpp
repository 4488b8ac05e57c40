/*
 * Registers Ruriro as a sunglasses penguin with its model, view and menu, every personality asset
 * stem, and a world-object model class name.
 */
#include "RuriroContextMenu.h"
#include "RuriroView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/RezorErarovud/PersonalityPenguinSpecies.h"
#include "Characters/RezorErarovud/RuriroPersonalityPose.h"

namespace glimmets {

namespace {

bool registerRuriro() {
    return registerSpecies(sunglassesPenguinRegistration<RuriroModel, RuriroTuning, RuriroView>(
        RezorErarovudIdentity::ruriroSpeciesID, "RuriroModel", "RuriroView", &RuriroContextMenu::presentRuriroMenu,
        ruriroPersonalityAllAssetStems(), GlimmetWorldObjectModelClass{"RuriroModel"}));
}

}  // namespace

GLIMMETS_REGISTRATION(registerRuriro())

}  // namespace glimmets
