/*
 * Manages Ame's puddle on the floor and the leaf that drifts down near her, plus a per-owner leaf
 * sequence that turns a met leaf into a two-step sword beat. place accepts only Ame and one live
 * prop of each kind; a leaf is never put at a chosen point. tick advances objects, steps both
 * ambient clocks, then moves an active leaf sequence on, and tries a leaf and then a puddle
 * encounter only when no sequence is left. In a sequence the leaf is held still through the
 * awareness beat and launched away when the sword starts. Any other state ends the sequence and
 * removes the leaf. ownerCleared and dismissed forget sequences without removing objects.
 */
#include "PuddleAndLeafFamily.h"

#include "Characters/ZuzoroRozav/AmeModel.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavFallingPropFrame.h"
#include "Hosting/GlimmetRegistrationTable.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectEncounterTarget.h"
#include "WorldObjects/GlimmetWorldObjectEncounter.h"
#include "WorldObjects/GlimmetWorldObjectRules.h"

#include <algorithm>

namespace glimmets {

namespace {

using K = GlimmetWorldObjectKind;
namespace C = ZuzoroRozavWorldObjectKeys;
namespace Encounter = GlimmetWorldObjectEncounter;

}  // namespace

PuddleAndLeafFamily::PuddleAndLeafFamily(GlimmetPuddleAndLeafRecords records) : records_(std::move(records)) {}

bool PuddleAndLeafFamily::place(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
                                GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
                                std::optional<DesktopPoint> screenPoint) {
    const std::string& ownerId = near.positionStoreId();
    // Refuses unless both the requested class and the creature's actual class are Ame, and the
    // owner has no live object of this kind.
    if (modelClass != C::ame || coordinator.modelClass(near) != C::ame || coordinator.hasLiveObject(kind, ownerId)) {
        return false;
    }
    // A behaviour that reports no facing counts as facing 1.0.
    const double facing = GlimmetWorldObjectModelClasses::facing(near.behavior()).value_or(1.0);
    if (kind == K::puddle) {
        const AmePuddleWorldTuning& tuning = records_.puddleTuning;
        const DesktopRect frame = screenPoint ? coordinator.userPlacedFloorFrame(tuning.puddleSize, *screenPoint, near)
                                              : puddleFrame(coordinator, near, facing);
        coordinator.storeObject(kind, ownerId, origin, frame, {}, tuning.puddleLifetime, 0);
    } else if (kind == K::leaf && !screenPoint) {
        const AmeLeafWorldTuning& tuning = records_.leafTuning;
        // Back toward her and down.
        const DesktopVector drift{facing >= 0 ? -tuning.driftHorizontalSpeed : tuning.driftHorizontalSpeed,
                                  -tuning.driftDownSpeed};
        // Example: facing 1 gives horizontal minus driftHorizontalSpeed; a facing of 0 counts as
        // positive too.
        coordinator.storeObject(kind, ownerId, origin, leafFrame(coordinator, near, facing, origin), drift,
                                tuning.leafLifetime, 0);
    } else {
        return false;
    }
    coordinator.syncHost(near);
    return true;
}

bool PuddleAndLeafFamily::tick(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
                               const GlimmetInteractionContext& context, double deltaTime) {
    Creature& source = context.source;
    const std::string& ownerId = source.positionStoreId();
    coordinator.advanceObjects(source, ownerId, deltaTime);
    // For a non-Ame creature, objects still advance and the host is synced, but no clock runs and
    // nothing is met.
    auto* ame = modelClass == C::ame ? dynamic_cast<AmeModel*>(&source.behavior()) : nullptr;
    if (!ame) {
        coordinator.syncHost(source);
        return false;
    }
    // The clocks run whatever she does; a prop is dropped only on a walking frame.
    for (const K kind : {K::puddle, K::leaf}) {
        // ambientIntervalBounds always has a value for these two kinds, so the unchecked
        // dereference holds only while the loop lists puddle and leaf.
        if (coordinator.stepAmbientClock(ownerId, kind, *ambientIntervalBounds(kind), deltaTime) &&
            ame->state() == AmeState::walking) {
            coordinator.place(kind, source, GlimmetWorldObjectOrigin::ambient, std::nullopt);
        }
    }
    // Returns true only on the frame the sword beat starts.
    bool began = progressLeafSequence(coordinator, source, *ame, ownerId);
    // No new encounter is tried while a sequence remains. A sequence dropped this frame no longer
    // blocks, so an encounter may still be tried. The leaf is tried first, and the puddle only
    // when the leaf began nothing.
    if (!began && !leafSequencesByOwner_.contains(ownerId)) {
        began = resolveLeafEncounter(coordinator, source, *ame, ownerId) ||
                resolvePuddleEncounter(coordinator, source, *ame, ownerId);
    }
    coordinator.syncHost(source);
    return began;
}

std::optional<GlimmetAmbientIntervalBounds> PuddleAndLeafFamily::ambientIntervalBounds(
    GlimmetWorldObjectKind kind) const {
    if (kind == K::puddle) return GlimmetAmbientIntervalBounds::of(records_.puddleTuning);
    if (kind == K::leaf) return GlimmetAmbientIntervalBounds::of(records_.leafTuning);
    return std::nullopt;
}

// Only the sequence entry goes; the leaf object is left in place, unlike dropLeafSequence.
void PuddleAndLeafFamily::ownerCleared(const std::string& ownerId) {
    if (const auto found = leafSequencesByOwner_.find(ownerId); found != leafSequencesByOwner_.end()) {
        leafSequencesByOwner_.erase(found);
    }
}

// Forgets every owner's sequence; no object is removed.
void PuddleAndLeafFamily::dismissed() { leafSequencesByOwner_.clear(); }

// MARK: Frames

DesktopRect PuddleAndLeafFamily::puddleFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near,
                                             double facing) const {
    const DesktopRect area = coordinator.visibleFrame(near, 200, 0);
    const DesktopSize size = records_.puddleTuning.puddleSize;
    const double half = size.width / 2;
    const double centre =
        Encounter::aheadCentreX(area, half, near.panelFrame().midX(), facing, records_.puddleTuning.spawnAheadDistance,
                                Encounter::mirrorReachFactor * records_.puddlePolicy.horizontalReach);
    return {centre - half, area.minY(), size.width, size.height};
}

