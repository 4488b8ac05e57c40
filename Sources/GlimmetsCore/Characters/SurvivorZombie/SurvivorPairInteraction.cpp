/*
 * Implements the choice of the next pair beat, the reservation book and the pair policy checks.
 * The book keeps two maps in step: reservations_ maps a scout id to its whole pair, and
 * scrapperToScout_ maps a scrapper id back to its scout. tryClaim writes both maps and release
 * erases from both, so neither keeps half a pair. The policy functions are plain tests, and any
 * non-finite distance or cooldown fails them.
 */
#include "Characters/SurvivorZombie/SurvivorPairInteraction.h"

#include <cmath>

namespace glimmets {

SurvivorPairBeat SurvivorPairBeats::next(bool greetingReady, double greetingChance, const UnitRandom& randomUnit) {
    // The greeting draw happens only when greetingReady is true, so a call without it uses one
    // draw. Example: ready, chance 0.12, draws 0.3 then 0.7 gives backToBack.
    if (greetingReady && randomUnit() < greetingChance) return SurvivorPairBeat::greeting;
    // A draw of exactly 0.5 picks backToBack.
    return randomUnit() < 0.5 ? SurvivorPairBeat::scoutReport : SurvivorPairBeat::backToBack;
}

std::optional<SurvivorPairReservation> SurvivorPairInteraction::reservation(std::string_view scoutId) const {
    const auto found = reservations_.find(std::string(scoutId));
    if (found == reservations_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> SurvivorPairInteraction::owner(std::string_view scrapperId) const {
    const auto found = scrapperToScout_.find(std::string(scrapperId));
    if (found == scrapperToScout_.end()) return std::nullopt;
    return found->second;
}

bool SurvivorPairInteraction::tryClaim(const std::string& scoutId, const std::string& scrapperId) {
    const SurvivorPairReservation wanted{scoutId, scrapperId};
    // Example: with {A,B} held, tryClaim(A,C) fails here and tryClaim(D,B) fails below;
    // tryClaim(A,B) passes both checks.
    if (const auto held = reservations_.find(scoutId); held != reservations_.end() && held->second != wanted) {
        return false;
    }
    if (const auto owned = scrapperToScout_.find(scrapperId); owned != scrapperToScout_.end() && owned->second != scoutId) {
        return false;
    }
    // Nothing is written until both checks pass, so a refused claim changes neither map.
    reservations_[scoutId] = wanted;
    scrapperToScout_[scrapperId] = scoutId;
    return true;
}

void SurvivorPairInteraction::release(const std::optional<std::string>& scoutId,
                                      const std::optional<std::string>& scrapperId) {
    if (scoutId) {
        if (const auto held = reservations_.find(*scoutId); held != reservations_.end()) {
            const auto owned = scrapperToScout_.find(held->second.scrapperId);
            // The scrapper's back-link is erased only if it still names this scout.
            if (owned != scrapperToScout_.end() && owned->second == *scoutId) scrapperToScout_.erase(owned);
            reservations_.erase(held);
        }
    }
    if (scrapperId) {
        if (const auto owned = scrapperToScout_.find(*scrapperId); owned != scrapperToScout_.end()) {
            // When both ids of one pair are given, the scout branch has already erased this link,
            // so this branch finds nothing.
            reservations_.erase(owned->second);
            scrapperToScout_.erase(owned);
        }
    }
}

void SurvivorPairInteraction::reset() {
    reservations_.clear();
    scrapperToScout_.clear();
}

// Example: distance 300 with cooldown 0 can start; 300.5 cannot, and neither can a NaN cooldown.
bool SurvivorPairPolicy::canStart(double distance, double cooldownRemaining) {
    return std::isfinite(distance) && distance <= maximumStartDistance && std::isfinite(cooldownRemaining) &&
           cooldownRemaining <= 0;
}

bool SurvivorPairPolicy::shouldDistanceReset(double distance) {
    // For finite distances this and shouldRetainAssignment split at 420: 420 is retained and 420.5
    // resets. A non-finite distance does neither.
    return std::isfinite(distance) && distance > resetDistance;
}

bool SurvivorPairPolicy::shouldRetainAssignment(double distance) {
    return std::isfinite(distance) && distance <= resetDistance;
}

bool SurvivorPairPolicy::canAcquireParticipant(bool present, bool dragging, bool heldByMagnet, bool airborne,
                                               bool threatLocked, bool celebrating, bool outcomeLocked) {
    // Any one blocking flag, or absence, refuses the survivor.
    return present && !dragging && !heldByMagnet && !airborne && !threatLocked && !celebrating && !outcomeLocked;
}

bool SurvivorPairPolicy::shouldCancelForManipulation(bool dragging, bool heldByMagnet) {
    return dragging || heldByMagnet;
}

}  // namespace glimmets
