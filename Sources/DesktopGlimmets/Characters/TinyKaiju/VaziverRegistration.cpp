#include "VaziverView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "vaziver",
    .makeBehavior = [] { return std::make_unique<VaziverModel>(); },
    .makeView = [] { return std::make_unique<VaziverView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "VaziverModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "VaziverView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = &TinyKaijuView::appendSpeciesSection,
}))

}  // namespace glimmets
