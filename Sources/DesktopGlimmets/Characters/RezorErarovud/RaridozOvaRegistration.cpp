#include "RaridozOvaContextMenu.h"
#include "RaridozOvaInteractionCoordinator.h"
#include "RaridozOvaView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/RezorErarovud/RaridozOvaModel.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Characters/RezorErarovud/RaridozOvaRenderer.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return blinkIconAnd(key, "-ride");
}

bool registerRaridozOva() {
    const std::string speciesID(RezorErarovudIdentity::raridozOvaSpeciesID);
    const bool accepted = registerSpecies({
        .speciesID = speciesID,
        .makeBehavior = [] { return std::make_unique<RaridozOvaModel>(RaridozOvaTuning::catalogue()); },
        .makeView = [] { return std::make_unique<RaridozOvaView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "RaridozOvaModel", .adoptsDragFacing = true},
        .viewConformance =
            GlimmetViewConformance{.viewName = "RaridozOvaView", .group = GlimmetViewConformanceGroup::vehicle},
        .menu = &RaridozOvaContextMenu::presentRaridozOvaMenu,
        .preloadCandidateNames = preloadCandidates(speciesID),
        .preloadResourceNames = {"raridoz-ova-grabbed", "raridoz-ova-flying", "raridoz-ova-landing", "raridoz-ova-ride"},
        // Rides need their coordinator and Vuzi's boarding as soon as a kart lives.
        .attachCompanions = [](GlimmetWindowController&) {
            RaridozOvaInteractionCoordinator::installIn(GlimmetRoster::shared());
        },
        .artStems =
            [] {
                using R = PixelArtRaridozOvaRenderer;
                return std::vector<std::string>{R::idleStem, R::grabbedStem, R::flyingStem, R::landingStem,
                                                R::rideStem};
            },
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerRaridozOva())

}  // namespace glimmets
