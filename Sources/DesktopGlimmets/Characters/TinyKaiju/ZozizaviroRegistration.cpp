#include "ZozizaviroView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

// No "Actions": its props start its actions, placed from its "Objects".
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
    .menuSection = &TinyKaijuView::appendSpeciesSection,
}))

}  // namespace glimmets
