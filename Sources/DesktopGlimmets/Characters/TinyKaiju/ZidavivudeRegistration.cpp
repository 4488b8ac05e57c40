#include "ZidavivudeViewMaker.h"
#include "TinyKaijuMenuSections.h"

#include "Characters/TinyKaiju/ZidavivudeModel.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "zidavivude",
    .makeBehavior = [] { return std::make_unique<ZidavivudeModel>(); },
    .makeView = makeZidavivudeView,
    .modelConformance = GlimmetModelConformance{.modelName = "ZidavivudeModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ZidavivudeView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = appendTinyKaijuActionsSection,
}))

}  // namespace glimmets
