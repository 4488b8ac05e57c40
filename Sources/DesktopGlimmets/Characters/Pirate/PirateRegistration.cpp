#include "Characters/Pirate/PirateView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Pirate/PirateRenderer.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key).own({"-grabbed-kick", "-idle-blink"}).withKit();
}

}  // namespace

// The Pirate: the host hands him the roaming context every step, and a click reaches his flourish
// through the host's click reaction.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(PirateModel::speciesID),
    .makeBehavior = [] { return std::make_unique<PirateModel>(PirateTuning{}); },
    .makeView = [] { return std::make_unique<PirateView>(); },
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("PirateModel"),
    .viewConformance = GlimmetViewConformance{.viewName = "PirateView"},
    .preloadCandidateNames = preloadCandidates(std::string(PirateModel::speciesID)),
    .preloadResourceNames = {"pirate-grabbed", "pirate-grabbed-kick", "pirate-landing"},
    .artStems = [] { return PixelArtPirateRenderer::allStems(); },
}))

}  // namespace glimmets
