/*
 * Runs the domino faint once per world pass. floorGoats rebuilds this pass's goat list, tickFrame
 * clears finished chain faints, and noteTippyFaintBegins spots a Tippy faint the chain did not
 * cause and arms the clock for the goat the rules pick. When the clock fires, deliverFaint makes
 * that goat faint and continueChain arms the next from it. Four pieces of state survive between
 * passes: the clock, the chain's members, the Tippys known to be fainting, and the goats the chain
 * made faint. Each step reads the goats floorGoats has just sampled.
 */
#include "SillyBillyDominoCoordinator.h"

#include "Characters/SillyBillies/SillyBillyFloorGoat.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"


namespace glimmets {

namespace {

// Maps a phase to what the chain may do with the goat: being grabbed, flying, landing or already
// fainting blocks it, and anything else counts as idle or walking.
SillyBillyDominoAvailability availability(const SillyBillyFloorGoat& goat) {
    switch (goat.phase()) {
    case SillyBillyPhase::idle:
        return SillyBillyDominoAvailability::idle;
    case SillyBillyPhase::walking:
        return SillyBillyDominoAvailability::walking;
    case SillyBillyPhase::grabbed:
    case SillyBillyPhase::flying:
    case SillyBillyPhase::landing:
    case SillyBillyPhase::fainting:
        return SillyBillyDominoAvailability::blocked;
    default:
        // The goat's own beats (chewing, grumpy, scratching, wobbling, snooting, baling, sleeping,
        // faceplanting) can be cut by a faint.
        return SillyBillyDominoAvailability::idle;
    }
}


}  // namespace

// An empty reader is replaced by one that reads the shared reduce-motion snapshot on every call.
SillyBillyDominoCoordinator::SillyBillyDominoCoordinator(ReducedMotion reducedMotion)
    : reducedMotion_(reducedMotion ? std::move(reducedMotion)
                                   : ReducedMotion([] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); })) {}

void SillyBillyDominoCoordinator::tickFrame(std::span<GlimmetInteractionParticipant* const> participants,
                                            double deltaTime) {
    // Must run first, because every later step reads goats_ and goatCount_.
    floorGoats(participants);
    // Marks of goats missing from this pass stay in dominoCausedFaintIDs_ until those goats are
    // seen again and not fainting.
    for (std::size_t i = 0; i < goatCount_; ++i) {
        // A goat seen standing again has finished the faint the chain gave it.
        if (!goats_[i].isFainting) {
            if (const auto found = dominoCausedFaintIDs_.find(goats_[i].id); found != dominoCausedFaintIDs_.end()) {
                dominoCausedFaintIDs_.erase(found);
            }
        }
    }
    noteTippyFaintBegins();
    // tick yields the armed goat's ID when its turn comes; the faint goes to that goat, and the
    // chain moves on from it even when the faint was refused.
    if (const auto fired = clock_.tick(deltaTime)) {
        deliverFaint(*fired);
        continueChain(*fired);
    }
}

// Reuses the slots of goats_ and counts the live goats in goatCount_; slots past the count keep
// old data and are not read.
void SillyBillyDominoCoordinator::floorGoats(std::span<GlimmetInteractionParticipant* const> participants) {
    goatCount_ = 0;
    for (GlimmetInteractionParticipant* participant : participants) {
        if (participant->isPhotoPaused()) continue;
        const auto model = SillyBillyFloorGoat::of(*participant);
        if (!model) continue;
        if (goats_.size() <= goatCount_) goats_.emplace_back();
        FloorGoat& goat = goats_[goatCount_++];
        goat.controller = participant;
        goat.id = SillyBillyGroupGag::goatID(participant->participantId());
        goat.speciesID = model->speciesID();
        // A goat the user drags or another creature holds is blocked whatever its phase.
        goat.availability = SillyBillyFloorGoat::isHandled(*participant) ? SillyBillyDominoAvailability::blocked
                                                                         : availability(*model);
        goat.isFainting = model->isFainting();
        const DesktopRect frame = participant->panelFrame();
        // The floor point is the panel's horizontal middle at its y edge.
        goat.floorX = frame.midX();
        goat.floorY = frame.y;
    }
}

