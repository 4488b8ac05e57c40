#include "Characters/Beaker/BeakerView.h"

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
    .speciesID = BeakerModel::speciesID,
    .makeBehavior = [] { return std::make_unique<BeakerModel>(BeakerModel::standardTuning); },
    .makeView = [] { return std::make_unique<BeakerView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "BeakerModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "BeakerView", .adoptsAnimationTicking = true},
    .preloadCandidateNames = preloadCandidates(BeakerModel::speciesID),
}))

}  // namespace glimmets
