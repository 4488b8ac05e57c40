#include "Characters/Knight/KnightView.h"

#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

// The Knight: a click reaches his slash and victory through the host's click reaction.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(KnightModel::speciesID),
    .makeBehavior = [] { return std::make_unique<KnightModel>(KnightTuning{}); },
    .makeView = [] { return std::make_unique<KnightView>(); },
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("KnightModel"),
    .viewConformance = GlimmetViewConformance{.viewName = "KnightView"},
    .preloadResourceNames = {"knight-grabbed", "knight-flying", "knight-landing"},
}))

}  // namespace glimmets
