#include "BoosterMenu.h"
#include "BoosterRocketInteractionCoordinator.h"
#include "BoosterView.h"

#include "Characters/Booster/BoosterIdentity.h"
#include "Characters/Booster/BoosterModel.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

// Rirarez: the walker who rests three minutes at the edge he walked into. His poses are decoded at
// registration, so that his view never waits on one and his layout is measured from them.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(BoosterIdentity::speciesID),
    .makeBehavior = [] { return std::make_unique<BoosterModel>(BoosterTuning(-1700, 42, 1.6, 0.32, 0.02, 0.4, 0.12, 180)); },
    .makeView = [] { return std::make_unique<BoosterView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "BoosterModel",
                                                .adoptsDragFacing = true,
                                                .adoptsStandStillControlling = true,
                                                .adoptsInteractionControlled = true},
    .viewConformance = GlimmetViewConformance{.viewName = "BoosterView"},
    .menuSection = BoosterMenu::appendSection,
    .preloadResourceNames = {BoosterPoseRegistration::stems.begin(), BoosterPoseRegistration::stems.end()},
    // He boards a ship he walks into or is dropped on, so the rides come with him.
    .attachCompanions = [](GlimmetWindowController&) { BoosterRocketInteractionCoordinator::installIn(GlimmetRoster::shared()); },
    .artStems =
        [] {
            return std::vector<std::string>(BoosterPoseRegistration::stems.begin(), BoosterPoseRegistration::stems.end());
        },
}))

}  // namespace glimmets
