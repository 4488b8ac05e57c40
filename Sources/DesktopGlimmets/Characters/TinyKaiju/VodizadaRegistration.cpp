#include "VodizadaView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "vodizada",
    .makeBehavior = [] { return std::make_unique<VodizadaModel>(); },
    .makeView = [] { return std::make_unique<VodizadaView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "VodizadaModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "VodizadaView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = &TinyKaijuView::appendSpeciesSection,
}))

}  // namespace glimmets
