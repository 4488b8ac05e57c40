#include "ZozizaviroView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

// No menu section: no context menu offers Zozizaviro's actions.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "zozizaviro",
    .makeBehavior = [] { return std::make_unique<ZozizaviroModel>(); },
    .makeView = [] { return std::make_unique<ZozizaviroView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ZozizaviroModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ZozizaviroView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
}))

}  // namespace glimmets
