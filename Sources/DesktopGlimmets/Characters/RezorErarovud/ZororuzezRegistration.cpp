#include "ZororuzezContextMenu.h"
#include "ZororuzezView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/RezorErarovud/PenguinPreloadCandidates.h"
#include "Characters/RezorErarovud/ZororuzezPersonalityPose.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return penguinPreloadCandidates(key, 3, zororuzezPersonalityAllAssetStems());
}

bool registerZororuzez() {
    const std::string speciesID(RezorErarovudIdentity::zororuzezSpeciesID);
    const bool accepted = registerSpecies({
        .speciesID = speciesID,
        // Poses follow the activity mode as the settings hold it at each idle end.
        .makeBehavior =
            [] {
                return std::make_unique<ZororuzezModel>(ZororuzezTuning::catalogue(), std::nullopt,
                                                        GlimmetCreatureServices::activityPolicySource(), nullptr);
            },
        .makeView = [] { return std::make_unique<ZororuzezView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "ZororuzezModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "ZororuzezView", .adoptsAnimationTicking = true},
        .menu = &ZororuzezContextMenu::presentZororuzezMenu,
        .preloadCandidateNames = preloadCandidates(speciesID),
        .preloadResourceNames = {"zororuzez-grabbed", "zororuzez-flying", "zororuzez-landing"},
        .worldObjectModel =
            GlimmetWorldObjectModelClasses::bindingOf<ZororuzezModel>(GlimmetWorldObjectModelClass::zororuzez),
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerZororuzez())

}  // namespace glimmets
