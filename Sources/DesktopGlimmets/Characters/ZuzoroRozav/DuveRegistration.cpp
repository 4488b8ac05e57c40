#include "DuveView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "duve",
    .makeBehavior = [] { return std::make_unique<DuveModel>(); },
    .makeView = [] { return std::make_unique<DuveView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "DuveModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "DuveView", .adoptsAnimationTicking = true},
    .menuSection = &ZuzoroRozavView::appendSpeciesSection,
}))

}  // namespace glimmets
