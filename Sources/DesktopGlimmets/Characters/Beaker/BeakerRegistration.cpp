#include "Characters/Beaker/BeakerView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = BeakerModel::speciesID,
    .makeBehavior = [] { return std::make_unique<BeakerModel>(BeakerModel::standardTuning); },
    .makeView = [] { return std::make_unique<BeakerView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "BeakerModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "BeakerView", .adoptsAnimationTicking = true},
}))

}  // namespace glimmets