// Follows each Tippy's fainting state across passes and starts a chain only when all of these
// hold: the faint is new, the chain did not cause it, no turn is pending on the clock, and the
// rules allow a start under the motion setting.
void SillyBillyDominoCoordinator::noteTippyFaintBegins() {
    const bool reducedMotion = reducedMotion_();
    for (std::size_t i = 0; i < goatCount_; ++i) {
        const FloorGoat& goat = goats_[i];
        if (goat.speciesID != SillyBillyGroupGag::tippySpeciesID) continue;
        const auto seen = faintingTippyIDs_.find(goat.id);
        if (!goat.isFainting) {
            if (seen != faintingTippyIDs_.end()) faintingTippyIDs_.erase(seen);
            continue;
        }
        bool causedByDomino = false;
        // The chain-caused mark is consumed on the first fainting pass, so a Tippy fainted by
        // another chain never starts his own.
        if (const auto caused = dominoCausedFaintIDs_.find(goat.id); caused != dominoCausedFaintIDs_.end()) {
            dominoCausedFaintIDs_.erase(caused);
            causedByDomino = true;
        }
        // A faint that lasts many passes is one faint.
        if (seen != faintingTippyIDs_.end()) continue;
        faintingTippyIDs_.insert(goat.id);
        if (causedByDomino || clock_.isPending() || !SillyBillyDomino::shouldStart(goat.speciesID, reducedMotion)) {
            continue;
        }
        // A new chain forgets the previous one's members and starts with this Tippy, who is then
        // already in the chain when the rules pick a neighbour.
        chainIDs_.clear();
        chainIDs_.insert(goat.id);
        armNext(goat.id, goat.floorX, goat.floorY, reducedMotion);
    }
}

// Copies this pass's goats into the reused candidates_ for the rules; the chosen goat joins
// chainIDs_ before the clock is armed for it with the rules' stagger.
bool SillyBillyDominoCoordinator::armNext(std::string_view sourceID, double floorX, double floorY, bool reducedMotion) {
    candidates_.resize(goatCount_);
    for (std::size_t i = 0; i < goatCount_; ++i) {
        const FloorGoat& goat = goats_[i];
        SillyBillyDominoCandidate& candidate = candidates_[i];
        candidate.id = goat.id;
        candidate.speciesID.assign(goat.speciesID);
        candidate.floorX = goat.floorX;
        candidate.floorY = goat.floorY;
        candidate.availability = goat.availability;
    }
    const SillyBillyDominoCandidate* next =
        SillyBillyDomino::nextInChain(sourceID, floorX, floorY, candidates_, chainIDs_, reducedMotion);
    if (!next) return false;
    chainIDs_.insert(next->id);
    clock_.arm(next->id, SillyBillyDomino::stagger);
    return true;
}

// Searches only this pass's goats; a goat gone since its turn was armed gives null.
const SillyBillyDominoCoordinator::FloorGoat* SillyBillyDominoCoordinator::goat(std::string_view id) const {
    for (std::size_t i = 0; i < goatCount_; ++i) {
        if (goats_[i].id == id) return &goats_[i];
    }
    return nullptr;
}

// Every check must pass: the goat is still on the floor, the rules accept it, nobody handles it,
// and its model agrees to faint. Only then is it marked as chain-caused and its view synced to the
// new state.
void SillyBillyDominoCoordinator::deliverFaint(const SillyBillyGoatID& neighborID) {
    const FloorGoat* found = goat(neighborID);
    if (!found) return;
    const SillyBillyDominoCandidate candidate{found->id, std::string(found->speciesID), found->floorX, found->floorY,
                                              found->availability};
    if (!SillyBillyDomino::canDeliverFaint(candidate, reducedMotion_())) return;
    if (SillyBillyFloorGoat::isHandled(*found->controller)) return;
    const auto model = SillyBillyFloorGoat::of(*found->controller);
    if (!model || !model->beginClickFaint()) return;
    // The mark keeps noteTippyFaintBegins from taking a Tippy reached by the chain as a new start.
    dominoCausedFaintIDs_.insert(found->id);
    found->controller->syncViewFromBehavior();
}

// A goat that has left the floor puts the origin at 0, 0; when no next goat is found, the chain's
// members are cleared so that a later faint starts fresh.
void SillyBillyDominoCoordinator::continueChain(const SillyBillyGoatID& afterID) {
    const FloorGoat* from = goat(afterID);
    const bool reducedMotion = reducedMotion_();
    if (!armNext(afterID, from ? from->floorX : 0, from ? from->floorY : 0, reducedMotion)) chainIDs_.clear();
}

}  // namespace glimmets
