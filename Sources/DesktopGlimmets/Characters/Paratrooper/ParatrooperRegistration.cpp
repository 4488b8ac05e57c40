#include "Characters/Paratrooper/ParatrooperDesktopAchievements.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Core/GlimmetViewConformance.h"
#include "Characters/Paratrooper/GlimmetView.h"

namespace glimmets {

// The default launch creature: its landings count as achievements; the host's reference view draws it.
GLIMMETS_REGISTRATION(registerCreature(
    "paratrooper", [] { return ParatrooperLandingAchievementBridge::makeDesktopModel(GlimmetCreatureServices::achievementSink()); },
    [] { return std::make_unique<GlimmetView>(); }))
GLIMMETS_REGISTRATION(registerModelConformance({.modelName = "ParatrooperModel", .adoptsInteractionControlled = true}))
// Restores from its parachute size whatever the pose: its own row.
GLIMMETS_REGISTRATION(registerViewConformance({.viewName = "GlimmetView", .group = GlimmetViewConformanceGroup::own}))

}  // namespace glimmets
