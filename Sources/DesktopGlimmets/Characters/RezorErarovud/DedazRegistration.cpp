#include "DedazView.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

bool registerDedaz() {
    return registerSpecies({
        .speciesID = std::string(RezorErarovudIdentity::dedazSpeciesID),
        .makeBehavior = [] { return std::make_unique<DedazModel>(DedazTuning::catalogue()); },
        .makeView = [] { return std::make_unique<DedazView>(); },
        .modelConformance = GlimmetModelConformance{.modelName = "DedazModel", .adoptsDragFacing = true},
        .viewConformance =
            GlimmetViewConformance{.viewName = "DedazView", .group = GlimmetViewConformanceGroup::vehicle},
        .preloadResourceNames = {"dedaz-grabbed", "dedaz-flying", "dedaz-landing", "dedaz-ride"},
    });
}

}  // namespace

GLIMMETS_REGISTRATION(registerDedaz())

}  // namespace glimmets
