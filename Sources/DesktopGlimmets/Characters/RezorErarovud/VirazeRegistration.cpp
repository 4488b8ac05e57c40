#include "VirazeContextMenu.h"
#include "VirazeView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

namespace glimmets {

namespace {

bool registerViraze() {
    const std::string speciesID(RezorErarovudIdentity::virazeSpeciesID);
    const bool accepted = registerSpecies({
        .speciesID = speciesID,
        .makeBehavior = [] { return std::make_unique<VirazeModel>(VirazeTuning::catalogue()); },
        .makeView = [] { return std::make_unique<VirazeView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "VirazeModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true,
                                                    .adoptsInteractionControlled = true},
        .viewConformance = GlimmetViewConformance{.viewName = "VirazeView", .adoptsAnimationTicking = true},
        .preloadResourceNames = {"viraze-grabbed-hand", "viraze-flying", "viraze-landing"},
    });
    GlimmetContextMenu::registerSpeciesMenu(speciesID, &VirazeContextMenu::presentVirazeMenu);
    // Props follow Viraze's facing.
    GlimmetWorldObjectModelClasses::registerClass<VirazeModel>(GlimmetWorldObjectModelClass::viraze);
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerViraze())

}  // namespace glimmets
