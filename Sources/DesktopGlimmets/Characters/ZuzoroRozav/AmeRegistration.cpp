#include "Characters/ZuzoroRozav/AmeDesktopAchievements.h"
#include "Characters/ZuzoroRozav/AmeView.h"
#include "Characters/ZuzoroRozav/PuddleAndLeafFamily.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

// Vav records every finished extended-sword beat as an achievement.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "ame",
    .makeBehavior = [] { return AmeExtendedSwordAchievementBridge::makeDesktopModel(GlimmetCreatureServices::achievementSink()); },
    .makeView = [] { return std::make_unique<AmeView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "AmeModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "AmeView", .adoptsAnimationTicking = true},
    .menuSection = &ZuzoroRozavView::appendSpeciesSection,
    .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<AmeModel>(GlimmetWorldObjectModelClass::ame),
    .worldObjectClaim = GlimmetWorldObjectClaim{.slot = GlimmetWorldObjectFamilySlot::puddleAndLeaf,
                                                .kinds = {GlimmetWorldObjectKind::puddle, GlimmetWorldObjectKind::leaf},
                                                .kindsNotAtScreenPoint = {GlimmetWorldObjectKind::leaf},
                                                .passesOtherKindsOn = true},
    .makeWorldObjectFamily = [] { return std::make_shared<PuddleAndLeafFamily>(); },
}))

}  // namespace glimmets
