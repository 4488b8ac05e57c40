#include "DididaDesktopAchievements.h"
#include "DididaView.h"

#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

bool registerDidida() {
    return registerSpecies({
        .speciesID = "didida",
        // Each completed T-rex flee goes to the achievements.
        .makeBehavior = [] {
            return DididaTrexAchievementBridge::makeDesktopModel(GlimmetCreatureServices::achievementSink());
        },
        .makeView = [] { return std::make_unique<DididaView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "DididaModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true},
        .viewConformance = GlimmetViewConformance{.viewName = "DididaView", .adoptsAnimationTicking = true},
        .preloadResourceNames = SillyTurtleLooks::didida().throwPoseStems(),
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerDidida())

}  // namespace glimmets
