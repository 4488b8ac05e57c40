/*
 * Decides who wins an encounter from a fixed chance for each pair of survivor and zombie profiles.
 * It also times the loser's aftermath as a small phase machine. advance adds time, steps through
 * the phases and reports each change as an Event for the caller to act on. wakeFromBurial and
 * rescueFromInfection let the caller cut a phase short or restart its timer.
 */
#include "Characters/SurvivorZombie/SurvivorZombieOutcome.h"

namespace glimmets {

double SurvivorZombieOutcome::survivorWinChance(SurvivorProfile survivor, ZombieProfile zombie) {
    const bool scout = survivor == SurvivorProfile::scout;
    // Against a shambler, a scout has 0.52 and any other survivor 0.58. Against any other zombie,
    // the chances are 0.42 and 0.48.
    if (zombie == ZombieProfile::shambler) return scout ? 0.52 : 0.58;
    return scout ? 0.42 : 0.48;
}

SurvivorZombieEncounterWinner SurvivorZombieOutcome::winner(SurvivorProfile survivor, ZombieProfile zombie,
                                                            const UnitRandom& randomUnit) {
    // A draw of 0.5 for a scout against a shambler (chance 0.52) goes to the survivor.
    return randomUnit() < survivorWinChance(survivor, zombie) ? SurvivorZombieEncounterWinner::survivor
                                                              : SurvivorZombieEncounterWinner::zombie;
}

SurvivorZombieOutcomeSession::Event SurvivorZombieOutcomeSession::advance(double deltaTime, double fallDuration,
                                                                          double buriedDuration,
                                                                          double risingDuration,
                                                                          double downedDuration,
                                                                          double turningDuration) {
    // NaN also fails this test, so it adds nothing.
    if (deltaTime > 0) elapsed += deltaTime;
    // Setting elapsed back to 0 drops any overshoot. With a fall of 0.5 s and 0.7 s elapsed, the
    // call reports bury and starts the buried phase at 0. So each call makes at most one phase
    // change.
    const auto moveOn = [this](Phase next, Event event) {
        phase = next;
        elapsed = 0;
        return event;
    };
    switch (phase) {
    case Phase::zombieFall:
        if (elapsed >= fallDuration) return moveOn(Phase::zombieBuried, Event::bury);
        break;
    case Phase::zombieBuried:
        if (elapsed >= buriedDuration) return moveOn(Phase::zombieRising, Event::rise);
        break;
    case Phase::zombieRising:
        // This phase is the last one and is never left. elapsed keeps growing, and every later
        // call returns recovered again.
        if (elapsed >= risingDuration) return Event::recovered;
        break;
    case Phase::survivorDowned:
        if (elapsed >= downedDuration) return moveOn(Phase::survivorTurning, Event::startTurning);
        break;
    case Phase::survivorTurning:
        // The same holds here: the turning phase stays, and convert repeats until the caller ends
        // the session.
        if (elapsed >= turningDuration) return Event::convert;
        break;
    }
    return Event::none;
}

bool SurvivorZombieOutcomeSession::wakeFromBurial() {
    if (phase != Phase::zombieBuried) return false;
    // Skips whatever buried time is left; rising starts its full length from 0.
    phase = Phase::zombieRising;
    elapsed = 0;
    return true;
}

bool SurvivorZombieOutcomeSession::rescueFromInfection() {
    if (!canRescueFromInfection()) return false;
    // The phase is kept and only its timer restarts, so turning has to run its whole length again.
    elapsed = 0;
    return true;
}

}  // namespace glimmets
