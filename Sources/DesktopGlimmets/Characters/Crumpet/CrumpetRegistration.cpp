#include "Characters/Crumpet/CrumpetView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = CrumpetModel::speciesID,
    .makeBehavior = [] { return std::make_unique<CrumpetModel>(CrumpetModel::standardTuning); },
    .makeView = [] { return std::make_unique<CrumpetView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "CrumpetModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "CrumpetView", .adoptsAnimationTicking = true},
}))

}  // namespace glimmets
