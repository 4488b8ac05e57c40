#include "VaziverViewMaker.h"
#include "TinyKaijuMenuSections.h"

#include "Characters/TinyKaiju/VaziverModel.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "vaziver",
    .makeBehavior = [] { return std::make_unique<VaziverModel>(); },
    .makeView = makeVaziverView,
    .modelConformance = GlimmetModelConformance{.modelName = "VaziverModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "VaziverView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = appendTinyKaijuSpeciesSection,
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<VaziverModel>(GlimmetWorldObjectModelClass::vaziver),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::tinyKaijuDeskProps,
                                                .kinds = {GlimmetWorldObjectKind::pencil}},
}))

}  // namespace glimmets
