#include "Characters/Grandson/GrandsonView.h"

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Runtime/Catalog/GlimmetConformanceRows.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

namespace glimmets {

namespace {

// Worth decoding before a first throw, where the bundle has them.
std::vector<std::string> preloadCandidates(std::string_view key) {
    using namespace GlimmetInteractionSpritePreload;
    return Row(key).own({"-idle-blink", "-pleased", "-sandal-hit-scorpion", "-sandal-hit-prone"}).withKit();
}

}  // namespace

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
    .modelConformance = GlimmetConformanceRows::dragFacingAndStandStill("GrandsonModel"),
    .viewConformance = GlimmetViewConformance{.viewName = "GrandsonView"},
    .preloadCandidateNames = preloadCandidates(std::string(GrandsonModel::speciesID)),
    .preloadResourceNames = {"grandson-grabbed", "grandson-flying", "grandson-landing", "grandson-pleased"},
}))

}  // namespace glimmets
