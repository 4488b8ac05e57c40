#include "Characters/Parcel/ParcelModel.h"
#include "Characters/Parcel/ParcelView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Characters/Parcel/ParcelRenderer.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key)
        .own({"-idle-blink", "-walk-sheet", "-happy", "-sad", "-sleep", "-working", "-interaction-blink",
              "-interaction-grabbed", "-interaction-flying", "-interaction-landing"})
        .withKit();
}

}  // namespace

// Parcel: a walking box whose click shows an expression; the default menu, nothing of its own.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(ParcelIdentity::speciesID),
    .makeBehavior = [] { return std::make_unique<ParcelModel>(ParcelTuning{}); },
    .makeView = [] { return std::make_unique<ParcelView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ParcelModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ParcelView", .group = GlimmetViewConformanceGroup::own},
    .preloadCandidateNames = preloadCandidates(std::string(ParcelIdentity::speciesID)),
    .preloadResourceNames = {"parcel-interaction-grabbed", "parcel-interaction-flying", "parcel-interaction-landing"},
    // The poses with their second choices, the interaction pictures and the walk sheet.
    .artStems = [] { return ParcelArt::allStems(); },
}))

}  // namespace glimmets
