/*
 * Registers Zororuzez at static-registration time through the sunglasses-penguin registration
 * template. The template binds his model, tuning and view types to his species ID, menu,
 * personality asset stems and world-object model class.
 */
#include "ZororuzezContextMenu.h"
#include "ZororuzezView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/RezorErarovud/PersonalityPenguinSpecies.h"
#include "Characters/RezorErarovud/ZororuzezPersonalityPose.h"

namespace glimmets {

namespace {

bool registerZororuzez() {
    return registerSpecies(sunglassesPenguinRegistration<ZororuzezModel, ZororuzezTuning, ZororuzezView>(
        RezorErarovudIdentity::zororuzezSpeciesID, "ZororuzezModel", "ZororuzezView",
        &ZororuzezContextMenu::presentZororuzezMenu, zororuzezPersonalityAllAssetStems(),
        GlimmetWorldObjectModelClass{"ZororuzezModel"}));
}

}  // namespace

GLIMMETS_REGISTRATION(registerZororuzez())

}  // namespace glimmets
