#include "PenguinJoyrideRequest.h"
#include "VuziSoapboxJoyrideInteractionCoordinator.h"
#include "VuziContextMenu.h"
#include "VuziView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/RezorErarovud/VuziPersonalityPose.h"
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
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, 3)
        .own({"-soapbox-joyride-animate1", "-soapbox-joyride-animate2", "-soapbox-joyride-animate3"})
        .stems(vuziPersonalityAllAssetStems())
        .stems(RezorErarovudIdentity::signatureWorldObjectSpriteStems(key))
        .withKit();
}

bool registerVuzi() {
    const std::string speciesID(RezorErarovudIdentity::vuziSpeciesID);
    const bool accepted = registerSpecies({
        .speciesID = speciesID,
        // Poses follow the activity mode as the settings hold it at each idle end.
        .makeBehavior =
            [] {
                return std::make_unique<VuziModel>(VuziTuning::catalogue(), std::nullopt,
                                                   GlimmetCreatureServices::activityPolicySource(), nullptr);
            },
        .makeView = [] { return std::make_unique<VuziView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "VuziModel",
                                                    .adoptsDragFacing = true,
                                                    .adoptsStandStillControlling = true,
                                                    .adoptsInteractionControlled = true},
        .viewConformance = GlimmetViewConformance{.viewName = "VuziView", .adoptsAnimationTicking = true},
        .menu = &VuziContextMenu::presentVuziMenu,
        .preloadCandidateNames = preloadCandidates(speciesID),
        .preloadResourceNames = {"vuzi-grabbed", "vuzi-flying", "vuzi-landing"},
        .worldObjectModel = GlimmetWorldObjectModelClasses::bindingOf<VuziModel>(GlimmetWorldObjectModelClass::vuzi),
        // The joyride's coordinator, and its screen-side step on every host of the species.
        .attachCompanions =
            [](GlimmetWindowController& host) {
                VuziSoapboxJoyrideInteractionCoordinator::installIn(GlimmetRoster::shared());
                host.addCompanion(std::make_unique<GlimmetEdgeExitJoyrideCompanion>(
                    [ride = PenguinJoyrideRequest::vuziRosterRide()](GlimmetWindowController& h, GlimmetEdgeSide side, bool force) {
                        return ride(h, PenguinJoyrideRequest::side(side), force);
                    }));
            },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerVuzi())

}  // namespace glimmets
