#include "Characters/Grandson/GrandsonView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

// The Grandson: a click pleases him; the rare-life director offers his check-noticed mischief, so he
// starts none on his own.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(GrandsonModel::speciesID),
    .makeBehavior =
        [] {
            auto model = std::make_unique<GrandsonModel>(Uuid::random(), GrandsonTuning{});
            model->setAutonomousRareLifeOffersEnabled(false);
            return model;
        },
    .makeView = [] { return std::make_unique<GrandsonView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "GrandsonModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true},
    .viewConformance = GlimmetViewConformance{.viewName = "GrandsonView"},
    .preloadResourceNames = {"grandson-grabbed", "grandson-flying", "grandson-landing", "grandson-pleased"},
}))

}  // namespace glimmets
