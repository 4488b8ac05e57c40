/*
 * Implements the teardown plan for each reason and the phase moves of a pair session. Each move
 * checks the phase first, and when it is called out of order it returns false or does nothing,
 * leaving every field unchanged.
 */
#include "Characters/SurvivorZombie/SurvivorPairSession.h"

#include "Collection/GlimmetTextTrimming.h"

namespace glimmets {

SurvivorPairTeardownPlan SurvivorPairTeardownPlan::plan(SurvivorPairTeardownReason reason) {
    using R = SurvivorPairTeardownReason;
    // Every reason ends the poses and releases the reservation. Only removal or dismissal also
    // clears the assignment, and only completed counts as success.
    const bool forgets = reason == R::participantRemoved || reason == R::dismissed;
    return {true, true, forgets, reason == R::completed};
}

bool SurvivorPairSession::begin(std::string_view scout, std::string_view scrapper, SurvivorPairBeat chosen) {
    if (phase != SurvivorPairSessionPhase::idle) return false;
    std::string scoutTrimmed = trimmingWhitespaceAndNewlines(scout);
    std::string scrapperTrimmed = trimmingWhitespaceAndNewlines(scrapper);
    // An id made only of whitespace trims to empty and is refused.
    if (scoutTrimmed.empty() || scrapperTrimmed.empty()) return false;
    // The generation grows only after every check passes, so refused starts are not counted.
    ++generation;
    scoutId = std::move(scoutTrimmed);
    scrapperId = std::move(scrapperTrimmed);
    beat = chosen;
    terminalReason.reset();
    successEmitted = false;
    phase = SurvivorPairSessionPhase::live;
    return true;
}

bool SurvivorPairSession::complete() {
    if (!isLive()) return false;
    terminalReason = SurvivorPairTeardownReason::completed;
    successEmitted = true;
    phase = SurvivorPairSessionPhase::terminal;
    return true;
}

bool SurvivorPairSession::cancel(SurvivorPairTeardownReason reason) {
    // Refusing completed here means success can come only through complete().
    if (!isLive() || reason == SurvivorPairTeardownReason::completed) return false;
    terminalReason = reason;
    successEmitted = false;
    phase = SurvivorPairSessionPhase::terminal;
    return true;
}

void SurvivorPairSession::resetAfterTerminal() {
    // The generation is kept, so it keeps counting across sessions.
    if (!isTerminal()) return;
    scoutId.reset();
    scrapperId.reset();
    beat.reset();
    terminalReason.reset();
    successEmitted = false;
    phase = SurvivorPairSessionPhase::idle;
}

}  // namespace glimmets
