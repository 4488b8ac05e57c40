#include "Characters/Balloon/BalloonView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key).own({"-rising"}).withKit();
}

}  // namespace

// The Balloon: it floats up and settles at the top edge; the clown's released balloon is this creature.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = BalloonModel::speciesID,
    .makeBehavior = [] { return std::make_unique<BalloonModel>(BalloonTuning{}); },
    .makeView = [] { return std::make_unique<BalloonView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "BalloonModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "BalloonView"},
    .preloadCandidateNames = preloadCandidates(BalloonModel::speciesID),
    .preloadResourceNames = {"balloon-grabbed", "balloon-rising"},
}))

}  // namespace glimmets
