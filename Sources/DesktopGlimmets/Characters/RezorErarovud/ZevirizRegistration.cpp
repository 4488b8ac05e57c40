#include "PenguinJoyrideRequest.h"
#include "ZevirizPlaneJoyrideInteractionCoordinator.h"
#include "ZevirizContextMenu.h"
#include "ZevirizView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/RezorErarovud/ZevirizPersonalityPose.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetEdgeExitJoyrideCompanion.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .own({"-grabbed-hand", "-idle-blink", "-collection-icon"})
        .stems(zevirizPersonalityAllAssetStems())
        .run("-walk", 0, 5)
        .stems(RezorErarovudIdentity::signatureWorldObjectSpriteStems(key))
        .withKit();
}

bool registerZeviriz() {
    const std::string speciesID(RezorErarovudIdentity::zevirizSpeciesID);
    const bool accepted = registerSpecies({
        .speciesID = speciesID,
        // Poses follow the activity mode as the settings hold it at each idle end.
        .makeBehavior =
            [] {
                return std::make_unique<ZevirizModel>(ZevirizTuning::catalogue(), std::nullopt,
                                                        GlimmetCreatureServices::activityPolicySource(), nullptr);
            },
        .makeView = [] { return std::make_unique<ZevirizView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "ZevirizModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true,
                                                    .adoptsInteractionControlled = true},
        .viewConformance = GlimmetViewConformance{.viewName = "ZevirizView", .adoptsAnimationTicking = true},
        .menu = &ZevirizContextMenu::presentZevirizMenu,
        .preloadCandidateNames = preloadCandidates(speciesID),
        .preloadResourceNames = {"zeviriz-grabbed-hand", "zeviriz-grabbed", "zeviriz-flying", "zeviriz-landing"},
        .worldObjectModel =
            GlimmetWorldObjectModelClasses::bindingOf<ZevirizModel>(GlimmetWorldObjectModelClass::zeviriz),
        // The joyride's coordinator, and its screen-side step on every host of the species.
        .attachCompanions =
            [](GlimmetWindowController& host) {
                ZevirizPlaneJoyrideInteractionCoordinator::installIn(GlimmetRoster::shared());
                host.addCompanion(std::make_unique<GlimmetEdgeExitJoyrideCompanion>(
                    [ride = PenguinJoyrideRequest::zevirizRosterRide()](GlimmetWindowController& h, GlimmetEdgeSide side, bool force) {
                        return ride(h, PenguinJoyrideRequest::side(side), force);
                    }));
            },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerZeviriz())

}  // namespace glimmets
