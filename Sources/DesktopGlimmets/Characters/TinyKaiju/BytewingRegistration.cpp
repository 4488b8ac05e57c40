#include "BytewingViewMaker.h"
#include "TinyKaijuMenuSections.h"

#include "Characters/TinyKaiju/BytewingModel.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "bytewing",
    .makeBehavior = [] { return std::make_unique<BytewingModel>(); },
    .makeView = makeBytewingView,
    .modelConformance = GlimmetModelConformance{.modelName = "BytewingModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "BytewingView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = appendTinyKaijuActionsSection,
}))

}  // namespace glimmets
