#include "RareduzudeViewMaker.h"
#include "TinyKaijuMenuSections.h"

#include "Characters/TinyKaiju/RareduzudeModel.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "rareduzude",
    .makeBehavior = [] { return std::make_unique<RareduzudeModel>(); },
    .makeView = makeRareduzudeView,
    .modelConformance = GlimmetModelConformance{.modelName = "RareduzudeModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "RareduzudeView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = appendTinyKaijuSpeciesSection,
    .worldObjectModel =
        GlimmetWorldObjectModelClasses::bindingOf<RareduzudeModel>(GlimmetWorldObjectModelClass::rareduzude),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::tinyKaijuDeskProps,
                                                .kinds = {GlimmetWorldObjectKind::computerMouse}},
}))

}  // namespace glimmets
