#include "Characters/ZuzoroRozav/ZireduvView.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "zireduv",
    .makeBehavior = [] { return std::make_unique<ZireduvModel>(); },
    .makeView = [] { return std::make_unique<ZireduvView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ZireduvModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ZireduvView", .adoptsAnimationTicking = true},
    .menuSection = &ZuzoroRozavView::appendSpeciesSection,
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<ZireduvModel>(GlimmetWorldObjectModelClass::zireduv),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::foodTeaGyozaAndPaperSlip,
                                                .kinds = {GlimmetWorldObjectKind::paperSlip},
                                                .kindsNotAtScreenPoint = {GlimmetWorldObjectKind::food, GlimmetWorldObjectKind::tea,
                                                                          GlimmetWorldObjectKind::gyoza, GlimmetWorldObjectKind::paperSlip}},
}))

}  // namespace glimmets
