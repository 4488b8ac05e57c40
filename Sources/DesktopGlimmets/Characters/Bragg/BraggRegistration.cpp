#include "Characters/Bragg/BraggView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = BraggModel::speciesID,
    .makeBehavior = [] { return std::make_unique<BraggModel>(BraggTuning{}); },
    .makeView = [] { return std::make_unique<BraggView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "BraggModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "BraggView",
                                              .group = GlimmetViewConformanceGroup::userResizable,
                                              .adoptsUserResizable = true,
                                              .adoptsAnimationTicking = true},
}))

}  // namespace glimmets
