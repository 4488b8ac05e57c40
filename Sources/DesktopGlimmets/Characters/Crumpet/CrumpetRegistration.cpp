#include "Characters/Crumpet/CrumpetView.h"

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
    .speciesID = CrumpetModel::speciesID,
    .makeBehavior = [] { return std::make_unique<CrumpetModel>(CrumpetModel::standardTuning); },
    .makeView = [] { return std::make_unique<CrumpetView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "CrumpetModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "CrumpetView", .adoptsAnimationTicking = true},
    .preloadCandidateNames = preloadCandidates(CrumpetModel::speciesID),
}))

}  // namespace glimmets
