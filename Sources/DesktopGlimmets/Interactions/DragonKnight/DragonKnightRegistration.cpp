#include "Interactions/DragonKnight/DragonKnightBattleCoordinator.h"

#include "Characters/Dragon/DragonModel.h"
#include "Characters/Knight/KnightModel.h"
#include "Runtime/Catalog/GlimmetPairActRegistration.h"

namespace glimmets {

// The battle, with the dragon's fire, as soon as either lives.
GLIMMETS_REGISTRATION(registerPairAct(GlimmetPairActRegistration::installedBy(
    "dragon-knight", {std::string(DragonModel::speciesID), std::string(KnightModel::speciesID)},
    &DragonKnightBattleCoordinator::installIn)))

}  // namespace glimmets
