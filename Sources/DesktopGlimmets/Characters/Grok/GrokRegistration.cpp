#include "Characters/Grok/GrokView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return plainWalker(key, 5);
}

}  // namespace

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = GrokModel::speciesID,
    .makeBehavior = [] { return std::make_unique<GrokModel>(GrokTuning{}); },
    .makeView = [] { return std::make_unique<GrokView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "GrokModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "GrokView", .adoptsAnimationTicking = true},
    .preloadCandidateNames = preloadCandidates(GrokModel::speciesID),
}))

}  // namespace glimmets
