#include "Characters/Paratrooper/GlimmetView.h"
#include "Characters/Paratrooper/MacParatrooperSync.h"
#include "Characters/Paratrooper/ParatrooperDesktopAchievements.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Paratrooper/PixelArtParatrooperRenderer.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key).stems({"parachute"}).withKit();
}

}  // namespace

// The default launch creature: its landings count as achievements; its view restores from its
// parachute size whatever the pose, so its view row is its own; its saved place goes to the companion
// record.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = "paratrooper",
    .makeBehavior = [] { return ParatrooperLandingAchievementBridge::makeDesktopModel(GlimmetCreatureServices::achievementSink()); },
    .makeView = [] { return std::make_unique<GlimmetView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ParatrooperModel", .adoptsInteractionControlled = true},
    .viewConformance = GlimmetViewConformance{.viewName = "GlimmetView", .group = GlimmetViewConformanceGroup::own},
    .preloadCandidateNames = preloadCandidates("paratrooper"),
    .attachCompanions = [](GlimmetWindowController& host) { MacParatrooperSync::attachTo(host); },
    .artStems =
        [] {
            std::vector<std::string> stems{"parachute"};
            for (auto state : {ParatrooperState::idle, ParatrooperState::grabbed, ParatrooperState::controlled,
                               ParatrooperState::thrown, ParatrooperState::falling, ParatrooperState::parachuting,
                               ParatrooperState::landing, ParatrooperState::stowed}) {
                stems.push_back(PixelArtParatrooperRenderer::bodyStem(state));
            }
            return stems;
        },
}))

}  // namespace glimmets
