#include "Characters/SurfaceCreatures/ScreenWalkerFloorCompanion.h"
#include "Characters/SurfaceCreatures/ScreenWalkerView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

// The Screen Walker: the host tells it when it reaches the floor; a click flips it.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = std::string(ScreenWalkerModel::speciesID),
    .makeBehavior = [] { return std::make_unique<ScreenWalkerModel>(ScreenWalkerTuning{}); },
    .makeView = [] { return std::make_unique<ScreenWalkerView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "ScreenWalkerModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "ScreenWalkerView"},
    .preloadResourceNames = {"catapiller-grabbed", "catapiller-flying", "catapiller-flipping"},
    .attachCompanions =
        [](GlimmetWindowController& host) { host.addCompanion(std::make_unique<ScreenWalkerFloorCompanion>()); },
}))

}  // namespace glimmets
