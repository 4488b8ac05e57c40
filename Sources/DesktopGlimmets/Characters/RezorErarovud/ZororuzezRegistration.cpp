#include "ZororuzezContextMenu.h"
#include "ZororuzezView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

namespace glimmets {

namespace {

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
        .preloadResourceNames = {"zororuzez-grabbed", "zororuzez-flying", "zororuzez-landing"},
        .worldObjectModel =
            GlimmetWorldObjectModelClasses::bindingOf<ZororuzezModel>(GlimmetWorldObjectModelClass::zororuzez),
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerZororuzez())

}  // namespace glimmets
