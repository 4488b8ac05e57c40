#include "Characters/BananaTree/BananaTreeView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Interactions/MonkeyBananaTree/MonkeyBananaTreeInteractionCoordinator.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

// The Banana Tree: placed, dragged and thrown by the user; its pickups belong to the Monkeys' coordinator.
GLIMMETS_REGISTRATION(registerSpecies({
    .speciesID = BananaTreeModel::speciesID,
    .makeBehavior = [] { return std::make_unique<BananaTreeModel>(BananaTreeTuning{}); },
    .makeView = [] { return std::make_unique<BananaTreeView>(); },
    .modelConformance = GlimmetModelConformance{.modelName = "BananaTreeModel"},
    .viewConformance = GlimmetViewConformance{.viewName = "BananaTreeView"},
    .attachCompanions = [](GlimmetWindowController&) {
        MonkeyBananaTreeInteractionCoordinator::installIn(GlimmetRoster::shared());
    },
}))

}  // namespace glimmets
