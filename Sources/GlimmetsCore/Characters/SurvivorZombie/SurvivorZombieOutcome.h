#pragma once

#include "Characters/SurvivorZombie/SurvivorState.h"
#include "Characters/SurvivorZombie/SurvivorZombieConversion.h"
#include "Characters/SurvivorZombie/ZombieState.h"
#include "Motion/MotionMath.h"

#include <cstdint>

namespace glimmets {

enum class SurvivorZombieEncounterWinner : std::uint8_t { survivor, zombie };

// Who wins an encounter and which species a loser turns into.
namespace SurvivorZombieOutcome {

// Not read by the system: the buried and turning phases take their lengths from the tunings.
inline constexpr double dormantDuration = 120;

// The survivor's chance to win against that zombie.
double survivorWinChance(SurvivorProfile survivor, ZombieProfile zombie);
// One draw; the survivor wins below its chance, so a draw equal to it is the zombie's.
SurvivorZombieEncounterWinner winner(SurvivorProfile survivor, ZombieProfile zombie, const UnitRandom& randomUnit);

using SurvivorZombieConversion::survivorSpeciesId;
using SurvivorZombieConversion::zombieSpeciesId;

}  // namespace SurvivorZombieOutcome

// The timed aftermath of one losing creature: a beaten zombie falls, lies buried and rises; a beaten
// survivor is downed and turns until it is converted. Advanced by the encounter coordinator.
struct SurvivorZombieOutcomeSession {
    enum class Phase : std::uint8_t { zombieFall, zombieBuried, zombieRising, survivorDowned, survivorTurning };
    enum class Event : std::uint8_t { none, bury, rise, recovered, startTurning, convert };

    Phase phase = Phase::zombieFall;
    double elapsed = 0;

    static SurvivorZombieOutcomeSession zombieDefeat() { return {Phase::zombieFall, 0}; }
    static SurvivorZombieOutcomeSession survivorDefeat() { return {Phase::survivorDowned, 0}; }

    bool isZombieActor() const { return phase <= Phase::zombieRising; }
    bool canRescueFromInfection() const { return !isZombieActor(); }

    // Adds the time (a negative one adds nothing) and moves on at the phase's length, dropping the
    // time beyond it. `recovered` and `convert` repeat on every later call.
    Event advance(double deltaTime, double fallDuration, double buriedDuration, double risingDuration,
                  double downedDuration, double turningDuration);
    // Buried only: rising from 0.
    bool wakeFromBurial();
    // Downed or turning: the phase starts over.
    bool rescueFromInfection();

    bool operator==(const SurvivorZombieOutcomeSession&) const = default;
};

}  // namespace glimmets
