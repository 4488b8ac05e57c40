#pragma once

#include "Characters/SurvivorZombie/SurvivorZombieOutcome.h"

#include <cstddef>
#include <string>
#include <vector>

namespace glimmets {

// What happened between survivors and zombies. The ids are filled for conversions and restores, the
// winner for a resolved encounter.
struct SurvivorZombieActivityEvent {
    enum class Kind : std::uint8_t {
        encounterResolved,
        survivorConverted,
        survivorRestored,
        burialWokenEarly,
        survivorRescuedFromInfection,
    };

    Kind kind = Kind::encounterResolved;
    SurvivorZombieEncounterWinner winner = SurvivorZombieEncounterWinner::survivor;
    std::string fromSpeciesId;
    std::string toSpeciesId;

    static SurvivorZombieActivityEvent encounterResolved(SurvivorZombieEncounterWinner winner) {
        return {Kind::encounterResolved, winner, {}, {}};
    }
    static SurvivorZombieActivityEvent survivorConverted(std::string fromSpeciesId, std::string toSpeciesId) {
        return {Kind::survivorConverted, {}, std::move(fromSpeciesId), std::move(toSpeciesId)};
    }
    static SurvivorZombieActivityEvent survivorRestored(std::string fromSpeciesId, std::string toSpeciesId) {
        return {Kind::survivorRestored, {}, std::move(fromSpeciesId), std::move(toSpeciesId)};
    }
    static SurvivorZombieActivityEvent burialWokenEarly() { return {Kind::burialWokenEarly, {}, {}, {}}; }
    static SurvivorZombieActivityEvent survivorRescuedFromInfection() {
        return {Kind::survivorRescuedFromInfection, {}, {}, {}};
    }

    bool operator==(const SurvivorZombieActivityEvent&) const = default;
};

// The process's survivor-zombie events, oldest first; not persisted. Only the newest `capacity` are
// kept, so an app that runs for weeks does not grow it. Any thread.
namespace SurvivorZombieActivityLog {

inline constexpr std::size_t capacity = 256;

void record(SurvivorZombieActivityEvent event);
std::vector<SurvivorZombieActivityEvent> recordedEvents();
void reset();

}  // namespace SurvivorZombieActivityLog

}  // namespace glimmets
