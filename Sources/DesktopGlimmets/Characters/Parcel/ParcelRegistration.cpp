#include "Characters/Parcel/ParcelModel.h"
#include "Characters/Parcel/ParcelView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

// Parcel: a walking box whose click shows an expression; the default menu, nothing of its own.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(ParcelIdentity::speciesID),
    .makeBehavior = [] { return std::make_unique<ParcelModel>(ParcelTuning{}); },
    .makeView = [] { return std::make_unique<ParcelView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ParcelModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "ParcelView", .group = GlimmetViewConformanceGroup::own},
    .preloadResourceNames = {"parcel-interaction-grabbed", "parcel-interaction-flying", "parcel-interaction-landing"},
}))

}  // namespace glimmets
