/*
 * Carries out the domino faint's decisions and the clock that spaces its links. shouldStart gates
 * a chain on species and reduced motion. nextInChain and nearestIdleNeighbor scan the candidate
 * span once each and return a pointer into it, or null. SillyBillyDominoClock holds at most one
 * pending goat, counts down on tick, then hands that id back once and clears itself.
 */
#include "Characters/SillyBillies/SillyBillyDomino.h"

#include <cmath>

namespace glimmets {

namespace SillyBillyDomino {

bool shouldStart(std::string_view sourceSpeciesID, bool reducedMotion) {
    return !reducedMotion && sourceSpeciesID == SillyBillyGroupGag::tippySpeciesID;
}

// Manhattan distance with no reach limit, so idle and walking goats anywhere qualify. The strict <
// keeps the first listed on a tie. From (0, 0), a goat at (100, 10) scores 110 and beats one at
// (60, 60), which scores 120.
const SillyBillyDominoCandidate* nextInChain(std::string_view sourceID, double floorX, double floorY,
                                             std::span<const SillyBillyDominoCandidate> among,
                                             const IDSet& excluding, bool reducedMotion) {
    if (reducedMotion) return nullptr;
    const SillyBillyDominoCandidate* best = nullptr;
    double bestDistance = 0;
    for (const SillyBillyDominoCandidate& candidate : among) {
        if (candidate.availability == SillyBillyDominoAvailability::blocked || candidate.id == sourceID ||
            !isFloorGoat(candidate.speciesID) || excluding.contains(candidate.id)) {
            continue;
        }
        const double distance = std::abs(candidate.floorX - floorX) + std::abs(candidate.floorY - floorY);
        if (best == nullptr || distance < bestDistance) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    return best;
}

const SillyBillyDominoCandidate* nearestIdleNeighbor(std::string_view sourceID, double floorX, double floorY,
                                                     std::span<const SillyBillyDominoCandidate> among,
                                                     bool reducedMotion) {
    if (reducedMotion) return nullptr;
    const SillyBillyDominoCandidate* best = nullptr;
    double bestDistance = 0;
    for (const SillyBillyDominoCandidate& candidate : among) {
        if (candidate.availability != SillyBillyDominoAvailability::idle || candidate.id == sourceID ||
            !isFloorGoat(candidate.speciesID)) {
            continue;
        }
        const double distance = std::abs(candidate.floorX - floorX);
        // Only the horizontal distance ranks. Both limits are inclusive: dx 180 with dy 48 passes,
        // while dx 181 is skipped.
        if (distance > horizontalReach || std::abs(candidate.floorY - floorY) > floorYTolerance) continue;
        if (best == nullptr || distance < bestDistance) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    return best;
}

bool canDeliverFaint(const SillyBillyDominoCandidate& to, bool reducedMotion) {
    // Idle and walking goats both accept a faint; only blocked goats and species that are not
    // floor goats refuse.
    return !reducedMotion && isFloorGoat(to.speciesID) && to.availability != SillyBillyDominoAvailability::blocked;
}

}  // namespace SillyBillyDomino

bool SillyBillyDominoClock::arm(std::string_view neighborID, double stagger) {
    if (isPending() || neighborID.empty() || !std::isfinite(stagger) || stagger <= 0) return false;
    pendingNeighborID_ = SillyBillyGoatID(neighborID);
    remaining_ = stagger;
    return true;
}

std::optional<SillyBillyGoatID> SillyBillyDominoClock::tick(double deltaTime) {
    if (!isPending() || !std::isfinite(deltaTime) || deltaTime <= 0) return std::nullopt;
    remaining_ -= deltaTime;
    if (remaining_ > 0) return std::nullopt;
    // Moving out of the optional leaves it engaged, so cancel must follow to clear it and make
    // isPending false. Overshoot is dropped: a stagger of 0.48 ticked by 0.25 leaves 0.23, the
    // next 0.25 reaches -0.02, the tick fires and remaining resets to 0.
    std::optional<SillyBillyGoatID> due = std::move(pendingNeighborID_);
    cancel();
    return due;
}

void SillyBillyDominoClock::cancel() {
    pendingNeighborID_.reset();
    remaining_ = 0;
}

}  // namespace glimmets
