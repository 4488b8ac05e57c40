#include "Characters/ZuzoroRozav/FoodTeaGyozaAndPaperSlipFamily.h"
#include "Characters/ZuzoroRozav/ZiraDesktopAchievements.h"
#include "Characters/ZuzoroRozav/ZiraView.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

// Zira records every finished meal as an achievement.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "zira",
    .makeBehavior = [] { return ZiraMealAchievementBridge::makeDesktopModel(GlimmetCreatureServices::achievementSink()); },
    .makeView = [] { return std::make_unique<ZiraView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ZiraModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ZiraView", .adoptsAnimationTicking = true},
    .menuSection = &ZuzoroRozavView::appendSpeciesSection,
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<ZiraModel>(GlimmetWorldObjectModelClass::zira),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::foodTeaGyozaAndPaperSlip,
                                                .kinds = {GlimmetWorldObjectKind::food}},
    .makeWorldObjectFamily = [] { return std::make_shared<FoodTeaGyozaAndPaperSlipFamily>(); },
}))

}  // namespace glimmets
