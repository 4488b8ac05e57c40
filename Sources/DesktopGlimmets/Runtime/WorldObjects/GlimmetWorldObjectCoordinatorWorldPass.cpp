// The coordinator's part of every world pass: reservations at the pass start, then each creature's
// props moved, aged and synced in that creature's own tick; teardown when creatures go.

#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Positive overlap on both axes, each rectangle standardised once (this runs for every prop every frame).
bool overlaps(const DesktopRect& bounds, const DesktopRect& frame) {
    const DesktopRect a = bounds.normalized();
    const DesktopRect b = frame.normalized();
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool hasSignatureKind(const GlimmetInteractionParticipant& creature) {
    return RezorErarovudIdentity::signatureWorldObjectKind(creature.positionStoreId()).has_value();
}

}  // namespace

bool GlimmetWorldObjectCoordinator::handles(const Creature& source) {
    return GlimmetWorldObjectFamilies::shared().slotOf(modelClass(source)).has_value() || hasSignatureKind(source);
}

void GlimmetWorldObjectCoordinator::beginWorldInteractionPass(std::span<Creature* const> participants) {
    reconcileReservations(participants);
    if (host_->removalOwnerId()) {
        clearReservations();
        return;
    }
    forEachFamily([&](GlimmetWorldObjectFamily& members) { members.beginPass(*this, participants); });
    assignClaims(participants);
}

bool GlimmetWorldObjectCoordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    const double dt = std::isfinite(deltaTime) ? std::clamp(deltaTime, 0.0, 1.0) : 0.0;
    Creature& source = context.source;
    // By the exact class of the model: its family, else the penguins' own props.
    const GlimmetWorldObjectModelClass model = modelClass(source);
    if (const auto slot = GlimmetWorldObjectFamilies::shared().slotOf(model)) {
        GlimmetWorldObjectFamily* members = family(*slot);
        return members && members->tick(*this, model, context, dt);
    }
    if (hasSignatureKind(source)) return tickRezorErarovud(source, source.positionStoreId(), dt);
    return false;
}

void GlimmetWorldObjectCoordinator::advanceObjects(const Creature& source, const std::string& ownerId,
                                                   double deltaTime) {
    if (!(deltaTime > 0)) return;
    const DesktopRect looseBounds = motion::outset(visibleFrame(source, 300, 300), 64, 64);
    // Only the source's own props move and age in its tick. A retirement changes the index, so the
    // loop walks a copy, and after a removal it looks each prop up again.
    const auto* owned = ownedBy(ownerId);
    if (!owned) return;
    scratchMoving_.assign(owned->begin(), owned->end());
    scratchIds_.clear();
    for (const GlimmetWorldObject* candidate : scratchMoving_) scratchIds_.push_back(candidate->id());
    bool removed = false;
    for (std::size_t i = 0; i < scratchIds_.size(); ++i) {
        GlimmetWorldObject* moving = removed ? object(scratchIds_[i]) : scratchMoving_[i];
        if (!moving) continue;
        moving->stepMotion(deltaTime);
        if (moving->shouldRetire(!overlaps(looseBounds, moving->frame))) {
            removeObject(scratchIds_[i]);
            removed = true;
        }
    }
}

void GlimmetWorldObjectCoordinator::releaseAndClearOwner(const Creature& participant) {
    if (!handles(participant)) return;
    releaseReservationForClaimant(participant.participantId());
    clearOwner(participant.positionStoreId());
}

void GlimmetWorldObjectCoordinator::participantRemoved(const Creature& participant) {
    releaseAndClearOwner(participant);
}

void GlimmetWorldObjectCoordinator::participantBeganDirectManipulation(Creature& participant) {
    releaseAndClearOwner(participant);
}

void GlimmetWorldObjectCoordinator::dismiss() {
    objects_.clear();
    objectsByOwner_.clear();
    handledIdsByOwner_.clear();
    ambientElapsedByOwner_.clear();
    ambientTargetByOwner_.clear();
    clearReservations();
    forEachFamily([](GlimmetWorldObjectFamily& members) { members.dismissed(); });
    host_->dismiss();
}

}  // namespace glimmets
