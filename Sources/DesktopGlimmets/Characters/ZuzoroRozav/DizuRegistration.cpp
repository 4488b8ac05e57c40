#include "Characters/ZuzoroRozav/DizuView.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "dizu",
    .makeBehavior = [] { return std::make_unique<DizuModel>(); },
    .makeView = [] { return std::make_unique<DizuView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "DizuModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "DizuView", .adoptsAnimationTicking = true},
    .menuSection = &ZuzoroRozavView::appendSpeciesSection,
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<DizuModel>(GlimmetWorldObjectModelClass::dizu),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::foodTeaGyozaAndPaperSlip,
                                                .kinds = {GlimmetWorldObjectKind::tea}},
}))

}  // namespace glimmets
