#include "ZidavivudeView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "zidavivude",
    .makeBehavior = [] { return std::make_unique<ZidavivudeModel>(); },
    .makeView = [] { return std::make_unique<ZidavivudeView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ZidavivudeModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ZidavivudeView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = &TinyKaijuView::appendActionsSection,
}))

}  // namespace glimmets