DesktopRect PuddleAndLeafFamily::leafFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near,
                                           double facing, GlimmetWorldObjectOrigin origin) const {
    const AmeLeafWorldTuning& tuning = records_.leafTuning;
    // No floor, so a leaf high above a low panel may start below it.
    return zuzoroRozavFallingPropFrame(coordinator.visibleFrame(near, 300, 300), near.panelFrame(), facing,
                                       tuning.leafSize, tuning.spawnHorizontalDistance, tuning.spawnHeight,
                                       origin == GlimmetWorldObjectOrigin::user, false);
}

// MARK: Encounters

bool PuddleAndLeafFamily::resolvePuddleEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                 AmeModel& ame, const std::string& ownerId) {
    // Nothing is met while the host has a removal owner, while Ame is not walking, or while
    // stand-still is on.
    if (coordinator.host().removalOwnerId() || ame.state() != AmeState::walking || ame.isStandStillEnabled()) {
        return false;
    }
    const GlimmetWorldObject* target =
        worldObjectEncounterTarget(coordinator, source, ownerId, scratch_, [&](const GlimmetWorldObject& o) {
            return o.supportsDirectedApproach() && coordinator.isDirectedCompatible(o, source);
        });
    if (!target || !records_.puddlePolicy.shouldEncounter(source.panelFrame(), target->frame, ame.facing())) {
        return false;
    }
    const int id = target->id();
    // A fresh draw from the coordinator decides each encounter's reaction.
    switch (records_.puddlePolicy.reaction(coordinator.drawUnit())) {
    case AmePuddleReaction::puddleStep:
        // A step that does not start leaves the puddle for a later draw.
        if (!ame.startPuddleStep()) return false;
        coordinator.removeObject(id);
        return true;
    // Observe and ignore both mark the puddle handled and release her reservation, so it stays out
    // but is not approached again. Observe returns whether the observe beat started.
    case AmePuddleReaction::observe:
        coordinator.markHandled(id, ownerId);
        coordinator.releaseReservationForClaimant(source.participantId());
        return ame.observePuddle();
    case AmePuddleReaction::ignore:
        coordinator.markHandled(id, ownerId);
        coordinator.releaseReservationForClaimant(source.participantId());
        return false;
    }
    // Reached only for a reaction value outside the three cases.
    return false;
}

bool PuddleAndLeafFamily::resolveLeafEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                               AmeModel& ame, const std::string& ownerId) {
    if (coordinator.host().removalOwnerId() || ame.state() != AmeState::walking || ame.isStandStillEnabled()) {
        return false;
    }
    const DesktopRect panel = source.panelFrame();
    const GlimmetWorldObject* leaf = nearestUnhandledWorldObject(
        coordinator, ownerId, panel, scratch_, [](const GlimmetWorldObject& o) { return o.kind() == K::leaf; });
    // The leaf test uses only the two frames, not her facing.
    if (!leaf || !records_.leafPolicy.shouldEncounter(panel, leaf->frame)) return false;
    const int id = leaf->id();
    ame.faceToward(leaf->frame.midX() - panel.midX());
    // Met at most once, whatever comes of it.
    coordinator.markHandled(id, ownerId);
    switch (records_.leafPolicy.reaction(coordinator.drawUnit())) {
    // The sword reaction begins with the awareness beat. If that does not start, the leaf stays
    // handled and keeps drifting. Otherwise it is frozen and a sequence in the awareness phase is
    // recorded.
    case AmeLeafReaction::extendedSword:
        if (!ame.startLeafAwareness()) return false;
        freezeLeaf(coordinator, id);
        leafSequencesByOwner_.insert_or_assign(ownerId, LeafSequence{id, LeafSequencePhase::awareness});
        return true;
    // Observe gives the awareness beat alone: no sequence is kept and the leaf is not frozen.
    case AmeLeafReaction::observe: return ame.startLeafAwareness();
    case AmeLeafReaction::ignore: return false;
    }
    return false;
}

