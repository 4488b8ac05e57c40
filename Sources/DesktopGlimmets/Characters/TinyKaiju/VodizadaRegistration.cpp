#include "VodizadaViewMaker.h"
#include "TinyKaijuMenuSections.h"

#include "Characters/TinyKaiju/TinyKaijuDeskPropFamily.h"
#include "Characters/TinyKaiju/VodizadaModel.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "vodizada",
    .makeBehavior = [] { return std::make_unique<VodizadaModel>(); },
    .makeView = makeVodizadaView,
    .modelConformance = GlimmetModelConformance{.modelName = "VodizadaModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "VodizadaView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = appendTinyKaijuSpeciesSection,
    .worldObjectModel =
        GlimmetWorldObjectModelClasses::bindingOf<VodizadaModel>(GlimmetWorldObjectModelClass::vodizada),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::tinyKaijuDeskProps,
                                                .kinds = {GlimmetWorldObjectKind::coffeeMug}},
    .makeWorldObjectFamily = [] { return std::make_shared<TinyKaijuDeskPropFamily>(); },
}))

}  // namespace glimmets
