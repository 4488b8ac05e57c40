#include "Interactions/MonkeyBananaTree/MonkeyBananaTreeInteractionCoordinator.h"

#include "Characters/BananaTree/BananaTreeModel.h"
#include "Characters/Monkey/MonkeyModel.h"
#include "Runtime/Catalog/GlimmetPairActRegistration.h"

namespace glimmets {

// The monkeys' hunt, with the tree's pickups, as soon as either lives.
GLIMMETS_REGISTRATION(registerPairAct(GlimmetPairActRegistration::installedBy(
    "monkey-banana-tree", {std::string(MonkeyModel::speciesID), std::string(BananaTreeModel::speciesID)},
    &MonkeyBananaTreeInteractionCoordinator::installIn)))

}  // namespace glimmets
