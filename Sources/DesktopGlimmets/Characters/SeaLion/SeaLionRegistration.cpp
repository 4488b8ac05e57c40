#include "Characters/SeaLion/SeaLionView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/SeaLion/SeaLionRenderer.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key).own({"-stool-idle", "-grabbed-human-hand"}).withKit();
}

}  // namespace

// The sea lion: the host's click starts its watch and putting it away seats it idle again (both through
// the model's capabilities).
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(SeaLionModel::speciesID),
    .makeBehavior = [] { return std::make_unique<SeaLionModel>(); },
    .makeView = [] { return std::make_unique<SeaLionView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "SeaLionModel", .adoptsInteractionControlled = true},
    .viewConformance = GlimmetViewConformance{.viewName = "SeaLionView"},
    .preloadCandidateNames = preloadCandidates(std::string(SeaLionModel::speciesID)),
    .preloadResourceNames = {"sea-lion-grabbed", "sea-lion-grabbed-human-hand", "sea-lion-airborne", "sea-lion-landing"},
    // The stills, each sequence's first two frames and every numbered frame the bundle holds.
    .artStems = [] { return PixelArtSeaLionRenderer().allStems(); },
}))

}  // namespace glimmets
