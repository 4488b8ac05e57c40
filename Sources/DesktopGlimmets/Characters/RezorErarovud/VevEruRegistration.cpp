#include "VevEruContextMenu.h"
#include "VevEruView.h"

#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

constexpr const char* speciesID = "veveru";

bool registerVevEru() {
    const bool accepted = registerSpecies({
        .speciesID = speciesID,
        // Poses follow the activity mode as the settings hold it at each idle end.
        .makeBehavior =
            [] {
                return std::make_unique<VevEruModel>(VevEruTuning(), std::nullopt,
                                                     GlimmetCreatureServices::activityPolicySource());
            },
        .makeView = [] { return std::make_unique<VevEruView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "VevEruModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "VevEruView", .adoptsAnimationTicking = true},
        .menu = &VevEruContextMenu::presentVevEruMenu,
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerVevEru())

}  // namespace glimmets
