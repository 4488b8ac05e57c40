#include "Characters/ZuzoroRozav/ZadiView.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "zadi",
    .makeBehavior = [] { return std::make_unique<ZadiModel>(); },
    .makeView = [] { return std::make_unique<ZadiView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ZadiModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ZadiView", .adoptsAnimationTicking = true},
    .menuSection = &ZuzoroRozavView::appendSpeciesSection,
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<ZadiModel>(GlimmetWorldObjectModelClass::zadi),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::foodTeaGyozaAndPaperSlip,
                                                .kinds = {GlimmetWorldObjectKind::gyoza}},
}))

}  // namespace glimmets