bool PuddleAndLeafFamily::progressLeafSequence(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                               AmeModel& ame, const std::string& ownerId) {
    const auto found = leafSequencesByOwner_.find(ownerId);
    if (found == leafSequencesByOwner_.end()) return false;
    // A copy, so the phase and leaf id read below do not change when found->second.phase is
    // updated.
    const LeafSequence sequence = found->second;
    const GlimmetWorldObject* leaf = coordinator.object(sequence.leafId);
    // The leaf has expired or been removed, so the sequence ends quietly with no beat.
    if (!leaf) {
        leafSequencesByOwner_.erase(found);
        return false;
    }
    const AmeState state = ame.state();
    if (sequence.phase == LeafSequencePhase::awareness) {
        // Walking again while in the awareness phase means the awareness beat has ended.
        if (state == AmeState::walking) {
            // The awareness beat is over: she turns to the leaf and cuts it.
            ame.faceToward(leaf->frame.midX() - source.panelFrame().midX());
            if (!ame.startLeafExtendedSword()) {
                // If the sword cannot start, the sequence ends and the leaf is removed.
                dropLeafSequence(coordinator, ownerId);
                return false;
            }
            found->second.phase = LeafSequencePhase::sword;
            launchLeafResolve(coordinator, sequence.leafId, ame.facing());
            return true;
        }
        // Still in the awareness beat: the leaf's velocity is zeroed again each frame it lasts.
        if (state == AmeState::action && ame.action() == AmeAction::awareness) {
            freezeLeaf(coordinator, sequence.leafId);
            return false;
        }
        // Grabbed, thrown, resting or another beat: the moment is gone.
        dropLeafSequence(coordinator, ownerId);
        return false;
    }
    // In the sword phase nothing happens while the sword action runs. Any other state ends the
    // sequence and removes the leaf.
    if (state == AmeState::action && ame.action() == AmeAction::extendedSword) return false;
    dropLeafSequence(coordinator, ownerId);
    return false;
}

void PuddleAndLeafFamily::freezeLeaf(GlimmetWorldObjectCoordinator& coordinator, int id) const {
    GlimmetWorldObject* leaf = coordinator.object(id);
    // Does nothing for a missing id or an object that is not a leaf.
    if (leaf && leaf->kind() == K::leaf) leaf->velocity = {};
}

void PuddleAndLeafFamily::launchLeafResolve(GlimmetWorldObjectCoordinator& coordinator, int id, double facing) const {
    GlimmetWorldObject* leaf = coordinator.object(id);
    if (!leaf || leaf->kind() != K::leaf) return;
    const AmeLeafWorldTuning& tuning = records_.leafTuning;
    // Example: facing 1 gives plus swordResolveHorizontalSpeed, facing -1 minus it, and a facing
    // of 0 counts as positive.
    leaf->velocity = {facing >= 0 ? tuning.swordResolveHorizontalSpeed : -tuning.swordResolveHorizontalSpeed,
                      tuning.swordResolveUpSpeed};
    // The lifetime can only shrink. Example: a duration of 0.6 with 3 seconds left gives 0.6; with
    // 0.4 left it stays 0.4.
    leaf->remainingLife = std::min(tuning.swordResolveDuration, leaf->remainingLife);
}

std::optional<PuddleAndLeafFamily::LeafSequence> PuddleAndLeafFamily::leafSequence(const std::string& ownerId) const {
    const auto found = leafSequencesByOwner_.find(ownerId);
    if (found == leafSequencesByOwner_.end()) return std::nullopt;
    // Returned by value; nullopt when the owner has no sequence.
    return found->second;
}

void PuddleAndLeafFamily::dropLeafSequence(GlimmetWorldObjectCoordinator& coordinator, const std::string& ownerId) {
    const auto found = leafSequencesByOwner_.find(ownerId);
    if (found == leafSequencesByOwner_.end()) return;
    const int id = found->second.leafId;
    // The entry is erased before the leaf is removed, and unlike ownerCleared the leaf object goes
    // as well.
    leafSequencesByOwner_.erase(found);
    coordinator.removeObject(id);
}

}  // namespace glimmets
