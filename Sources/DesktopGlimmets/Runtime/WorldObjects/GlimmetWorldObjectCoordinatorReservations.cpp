// Reservations of directed props: one prop per creature and one creature per prop, handed out at the
// start of every pass, checked again every pass and every simulation step, and dropped when the
// creature or the prop can no longer take part.

#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"

#include "Hosting/GlimmetBehavior.h"
#include "Motion/MotionMath.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "WorldObjects/GlimmetRezorErarovudProps.h"
#include "WorldObjects/GlimmetWorldObjectApproaching.h"
#include "WorldObjects/GlimmetWorldObjectRules.h"

#include <algorithm>

namespace glimmets {

namespace {

using K = GlimmetWorldObjectKind;

// Only a behaviour that implements the capability-responding interface contributes capabilities.
// Any other behaviour yields an empty set, so canClaimDirectedObject refuses it.
GlimmetWorldObjectCapabilities responseCapabilities(const GlimmetInteractionParticipant& creature) {
    const auto* responding = dynamic_cast<const GlimmetWorldObjectCapabilityResponding*>(&creature.behavior());
    return responding ? responding->worldObjectResponseCapabilities() : GlimmetWorldObjectCapabilities{};
}

// Null when the behaviour cannot approach a prop. canClaimDirectedObject and
// prepareReservedApproach both refuse in that case.
GlimmetWorldObjectApproaching* approachingModel(const GlimmetInteractionParticipant& creature) {
    return dynamic_cast<GlimmetWorldObjectApproaching*>(&creature.behavior());
}

// Free to act on its own: shown, not in a scene, a preview, photo mode, a drag or a magnet's hold.
bool isFreeToApproach(const GlimmetInteractionParticipant& creature) {
    return creature.isPanelVisible() && !creature.isInteractionPresentationSuppressed() &&
           !creature.isPreviewSession() && !creature.isPhotoPaused() && !creature.isUserDragging() &&
           !creature.isHeldByAnotherCreature();
}

// A bottle, baton or bin in flight, broken or otherwise not resting.
bool isUnsettledWeapon(const GlimmetWorldObject& object) {
    const K kind = object.kind();
    // A weapon kind counts as settled only at presentation variant 0. Every other variant keeps it
    // out of directed compatibility.
    return (kind == K::beerBottle || kind == K::policeBaton || kind == K::trashBin) && object.presentationVariant != 0;
}

}  // namespace

// The creature must respond to at least one capability, have a model that can begin an approach
// now, and be free to act. reconcileReservations repeats this test every pass, so a creature that
// stops meeting it loses its prop.
bool GlimmetWorldObjectCoordinator::canClaimDirectedObject(const Creature& creature) const {
    if (responseCapabilities(creature).isEmpty()) return false;
    const GlimmetWorldObjectApproaching* approaching = approachingModel(creature);
    return approaching && approaching->canBeginWorldObjectApproach() && isFreeToApproach(creature);
}

bool GlimmetWorldObjectCoordinator::isDirectedCompatible(const GlimmetWorldObject& object,
                                                         const Creature& source) const {
    const K kind = object.kind();
    // These kinds are never directed targets, whatever the creature's capabilities.
    if (GlimmetRezorErarovudProps::isRezorErarovudKind(kind) || kind == K::leaf || kind == K::paperSlip) return false;
    if (isUnsettledWeapon(object)) return false;
    // When the exclusive-interest rule covers this kind and position-store id, its answer, true or
    // false, is final. Capabilities are matched only when the rule has no answer.
    if (const auto exclusive =
            GlimmetWorldObjectExclusiveDirectedInterest::isCompatible(kind, source.positionStoreId())) {
        return *exclusive;
    }
    return GlimmetWorldObjectCapabilityMatch::isCompatible(responseCapabilities(source), object.capabilities());
}

bool GlimmetWorldObjectCoordinator::isOnCreatureScreen(const Creature& creature,
                                                       const GlimmetWorldObject& object) const {
    const auto screen = environment_.screens.screenOfFrame(creature.panelFrame());
    if (!screen) return true;
    // A prop that only overlaps the screen's frame still counts, so one half off the edge stays
    // reachable.
    return motion::intersects(screen->frame, object.frame) || motion::contains(screen->frame, object.frame.centre());
}

std::optional<int> GlimmetWorldObjectCoordinator::reservation(const Creature& creature) const {
    // Keyed by participant id, which is never reused, so an old entry cannot attach itself to a
    // newer creature.
    const auto found = reservedObjectByClaimant_.find(creature.participantId());
    if (found == reservedObjectByClaimant_.end()) return std::nullopt;
    return found->second;
}

std::optional<GlimmetWorldObjectCoordinator::ClaimantId> GlimmetWorldObjectCoordinator::claimant(int objectId) const {
    const auto found = claimantByReservedObject_.find(objectId);
    if (found == claimantByReservedObject_.end()) return std::nullopt;
    return found->second;
}

const GlimmetWorldObject* GlimmetWorldObjectCoordinator::reservedObject(const Creature& creature) const {
    const auto id = reservation(creature);
    const GlimmetWorldObject* reserved = id ? object(*id) : nullptr;
    // Screen and freedom are not checked here. A prop that is compatible but off the creature's
    // screen is still returned until a reconcile or approach step drops it.
    return reserved && isDirectedCompatible(*reserved, creature) ? reserved : nullptr;
}

void GlimmetWorldObjectCoordinator::markHandled(int id, const std::string& ownerId) {
    // assignClaims skips handled ids, so this stops every creature with this position-store id
    // from claiming the prop again. The set is keyed by owner string, not by participant.
    handledIdsByOwner_[ownerId].insert(id);
}

bool GlimmetWorldObjectCoordinator::isHandled(int id, std::string_view ownerId) const {
    const auto found = handledIdsByOwner_.find(ownerId);
    return found != handledIdsByOwner_.end() && found->second.contains(id);
}

void GlimmetWorldObjectCoordinator::releaseReservationForClaimant(ClaimantId claimant) {
    const auto found = reservedObjectByClaimant_.find(claimant);
    if (found == reservedObjectByClaimant_.end()) return;
    // The id is copied out before the erase, because the iterator is invalid afterwards.
    const int id = found->second;
    reservedObjectByClaimant_.erase(found);
    // The mirror goes only while it still points back.
    const auto mirror = claimantByReservedObject_.find(id);
    if (mirror != claimantByReservedObject_.end() && mirror->second == claimant)
        claimantByReservedObject_.erase(mirror);
}

// The object-side twin of releaseReservationForClaimant: the object entry goes, and the claimant
// entry goes only if it still names this id. Both release directions keep the two maps mirrors of
// each other.
void GlimmetWorldObjectCoordinator::releaseReservationForObject(int id) {
    const auto found = claimantByReservedObject_.find(id);
    if (found == claimantByReservedObject_.end()) return;
    const ClaimantId claimant = found->second;
    claimantByReservedObject_.erase(found);
    const auto mirror = reservedObjectByClaimant_.find(claimant);
    if (mirror != reservedObjectByClaimant_.end() && mirror->second == id) reservedObjectByClaimant_.erase(mirror);
}

void GlimmetWorldObjectCoordinator::clearReservations() {
    // Handled marks, clocks and objects are left as they are; only the claim pairs go.
    reservedObjectByClaimant_.clear();
    claimantByReservedObject_.clear();
}

// A reservation stays only while its claimant is still among the participants, its prop still
// exists, the claimant can still claim, and the prop is compatible and on the claimant's screen.
// Any other reservation is released, which frees the prop for assignClaims.
void GlimmetWorldObjectCoordinator::reconcileReservations(std::span<Creature* const> participants) {
    // A snapshot: releases change the maps.
    scratchReservations_.assign(reservedObjectByClaimant_.begin(), reservedObjectByClaimant_.end());
    for (const auto& [claimant, id] : scratchReservations_) {
        // This is a linear search over the participants for each reservation.
        const auto found = std::find_if(participants.begin(), participants.end(),
                                        [claimant](const Creature* p) { return p->participantId() == claimant; });
        const Creature* creature = found == participants.end() ? nullptr : *found;
        const GlimmetWorldObject* reserved = object(id);
        const bool stays = creature && reserved && canClaimDirectedObject(*creature) &&
                           isDirectedCompatible(*reserved, *creature) && isOnCreatureScreen(*creature, *reserved);
        if (!stays) releaseReservationForClaimant(claimant);
    }
}

void GlimmetWorldObjectCoordinator::assignClaims(std::span<Creature* const> participants) {
    scratchCandidates_.clear();
    // Both early returns still leave scratchCandidates_ cleared, so no pointer from an earlier
    // pass survives.
    if (objects_.empty()) return;  // nothing to claim: the usual desk, every frame
    for (Creature* p : participants) {
        if (canClaimDirectedObject(*p)) scratchCandidates_.push_back(p);
    }
    if (scratchCandidates_.empty()) return;
    // Earlier candidates win a prop that several want.
    std::sort(scratchCandidates_.begin(), scratchCandidates_.end(), [](const Creature* a, const Creature* b) {
        if (a->positionStoreId() != b->positionStoreId()) return a->positionStoreId() < b->positionStoreId();
        return a->panelFrame().minX() < b->panelFrame().minX();
    });
    for (Creature* candidate : scratchCandidates_) {
        // A creature that already holds a reservation keeps it and takes no second one.
        if (reservedObjectByClaimant_.contains(candidate->participantId())) continue;
        scratchObjects_.clear();
        for (const auto& [id, eligible] : objects_) {
            if (!eligible.supportsDirectedApproach() || !isDirectedCompatible(eligible, *candidate)) continue;
            // Props this owner has handled, or that another creature holds, are skipped, which
            // keeps one creature per prop.
            if (isHandled(id, candidate->positionStoreId()) || claimantByReservedObject_.contains(id)) continue;
            if (!isOnCreatureScreen(*candidate, eligible)) continue;
            // The family's own say (a coffee mug must have been noticed).
            if (const auto slot = GlimmetWorldObjectFamilies::shared().slotOf(eligible.kind())) {
                const GlimmetWorldObjectFamily* members = family(*slot);
                if (members && !members->admitsClaim(*this, eligible, *candidate)) continue;
            }
            scratchObjects_.push_back(&eligible);
        }
        const GlimmetWorldObject* target =
            GlimmetWorldObjectTargeting::nearestAmong(candidate->panelFrame(), scratchObjects_);
        if (!target) continue;
        // Both maps are written together, so reservation and claimant always agree.
        reservedObjectByClaimant_[candidate->participantId()] = target->id();
        claimantByReservedObject_[target->id()] = candidate->participantId();
    }
}

bool GlimmetWorldObjectCoordinator::prepareReservedApproach(Creature& creature) {
    const ClaimantId claimant = creature.participantId();
    const auto id = reservation(creature);
    const GlimmetWorldObject* reserved = id ? object(*id) : nullptr;
    GlimmetWorldObjectApproaching* approaching = approachingModel(creature);
    // These are the same conditions as in a reconcile, checked again at every simulation step. A
    // creature that is hidden, dragged or grabbed in the middle of a pass therefore lets go before
    // its model moves.
    const bool mayGoOn = reserved && isDirectedCompatible(*reserved, creature) &&
                         isOnCreatureScreen(creature, *reserved) && approaching &&
                         approaching->canBeginWorldObjectApproach() && isFreeToApproach(creature);
    if (!mayGoOn) {
        releaseReservationForClaimant(claimant);
        return false;
    }
    // This is the signed horizontal offset between centres. A prop at midX 300 and a creature at
    // 250 give 50, meaning the prop lies toward larger x.
    const double dx = reserved->frame.midX() - creature.panelFrame().midX();
    if (approaching->beginOrContinueWorldObjectApproach(dx)) return true;
    // When the model answers false, the reservation is dropped, so the next assignClaims may hand
    // the creature another prop.
    releaseReservationForClaimant(claimant);
    return false;
}

}  // namespace glimmets
