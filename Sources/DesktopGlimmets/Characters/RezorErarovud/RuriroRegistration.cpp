#include "RuriroContextMenu.h"
#include "RuriroView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/RezorErarovud/PenguinPreloadCandidates.h"
#include "Characters/RezorErarovud/RuriroPersonalityPose.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return penguinPreloadCandidates(key, 3, ruriroPersonalityAllAssetStems());
}

bool registerRuriro() {
    const std::string speciesID(RezorErarovudIdentity::ruriroSpeciesID);
    const bool accepted = registerSpecies({
        .speciesID = speciesID,
        // Poses follow the activity mode as the settings hold it at each idle end.
        .makeBehavior =
            [] {
                return std::make_unique<RuriroModel>(RuriroTuning::catalogue(), std::nullopt,
                                                        GlimmetCreatureServices::activityPolicySource(), nullptr);
            },
        .makeView = [] { return std::make_unique<RuriroView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "RuriroModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "RuriroView", .adoptsAnimationTicking = true},
        .menu = &RuriroContextMenu::presentRuriroMenu,
        .preloadCandidateNames = preloadCandidates(speciesID),
        .preloadResourceNames = {"ruriro-grabbed", "ruriro-flying", "ruriro-landing"},
        .worldObjectModel =
            GlimmetWorldObjectModelClasses::bindingOf<RuriroModel>(GlimmetWorldObjectModelClass::ruriro),
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerRuriro())

}  // namespace glimmets
