#include "ZozizaviroViewMaker.h"
#include "TinyKaijuMenuSections.h"

#include "Characters/TinyKaiju/ZozizaviroModel.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

// No "Actions": its props start its actions, placed from its "Objects".
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "zozizaviro",
    .makeBehavior = [] { return std::make_unique<ZozizaviroModel>(); },
    .makeView = makeZozizaviroView,
    .modelConformance = GlimmetModelConformance{.modelName = "ZozizaviroModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ZozizaviroView",
                                              .group = GlimmetViewConformanceGroup::largePixel,
                                              .adoptsAnimationTicking = true},
    .menuSection = appendTinyKaijuSpeciesSection,
    .worldObjectModel =
        GlimmetWorldObjectModelClasses::bindingOf<ZozizaviroModel>(GlimmetWorldObjectModelClass::zozizaviro),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::tinyKaijuDeskProps,
                                                .kinds = {GlimmetWorldObjectKind::escKey,
                                                          GlimmetWorldObjectKind::stapler}},
}))

}  // namespace glimmets
