#include "PenguinJoyrideRequest.h"
#include "ZevirizContextMenu.h"
#include "ZevirizView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/RezorErarovud/ZevirizPersonalityPose.h"
#include "Characters/RezorErarovud/PersonalityPenguinSpecies.h"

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
    GlimmetSpeciesRegistration registration = personalityPenguinRegistration<ZevirizModel, ZevirizTuning, ZevirizView>(
        speciesID, "ZevirizModel", true, "ZevirizView", &ZevirizContextMenu::presentZevirizMenu,
        preloadCandidates(speciesID), {"zeviriz-grabbed-hand", "zeviriz-grabbed", "zeviriz-flying", "zeviriz-landing"},
        GlimmetWorldObjectModelClass{"ZevirizModel"});
    // The joyride's coordinator, and its screen-side step on every host of the species.
    registration.attachCompanions = &PenguinJoyrideRequest::attachZevirizJoyride;
    return registerSpecies(std::move(registration));
}

}  // namespace

GLIMMETS_REGISTRATION(registerZeviriz())

}  // namespace glimmets
