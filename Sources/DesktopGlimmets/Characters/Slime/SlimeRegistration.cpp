#include "Characters/Slime/SlimeSplatAchievementBridge.h"
#include "Characters/Slime/SlimeStainCompanion.h"
#include "Characters/Slime/SlimeView.h"

#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Slime/SlimeRenderers.h"

namespace glimmets {

// The Slime: thrown, it leaves a stain on the screen; every splat counts as an achievement; two clicks
// clear its stains.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = SlimeModel::speciesID,
    .makeBehavior = [] { return SlimeSplatAchievementBridge::makeDesktopModel(GlimmetCreatureServices::achievementSink()); },
    .makeView = [] { return std::make_unique<SlimeView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "SlimeModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "SlimeView"},
    .preloadCandidateNames = GlimmetInteractionSpritePreload::Row(SlimeModel::speciesID).own({"-sliding"}).withKit(),
    .attachCompanions = [](GlimmetWindowController& host) { SlimeStainCompanion::of(host); },
    .artStems = [] { return PixelArtSlimeRenderer::allStems(); },
}))

}  // namespace glimmets
