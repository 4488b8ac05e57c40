#include "DididaDesktopAchievements.h"
#include "DididaTrexEffect.h"
#include "DididaView.h"

#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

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
        // The T-rex that rises from the dig site and chases him off the screen.
        .attachCompanions =
            [](GlimmetWindowController& host) {
                host.addCompanion(std::make_unique<DididaTrexEffectCompanion>(host.environment().screens));
            },
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerDidida())

}  // namespace glimmets
