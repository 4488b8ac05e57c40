#include "Characters/Dragon/DragonLifecycleAchievementBridge.h"
#include "Characters/Dragon/DragonView.h"

#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Dragon/DragonRenderer.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view) {
    using namespace GlimmetInteractionSpritePreload;
    return uniqued({"dragon-egg", "dragon-baby", "dragon-baby-blink", "dragon-adult"});
}

}  // namespace

// The Dragon: clicks crack and hatch the egg through its own view; hatching and adulthood go to the
// achievements.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(DragonModel::speciesID),
    .makeBehavior = [] { return DragonLifecycleAchievementBridge::makeModel(GlimmetCreatureServices::achievementSink()); },
    .makeView = [] { return std::make_unique<DragonView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "DragonModel", .adoptsDragFacing = true},
    .viewConformance = GlimmetViewConformance{.viewName = "DragonView"},
    .preloadCandidateNames = preloadCandidates(std::string(DragonModel::speciesID)),
    .preloadResourceNames = {"dragon-egg", "dragon-baby", "dragon-adult"},
    // Rirarez's view draws one of his thirteen poses.
    .artStems = [] { return PixelArtDragonRenderer::stageStems(); },
}))

}  // namespace glimmets
