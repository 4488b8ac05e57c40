/*
 * Registers the survivor-zombie pair act for every survivor and zombie species, with a callback
 * that installs the survivor pair, zombie pair and survivor-zombie coordinators into the roster.
 */
#include "Interactions/SurvivorZombie/SurvivorPairInteractionCoordinator.h"
#include "Interactions/SurvivorZombie/SurvivorZombieInteractionCoordinator.h"
#include "Interactions/SurvivorZombie/ZombiePairInteractionCoordinator.h"

#include "Characters/SurvivorZombie/SurvivorZombieKinds.h"
#include "Runtime/Catalog/GlimmetPairActRegistration.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

namespace {

// Their joint acts need the coordinators as soon as one of them lives.
void installCoordinators(GlimmetRoster& roster) {
    // Each installIn works on its own roster slot, so the three calls do not disturb one another.
    SurvivorPairInteractionCoordinator::installIn(roster);
    ZombiePairInteractionCoordinator::installIn(roster);
    SurvivorZombieInteractionCoordinator::installIn(roster);
}

std::vector<std::string> everySurvivorAndZombie() {
    std::vector<std::string> ids;
    // The ids are the keys of both kinds' species tables, survivors first.
    for (const auto& row : SurvivorKind::species) ids.emplace_back(row.first);
    for (const auto& row : ZombieKind::species) ids.emplace_back(row.first);
    return ids;
}

}  // namespace

// The id list is built once, here, from the species tables as they stand at registration.
GLIMMETS_REGISTRATION(registerPairAct(
    GlimmetPairActRegistration::installedBy("survivor-zombie", everySurvivorAndZombie(), &installCoordinators)))

}  // namespace glimmets
