#include "Characters/CaffeinatedChibi/CaffeinatedChibiView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key).own({"-sip"}).run("-walk", 0, 5).withKit();
}

}  // namespace

GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = CaffeinatedChibiModel::speciesID,
    .makeBehavior = [] { return std::make_unique<CaffeinatedChibiModel>(CaffeinatedChibiTuning{}); },
    .makeView = [] { return std::make_unique<CaffeinatedChibiView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "CaffeinatedChibiModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "CaffeinatedChibiView"},
    .preloadCandidateNames = preloadCandidates(CaffeinatedChibiModel::speciesID),
}))

}  // namespace glimmets
