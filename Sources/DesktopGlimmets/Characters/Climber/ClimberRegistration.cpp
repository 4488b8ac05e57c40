#include "Characters/Climber/ClimberModel.h"
#include "Characters/Climber/ClimberNestCompanion.h"
#include "Characters/Climber/ClimberView.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Climber/ClimberNest.h"
#include "Characters/Climber/ClimberRenderers.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view) {
    using namespace GlimmetInteractionSpritePreload;
    return uniqued({"spider-walking", "spider-grabbed", "spider-flying", "spider-climbing"});
}

}  // namespace

// The Climber: a spider heading for the top-right corner, where it spins its web and hatches its brood.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = ClimberModel::speciesID,
    .makeBehavior = [] { return std::make_unique<ClimberModel>(ClimberTuning{}, ScreenCorner::topRight); },
    .makeView = [] { return std::make_unique<ClimberView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ClimberModel", .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ClimberView", .group = GlimmetViewConformanceGroup::own},
    .preloadCandidateNames = preloadCandidates(ClimberModel::speciesID),
    .attachCompanions = [](GlimmetWindowController& spider) { ClimberNestCompanion::attachTo(spider); },
    .artStems =
        [] {
            std::vector<std::string> stems = PixelArtClimberRenderer::allStems();
            stems.emplace_back(ClimberWebArt::stem);
            return stems;
        },
}))

}  // namespace glimmets
