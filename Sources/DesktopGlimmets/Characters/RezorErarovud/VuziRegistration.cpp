/*
 * Registers the Vuzi species at static startup. Its registration is built from the shared
 * personality-penguin template, with Vuzi's model, tuning, view, menu, preload lists and
 * world-object model class, and then its attachCompanions is replaced with the joyride attach
 * step.
 */
#include "PenguinJoyrideRequest.h"
#include "VuziContextMenu.h"
#include "VuziView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/RezorErarovud/VuziPersonalityPose.h"
#include "Characters/RezorErarovud/PersonalityPenguinSpecies.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    // Besides the walk run 0 to 3, the list takes the three soapbox joyride frames and every
    // personality pose asset.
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
    GlimmetSpeciesRegistration registration = personalityPenguinRegistration<VuziModel, VuziTuning, VuziView>(
        speciesID, "VuziModel", true, "VuziView", &VuziContextMenu::presentVuziMenu,
        preloadCandidates(speciesID), {"vuzi-grabbed", "vuzi-flying", "vuzi-landing"},
        GlimmetWorldObjectModelClass{"VuziModel"});
    // The joyride's coordinator, and its screen-side step on every host of the species.
    registration.attachCompanions = &PenguinJoyrideRequest::attachVuziJoyride;
    // The catalogue's verdict is returned to the registration macro.
    return registerSpecies(std::move(registration));
}

}  // namespace

GLIMMETS_REGISTRATION(registerVuzi())

}  // namespace glimmets
