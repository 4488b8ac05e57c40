#include "Characters/Sleeper/SleeperView.h"

#include "Characters/Sleeper/SleeperLandingAchievementBridge.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Sleeper/SleeperRenderers.h"

namespace glimmets {

// The Sleeper: sleeps where it is put, picked up at the press; every landing counts as an achievement.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = SleeperModel::speciesID,
    .makeBehavior = [] { return SleeperLandingAchievementBridge::makeDesktopModel(GlimmetCreatureServices::achievementSink()); },
    .makeView = [] { return std::make_unique<SleeperView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "SleeperModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "SleeperView"},
    .artStems = [] { return PixelArtSleeperRenderer::allStems(); },
}))

}  // namespace glimmets
