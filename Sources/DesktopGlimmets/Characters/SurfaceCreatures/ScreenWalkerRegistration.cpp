#include "Characters/SurfaceCreatures/ScreenWalkerFloorCompanion.h"
#include "Characters/SurfaceCreatures/ScreenWalkerView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Characters/SurfaceCreatures/ScreenWalkerRenderers.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view) {
    using namespace GlimmetInteractionSpritePreload;
    return withThrowKit("catapiller", {"catapiller-walking"});
}

}  // namespace

// The Screen Walker: the host tells it when it reaches the floor; a click flips it.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(ScreenWalkerModel::speciesID),
    .makeBehavior = [] { return std::make_unique<ScreenWalkerModel>(ScreenWalkerTuning{}); },
    .makeView = [] { return std::make_unique<ScreenWalkerView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ScreenWalkerModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "ScreenWalkerView"},
    .preloadCandidateNames = preloadCandidates(std::string(ScreenWalkerModel::speciesID)),
    .preloadResourceNames = {"catapiller-grabbed", "catapiller-flying", "catapiller-flipping"},
    .attachCompanions =
        [](GlimmetWindowController& host) { host.addCompanion(std::make_unique<ScreenWalkerFloorCompanion>()); },
    .artStems = [] { return PixelArtScreenWalkerRenderer::allStems(); },
}))

}  // namespace glimmets
