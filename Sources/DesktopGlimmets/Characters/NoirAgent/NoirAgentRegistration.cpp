#include "Characters/NoirAgent/NoirAgentView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return blinkAndIcon(key);
}

}  // namespace

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(NoirAgentModel::speciesID),
    .makeBehavior = [] { return std::make_unique<NoirAgentModel>(NoirAgentTuning{}); },
    .makeView = [] { return std::make_unique<NoirAgentView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "NoirAgentModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "NoirAgentView", .adoptsAnimationTicking = true},
    .preloadCandidateNames = preloadCandidates(std::string(NoirAgentModel::speciesID)),
}))

}  // namespace glimmets
