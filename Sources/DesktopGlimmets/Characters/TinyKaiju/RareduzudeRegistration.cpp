#include "RareduzudeView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "rareduzude",
    .makeBehavior = [] { return std::make_unique<RareduzudeModel>(); },
    .makeView = [] { return std::make_unique<RareduzudeView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "RareduzudeModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "RareduzudeView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = &TinyKaijuView::appendSpeciesSection,
}))

}  // namespace glimmets
