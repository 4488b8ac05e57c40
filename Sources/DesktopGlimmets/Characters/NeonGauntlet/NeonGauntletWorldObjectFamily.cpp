/*
 * The street fighters' world-object family: it places beer bottles, trash bins and police batons
 * beside Vovad or Razor, runs an ambient spawn clock per kind, lets a free fighter take the
 * nearest ground prop on his screen into a prop sequence, and turns the beats of those sequences
 * into thrown bottles and bins, a dropped baton, a baton hit on Vovad and a beer found in a
 * search. Each world pass advances objects, runs these steps, steps the thrower's flights and then
 * syncs the host; once-per-beat sets, keyed by owner id, stop a beat from spawning twice and are
 * cleared when the fighter leaves that state.
 */
#include "Characters/NeonGauntlet/NeonGauntletWorldObjectFamily.h"

#include "Hosting/GlimmetBehavior.h"
#include "Motion/MotionMath.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "WorldObjects/GlimmetWorldObjectRules.h"
#include "WorldObjects/NeonGauntletFighters.h"
#include "WorldObjects/NeonGauntletPropVariants.h"

#include <cmath>
#include <limits>
#include <vector>

namespace glimmets {

namespace {

using K = GlimmetWorldObjectKind;
namespace C = NeonGauntletWorldObjectKeys;
using O = GlimmetWorldObjectOrigin;
namespace Placement = NeonGauntletPropPlacement;
namespace Flights = NeonGauntletPropFlights;

// The presentation variant of a prop lying on the floor; the ground searches and encounters only
// consider props with this variant.
constexpr int resting = 0;
// The variant a thrown prop starts with; only props still in this variant home on their target.
constexpr int inFlight = 1;
// Points between two panels' bottoms for a throw target, e.g. bottoms 500 and 540 differ by 40 and
// pass, 500 and 560 differ by 60 and fail.
constexpr double throwTargetVerticalSlop = 48;

VovadWorldObjectFighting* asVovad(const GlimmetWorldObjectCoordinator& coordinator,
                                  const GlimmetInteractionParticipant& creature) {
    // Both the coordinator's model class and the behaviour's dynamic type must match; either
    // failing yields null.
    if (coordinator.modelClass(creature) != C::vovad) return nullptr;
    return dynamic_cast<VovadWorldObjectFighting*>(&creature.behavior());
}

RazorWorldObjectFighting* asRazor(const GlimmetWorldObjectCoordinator& coordinator,
                                  const GlimmetInteractionParticipant& creature) {
    if (coordinator.modelClass(creature) != C::razor) return nullptr;
    return dynamic_cast<RazorWorldObjectFighting*>(&creature.behavior());
}

bool isInPropBeat(VovadState state) {
    // The states in which Vovad already holds or uses a prop.
    return state == VovadState::beer || state == VovadState::baton || state == VovadState::trashBin;
}

bool isInPropBeat(RazorState state) {
    // Razor also counts a trash search as a prop beat.
    return state == RazorState::beer || state == RazorState::baton || state == RazorState::trashBin ||
           state == RazorState::trashSearch;
}

bool vovadMayTakeNewProp(const VovadWorldObjectFighting& vovad) {
    return !vovad.isFightControlled() && !isInPropBeat(vovad.state());
}

bool razorMayTakeNewProp(const RazorWorldObjectFighting& razor, bool allowDuringTrashSearch) {
    if (razor.isFightControlled()) return false;
    const RazorState state = razor.state();
    // A trash search refuses a new prop unless the caller allows it, which only the search's own
    // beer placement does.
    if (state == RazorState::trashSearch) return allowDuringTrashSearch;
    return !isInPropBeat(state);
}

// Either fighter, when free for a new prop; anyone else never.
bool fighterMayTakeNewProp(const GlimmetWorldObjectCoordinator& coordinator, const GlimmetInteractionParticipant& near,
                           bool allowDuringRazorTrashSearch) {
    if (const VovadWorldObjectFighting* vovad = asVovad(coordinator, near)) return vovadMayTakeNewProp(*vovad);
    if (const RazorWorldObjectFighting* razor = asRazor(coordinator, near)) {
        return razorMayTakeNewProp(*razor, allowDuringRazorTrashSearch);
    }
    return false;
}

// The three kinds this family handles; ground props of any other kind are never picked up here.
bool isNeonGauntletKind(K kind) { return kind == K::beerBottle || kind == K::policeBaton || kind == K::trashBin; }

// Both panels' screens have the same frame, or one of them has none.
bool sharesScreen(const GlimmetWorldObjectCoordinator& coordinator, const DesktopRect& a, const DesktopRect& b) {
    const auto first = coordinator.screens().screenOfFrame(a);
    const auto second = coordinator.screens().screenOfFrame(b);
    // A frame that lies on no screen counts as sharing, so such a pair is not filtered out.
    return !first || !second || first->frame == second->frame;
}

// The nearest other creature by horizontal distance between middles among those that pass, the first
// in participant order on a tie.
template <class Passes>
GlimmetInteractionParticipant* nearestByMidX(const GlimmetInteractionParticipant& from,
                                             std::span<GlimmetInteractionParticipant* const> participants,
                                             Passes&& passes) {
    GlimmetInteractionParticipant* best = nullptr;
    // Starting at infinity lets any passing candidate win; the strict comparison below keeps the
    // earlier one on equal distances.
    double bestDistance = std::numeric_limits<double>::infinity();
    const double midX = from.panelFrame().midX();
    for (GlimmetInteractionParticipant* candidate : participants) {
        // Null entries, the creature itself and candidates the predicate refuses are skipped.
        if (!candidate || candidate == &from || !passes(*candidate)) continue;
        const double distance = std::abs(candidate->panelFrame().midX() - midX);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

// MARK: Family entry points

bool NeonGauntletWorldObjectFamily::place(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass,
                                          GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
                                          std::optional<DesktopPoint> screenPoint) {
    // The model class is not consulted; kinds other than the three props are refused.
    switch (kind) {
    case K::beerBottle: return placeBeerBottle(coordinator, near, origin, screenPoint, false);
    case K::trashBin: return placeTrashBin(coordinator, near, origin, screenPoint);
    case K::policeBaton: return placePoliceBaton(coordinator, near, origin, screenPoint);
    default: return false;
    }
}

bool NeonGauntletWorldObjectFamily::tick(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass,
                                         const GlimmetInteractionContext& context, double deltaTime) {
    // A step that is not finite or not positive becomes 0, and a long one is capped at one second,
    // e.g. 2.5 becomes 1.0 and -0.1 becomes 0.
    const double dt = std::isfinite(deltaTime) && deltaTime > 0 ? std::min(deltaTime, 1.0) : 0.0;
    if (VovadWorldObjectFighting* vovad = asVovad(coordinator, context.source)) {
        return tickVovad(coordinator, context, *vovad, dt);
    }
    if (RazorWorldObjectFighting* razor = asRazor(coordinator, context.source)) {
        return tickRazor(coordinator, context, *razor, dt);
    }
    // A source that is neither fighter still has its objects advanced and its host synced, but
    // never reports a change.
    coordinator.advanceObjects(context.source, context.source.positionStoreId(), dt);
    coordinator.syncHost(context.source);
    return false;
}

std::optional<GlimmetAmbientIntervalBounds> NeonGauntletWorldObjectFamily::ambientIntervalBounds(
    GlimmetWorldObjectKind kind) const {
    // Each prop's spawn interval comes from its tuning; any other kind gets no bounds, which stops
    // its ambient clock.
    switch (kind) {
    case K::beerBottle:
        return GlimmetAmbientIntervalBounds{configuration_.beerBottleTuning.minimumAmbientSpawnInterval,
                                            configuration_.beerBottleTuning.maximumAmbientSpawnInterval};
    case K::policeBaton:
        return GlimmetAmbientIntervalBounds{configuration_.policeBatonTuning.minimumAmbientSpawnInterval,
                                            configuration_.policeBatonTuning.maximumAmbientSpawnInterval};
    case K::trashBin:
        return GlimmetAmbientIntervalBounds{configuration_.trashBinTuning.minimumAmbientSpawnInterval,
                                            configuration_.trashBinTuning.maximumAmbientSpawnInterval};
    default: return std::nullopt;
    }
}

void NeonGauntletWorldObjectFamily::objectRemoved(const GlimmetWorldObject& object) {
    // Only the flight records go; the once-per-beat sets are keyed by owner and are left as they
    // are.
    beerBottleFlightsByObjectId_.erase(object.id());
    trashBinFlightsByObjectId_.erase(object.id());
}

void NeonGauntletWorldObjectFamily::ownerCleared(const std::string& ownerId) {
    beerBottleThrowSpawnedByOwner_.erase(ownerId);
    trashBinThrowSpawnedByOwner_.erase(ownerId);
    razorTrashSearchBeerSpawnedByOwner_.erase(ownerId);
    policeBatonDropSpawnedByOwner_.erase(ownerId);
    policeBatonSwingHitByOwner_.erase(ownerId);
    // Flights thrown by that owner are dropped too, whatever their target.
    std::erase_if(beerBottleFlightsByObjectId_, [&](const auto& entry) { return entry.second.ownerId == ownerId; });
    std::erase_if(trashBinFlightsByObjectId_, [&](const auto& entry) { return entry.second.ownerId == ownerId; });
}

void NeonGauntletWorldObjectFamily::dismissed() {
    // Clears every table, leaving the family with no flight or once-per-beat state.
    beerBottleFlightsByObjectId_.clear();
    trashBinFlightsByObjectId_.clear();
    beerBottleThrowSpawnedByOwner_.clear();
    trashBinThrowSpawnedByOwner_.clear();
    razorTrashSearchBeerSpawnedByOwner_.clear();
    policeBatonDropSpawnedByOwner_.clear();
    policeBatonSwingHitByOwner_.clear();
}

// MARK: World passes

bool NeonGauntletWorldObjectFamily::tickVovad(Coordinator& coordinator, const GlimmetInteractionContext& context,
                                              VovadWorldObjectFighting& vovad, double deltaTime) {
    Creature& fighter = context.source;
    const std::string& ownerId = fighter.positionStoreId();
    // Objects are advanced before any encounter or spawn, so this pass's tests see the props' new
    // frames.
    coordinator.advanceObjects(fighter, ownerId, deltaTime);
    // Ambient clocks only run while Vovad is free; he gets beer bottles and trash bins, never a
    // baton.
    if (!isInPropBeat(vovad.state()) && !vovad.isFightControlled()) {
        stepAmbient(coordinator, fighter, K::beerBottle, deltaTime);
        stepAmbient(coordinator, fighter, K::trashBin, deltaTime);
    }
    // Each `|=` still calls its step, so every step runs on every pass regardless of earlier
    // results.
    bool changed = resolveVovadEncounter(coordinator, fighter, vovad);
    changed |= maybeSpawnThrownBeerBottle(coordinator, fighter, vovad, context.participants);
    changed |= maybeSpawnThrownTrashBin(coordinator, fighter, vovad, context.participants);
    changed |= stepBeerBottleFlights(coordinator, fighter, context.participants, deltaTime);
    changed |= stepTrashBinFlights(coordinator, fighter, context.participants, deltaTime);
    // Leaving the beer state clears the throw flag, so the next beer sequence may throw again;
    // while he stays in it, one throw per sequence.
    if (vovad.state() != VovadState::beer) beerBottleThrowSpawnedByOwner_.erase(ownerId);
    if (vovad.state() != VovadState::trashBin) trashBinThrowSpawnedByOwner_.erase(ownerId);
    // One sync at the end shows every object change this pass made.
    coordinator.syncHost(fighter);
    return changed;
}

bool NeonGauntletWorldObjectFamily::tickRazor(Coordinator& coordinator, const GlimmetInteractionContext& context,
                                              RazorWorldObjectFighting& razor, double deltaTime) {
    Creature& fighter = context.source;
    const std::string& ownerId = fighter.positionStoreId();
    coordinator.advanceObjects(fighter, ownerId, deltaTime);
    // Razor's ambient clocks cover all three kinds, including the baton.
    if (!isInPropBeat(razor.state()) && !razor.isFightControlled()) {
        stepAmbient(coordinator, fighter, K::beerBottle, deltaTime);
        stepAmbient(coordinator, fighter, K::policeBaton, deltaTime);
        stepAmbient(coordinator, fighter, K::trashBin, deltaTime);
    }
    bool changed = resolveRazorEncounter(coordinator, fighter, razor);
    // The swing hit is tested before the dropped baton, so a swing beat lands before the recover
    // beat drops the baton.
    changed |= maybeApplyPoliceBatonSwingHit(coordinator, fighter, razor, context.participants);
    changed |= maybeSpawnDroppedPoliceBaton(coordinator, fighter, razor);
    changed |= maybeSpawnThrownTrashBin(coordinator, fighter, razor);
    changed |= maybeSpawnBeerFromTrashSearch(coordinator, fighter, razor);
    changed |= stepBeerBottleFlights(coordinator, fighter, context.participants, deltaTime);
    changed |= stepTrashBinFlights(coordinator, fighter, context.participants, deltaTime);
    const RazorState state = razor.state();
    // Leaving the baton state clears both the drop and the hit flags together.
    if (state != RazorState::baton) {
        policeBatonDropSpawnedByOwner_.erase(ownerId);
        policeBatonSwingHitByOwner_.erase(ownerId);
    }
    if (state != RazorState::trashBin) trashBinThrowSpawnedByOwner_.erase(ownerId);
    // Leaving the search clears its beer flag, so the next search may find another.
    if (state != RazorState::trashSearch) razorTrashSearchBeerSpawnedByOwner_.erase(ownerId);
    coordinator.syncHost(fighter);
    return changed;
}

// MARK: Placement

bool NeonGauntletWorldObjectFamily::placeBeerBottle(Coordinator& coordinator, Creature& near, O origin,
                                                    std::optional<DesktopPoint> screenPoint,
                                                    bool allowDuringRazorTrashSearch) {
    // Only a free Vovad or Razor gets a bottle; any other creature is refused.
    if (!fighterMayTakeNewProp(coordinator, near, allowDuringRazorTrashSearch)) return false;
    const NeonGauntletBeerBottleWorldTuning& tuning = configuration_.beerBottleTuning;
    return storePlacedProp(coordinator, near, K::beerBottle, origin, screenPoint, tuning.groundSize,
                           tuning.spawnAheadDistance, tuning.bottleLifetime);
}

bool NeonGauntletWorldObjectFamily::placeTrashBin(Coordinator& coordinator, Creature& near, O origin,
                                                  std::optional<DesktopPoint> screenPoint) {
    if (!fighterMayTakeNewProp(coordinator, near, false)) return false;
    const NeonGauntletTrashBinWorldTuning& tuning = configuration_.trashBinTuning;
    return storePlacedProp(coordinator, near, K::trashBin, origin, screenPoint, tuning.idleSize,
                           tuning.spawnAheadDistance, tuning.binLifetime);
}

bool NeonGauntletWorldObjectFamily::placePoliceBaton(Coordinator& coordinator, Creature& near, O origin,
                                                     std::optional<DesktopPoint> screenPoint) {
    // Only Razor takes a baton; placing one beside Vovad is refused.
    const RazorWorldObjectFighting* razor = asRazor(coordinator, near);
    if (!razor || !razorMayTakeNewProp(*razor, false)) return false;
    const NeonGauntletPoliceBatonWorldTuning& tuning = configuration_.policeBatonTuning;
    return storePlacedProp(coordinator, near, K::policeBaton, origin, screenPoint, tuning.groundSize,
                           tuning.spawnAheadDistance, tuning.batonLifetime);
}

bool NeonGauntletWorldObjectFamily::storePlacedProp(Coordinator& coordinator, Creature& near, K kind, O origin,
                                                    std::optional<DesktopPoint> screenPoint, DesktopSize size,
                                                    double spawnAheadDistance, double life) {
    // One live object of a kind per owner: a second placement of the same kind is refused before
    // any frame is made.
    if (coordinator.hasLiveObject(kind, near.positionStoreId())) return false;
    const DesktopRect panel = near.panelFrame();
    DesktopRect frame;
    // A given screen point wins; otherwise a user drop goes ahead of the fighter's facing, and an
    // ambient one lands at a random floor spot from one draw.
    if (screenPoint) {
        frame = coordinator.userPlacedFloorFrame(size, *screenPoint, near);
    } else if (origin == O::user) {
        // Facing defaults to 1 when the creature is neither fighter.
        double facing = 1;
        if (const VovadWorldObjectFighting* vovad = asVovad(coordinator, near)) facing = vovad->facing();
        if (const RazorWorldObjectFighting* razor = asRazor(coordinator, near)) facing = razor->facing();
        frame = Placement::spawnAheadFrame(panel, coordinator.visibleFrame(near, 200, 0), size, spawnAheadDistance,
                                           facing);
    } else {
        frame = Placement::randomFloorFrame(panel, coordinator.visibleFrame(near, 200, 0), size,
                                            coordinator.drawUnit());
    }
    // Stored as a resting prop with no velocity, and the host is synced at once so it shows before
    // the pass ends.
    coordinator.storeObject(kind, near.positionStoreId(), origin, frame, {}, life, resting);
    coordinator.syncHost(near);
    return true;
}

bool NeonGauntletWorldObjectFamily::hasGroundPropOnSameDisplay(const Coordinator& coordinator, const Creature& fighter,
                                                               K kind) const {
    // Any owner's resting prop of the kind counts, as long as it is on the fighter's screen.
    for (const auto& [id, candidate] : coordinator.objects()) {
        if (candidate.kind() == kind && candidate.presentationVariant == resting &&
            coordinator.isOnCreatureScreen(fighter, candidate)) {
            return true;
        }
    }
    return false;
}

void NeonGauntletWorldObjectFamily::stepAmbient(Coordinator& coordinator, Creature& fighter, K kind,
                                                double deltaTime) {
    const std::string& ownerId = fighter.positionStoreId();
    // The clock stands still while the fighter has one, or while one lies on its screen for anybody.
    if (coordinator.hasLiveObject(kind, ownerId) || hasGroundPropOnSameDisplay(coordinator, fighter, kind)) return;
    // Kinds without bounds, and clocks that are not yet due, place nothing.
    const auto bounds = ambientIntervalBounds(kind);
    if (!bounds || !coordinator.stepAmbientClock(ownerId, kind, *bounds, deltaTime)) return;
    // A refused placement leaves the clock due for the next pass.
    switch (kind) {
    case K::beerBottle: placeBeerBottle(coordinator, fighter, O::ambient, std::nullopt, false); break;
    case K::policeBaton: placePoliceBaton(coordinator, fighter, O::ambient, std::nullopt); break;
    case K::trashBin: placeTrashBin(coordinator, fighter, O::ambient, std::nullopt); break;
    default: break;
    }
}

// MARK: Pick-ups

const GlimmetWorldObject* NeonGauntletWorldObjectFamily::nearestGroundProp(const Coordinator& coordinator,
                                                                          const Creature& fighter) const {
    // A reserved object is returned without the kind, variant, claim and screen checks below.
    if (const GlimmetWorldObject* reserved = coordinator.reservedObject(fighter)) return reserved;
    const std::string& ownerId = fighter.positionStoreId();
    std::vector<const GlimmetWorldObject*> candidates;
    for (const auto& [id, candidate] : coordinator.objects()) {
        // Only this family's kinds lying at rest qualify; thrown or impact variants are skipped.
        if (!isNeonGauntletKind(candidate.kind()) || candidate.presentationVariant != resting) continue;
        // Props the fighter already handles or that anybody has claimed are skipped.
        if (coordinator.isHandled(id, ownerId) || coordinator.claimant(id)) continue;
        if (!coordinator.isOnCreatureScreen(fighter, candidate)) continue;
        // A compatibility that cannot be decided is treated as incompatible.
        if (!GlimmetWorldObjectExclusiveDirectedInterest::isCompatible(candidate.kind(), ownerId).value_or(false)) {
            continue;
        }
        candidates.push_back(&candidate);
    }
    // Of what remains, the nearest to the fighter's panel wins; an empty list gives null.
    return GlimmetWorldObjectTargeting::nearestAmong(fighter.panelFrame(), candidates);
}

bool NeonGauntletWorldObjectFamily::resolveVovadEncounter(Coordinator& coordinator, Creature& fighter,
                                                          VovadWorldObjectFighting& vovad) {
    // No encounter starts while any owner is removing props, or while the fighter cannot begin an
    // interaction.
    if (coordinator.host().removalOwnerId() || !vovad.canBeginWorldObjectInteraction()) return false;
    const GlimmetWorldObject* prop = nearestGroundProp(coordinator, fighter);
    // The variant is checked again because a reserved prop bypasses the resting filter.
    if (!prop || prop->presentationVariant != resting) return false;
    const DesktopRect panel = fighter.panelFrame();
    bool began = false;
    // Vovad reacts only to bins and bottles; a baton on the ground is passed over.
    if (prop->kind() == K::trashBin &&
        configuration_.trashBinPolicy.shouldEncounter(panel, prop->frame, vovad.facing())) {
        began = vovad.beginTrashBinSequence();
    } else if (prop->kind() == K::beerBottle &&
               configuration_.beerBottlePolicy.shouldEncounter(panel, prop->frame, vovad.facing())) {
        began = vovad.beginBeerBottleSequence();
    }
    if (!began) return false;
    // The ground prop is removed only when a sequence began, so it turns into the prop in his
    // hands.
    coordinator.removeObject(prop->id());
    return true;
}

bool NeonGauntletWorldObjectFamily::resolveRazorEncounter(Coordinator& coordinator, Creature& fighter,
                                                          RazorWorldObjectFighting& razor) {
    if (coordinator.host().removalOwnerId() || !razor.canBeginWorldObjectInteraction()) return false;
    const GlimmetWorldObject* prop = nearestGroundProp(coordinator, fighter);
    if (!prop || prop->presentationVariant != resting) return false;
    const DesktopRect panel = fighter.panelFrame();
    const double facing = razor.facing();
    bool began = false;
    switch (prop->kind()) {
    case K::beerBottle:
        began = configuration_.beerBottlePolicy.shouldEncounter(panel, prop->frame, facing) &&
                razor.beginBeerBottleSequence();
        break;
    case K::policeBaton:
        began = configuration_.policeBatonPolicy.shouldEncounter(panel, prop->frame, facing) &&
                razor.beginPoliceBatonSequence();
        break;
    case K::trashBin:
        // A bin outside the encounter policy leaves `began` false and the bin in place.
        if (configuration_.trashBinPolicy.shouldEncounter(panel, prop->frame, facing)) {
            // Lift and throw it, or search it (which a draw that is not finite also chooses).
            began = coordinator.drawUnit() >= 0.5 ? razor.beginTrashBinSequence() : razor.beginTrashSearchSequence();
        }
        break;
    default: break;
    }
    if (!began) return false;
    coordinator.removeObject(prop->id());
    return true;
}

// MARK: Razor's beats

GlimmetInteractionParticipant* NeonGauntletWorldObjectFamily::nearestPoliceBatonSwingTarget(
    const Coordinator& coordinator, const Creature& razor, Participants participants) const {
    const DesktopRect from = razor.panelFrame();
    // Candidates are visible Vovads, not in a preview session, on Razor's screen, whose bottom is
    // within the swing's vertical slop.
    const double slop = configuration_.policeBatonTuning.swingVerticalSlop;
    return nearestByMidX(razor, participants, [&](const Creature& candidate) {
        const DesktopRect frame = candidate.panelFrame();
        return asVovad(coordinator, candidate) && candidate.isPanelVisible() && !candidate.isPreviewSession() &&
               sharesScreen(coordinator, from, frame) && std::abs(frame.minY() - from.minY()) <= slop;
    });
}

bool NeonGauntletWorldObjectFamily::maybeApplyPoliceBatonSwingHit(Coordinator& coordinator, Creature& fighter,
                                                                  RazorWorldObjectFighting& razor,
                                                                  Participants participants) {
    const std::string& ownerId = fighter.positionStoreId();
    // One hit per baton sequence, only during the swing beat.
    if (razor.state() != RazorState::baton || razor.batonBeat() != RazorBatonBeat::swing ||
        policeBatonSwingHitByOwner_.contains(ownerId)) {
        return false;
    }
    Creature* target = nearestPoliceBatonSwingTarget(coordinator, fighter, participants);
    VovadWorldObjectFighting* vovad = target ? asVovad(coordinator, *target) : nullptr;
    if (!vovad) return false;
    const NeonGauntletPoliceBatonWorldTuning& tuning = configuration_.policeBatonTuning;
    const DesktopRect from = fighter.panelFrame();
    const DesktopRect to = target->panelFrame();
    const double dx = to.midX() - from.midX();
    // Vertical slop and reach are checked again on the chosen target; the negated comparisons also
    // refuse a non-finite distance, e.g. dx -30 with reach 40 passes.
    if (!(std::abs(to.minY() - from.minY()) <= tuning.swingVerticalSlop) || !(std::abs(dx) <= tuning.swingReach)) {
        return false;
    }
    // Razor turns toward the target and pushes by the signed distance, e.g. dx -30 gives facing -1
    // and direction -30; a target straight under him keeps his facing as the direction.
    double direction = razor.facing();
    if (dx != 0) {
        razor.setFacing(dx > 0 ? 1.0 : -1.0);
        direction = dx;
    }
    // A refused hit (Vovad in the air or in a hand) is tried again on the next pass of the swing.
    if (!vovad->applyPoliceBatonHit(direction, tuning.swingKnockdownChance)) return false;
    // The flag is set only after Vovad accepted the hit, so a refused hit stays open for the rest
    // of the swing.
    policeBatonSwingHitByOwner_.insert(ownerId);
    return true;
}

bool NeonGauntletWorldObjectFamily::maybeSpawnDroppedPoliceBaton(Coordinator& coordinator, Creature& fighter,
                                                                 RazorWorldObjectFighting& razor) {
    const std::string& ownerId = fighter.positionStoreId();
    // One drop per baton sequence, on the recover beat.
    if (razor.state() != RazorState::baton || razor.batonBeat() != RazorBatonBeat::recover ||
        policeBatonDropSpawnedByOwner_.contains(ownerId)) {
        return false;
    }
    const NeonGauntletPoliceBatonWorldTuning& tuning = configuration_.policeBatonTuning;
    // It falls whatever else Razor owns; the pass's closing sync shows it.
    coordinator.insertObject(K::policeBaton, ownerId, O::user,
                             Placement::droppedPoliceBatonFrame(fighter.panelFrame(), razor.facing(), tuning.droppedSize),
                             {}, tuning.batonLifetime, rawValue(NeonGauntletPoliceBatonVariant::dropped));
    policeBatonDropSpawnedByOwner_.insert(ownerId);
    return true;
}

bool NeonGauntletWorldObjectFamily::maybeSpawnBeerFromTrashSearch(Coordinator& coordinator, Creature& fighter,
                                                                  RazorWorldObjectFighting& razor) {
    const std::string& ownerId = fighter.positionStoreId();
    // One beer per search, on the inspect beat, and none while a beer already lies on his screen.
    if (razor.state() != RazorState::trashSearch || razor.trashSearchBeat() != RazorTrashSearchBeat::inspect ||
        razorTrashSearchBeerSpawnedByOwner_.contains(ownerId) ||
        hasGroundPropOnSameDisplay(coordinator, fighter, K::beerBottle)) {
        return false;
    }
    // The search is allowed to place here; a refusal, e.g. Razor already owning a live bottle,
    // leaves the flag unset so a later pass tries again.
    if (!placeBeerBottle(coordinator, fighter, O::ambient, std::nullopt, true)) return false;
    razorTrashSearchBeerSpawnedByOwner_.insert(ownerId);
    return true;
}

// MARK: Throws

GlimmetInteractionParticipant* NeonGauntletWorldObjectFamily::nearestBeerBottleThrowTarget(
    const Coordinator& coordinator, const Creature& thrower, Participants participants) const {
    const DesktopRect from = thrower.panelFrame();
    // Only Razor can be a throw target, under the same visibility, session and screen rules as the
    // swing but with the fixed throw slop.
    return nearestByMidX(thrower, participants, [&](const Creature& candidate) {
        const DesktopRect frame = candidate.panelFrame();
        return asRazor(coordinator, candidate) && candidate.isPanelVisible() && !candidate.isPreviewSession() &&
               sharesScreen(coordinator, from, frame) &&
               std::abs(frame.minY() - from.minY()) <= throwTargetVerticalSlop;
    });
}

std::optional<std::string> NeonGauntletWorldObjectFamily::faceThrowTarget(const Coordinator& coordinator,
                                                                         const Creature& fighter,
                                                                         VovadWorldObjectFighting& vovad,
                                                                         Participants participants) const {
    const Creature* target = nearestBeerBottleThrowTarget(coordinator, fighter, participants);
    if (!target) return std::nullopt;
    const double fromX = fighter.panelFrame().midX();
    const double toX = target->panelFrame().midX();
    // Equal middles leave Vovad's facing as it was.
    if (toX != fromX) vovad.setFacing(toX > fromX ? 1.0 : -1.0);
    return target->positionStoreId();
}

bool NeonGauntletWorldObjectFamily::maybeSpawnThrownBeerBottle(Coordinator& coordinator, Creature& fighter,
                                                               VovadWorldObjectFighting& vovad,
                                                               Participants participants) {
    const std::string& ownerId = fighter.positionStoreId();
    // One bottle per beer sequence, spawned on the throw beat.
    if (vovad.state() != VovadState::beer || vovad.beerBeat() != VovadBeerBeat::throw_ ||
        beerBottleThrowSpawnedByOwner_.contains(ownerId)) {
        return false;
    }
    // The throw happens with or without a target; without one the bottle flies straight and ages
    // out.
    const std::optional<std::string> targetId = faceThrowTarget(coordinator, fighter, vovad, participants);
    const DesktopRect panel = fighter.panelFrame();
    const double s = Placement::direction(vovad.facing());
    const NeonGauntletBeerBottleWorldTuning& tuning = configuration_.beerBottleTuning;
    const int id = coordinator.insertObject(K::beerBottle, ownerId, O::user,
                                            Placement::thrownBeerBottleFrame(panel, s, tuning.flyingSize),
                                            {s * tuning.flyingSpeed, 0}, tuning.flightLifetime(), inFlight);
    // The flight record starts at age 0, keeps the target id and has not hit yet.
    beerBottleFlightsByObjectId_[id] = {ownerId, 0, targetId, false};
    beerBottleThrowSpawnedByOwner_.insert(ownerId);
    return true;
}

bool NeonGauntletWorldObjectFamily::maybeSpawnThrownTrashBin(Coordinator& coordinator, Creature& fighter,
                                                             VovadWorldObjectFighting& vovad,
                                                             Participants participants) {
    const std::string& ownerId = fighter.positionStoreId();
    // The bin leaves the hands on the beat after the throw.
    if (vovad.state() != VovadState::trashBin || vovad.trashBinBeat() != VovadTrashBinBeat::recovery ||
        trashBinThrowSpawnedByOwner_.contains(ownerId)) {
        return false;
    }
    const std::optional<std::string> targetId = faceThrowTarget(coordinator, fighter, vovad, participants);
    throwTrashBin(coordinator, fighter, Placement::direction(vovad.facing()), targetId);
    return true;
}

bool NeonGauntletWorldObjectFamily::maybeSpawnThrownTrashBin(Coordinator& coordinator, Creature& fighter,
                                                             RazorWorldObjectFighting& razor) {
    // Razor's bin leaves on his recover beat, once per sequence.
    if (razor.state() != RazorState::trashBin || razor.trashBinBeat() != RazorTrashBinBeat::recover ||
        trashBinThrowSpawnedByOwner_.contains(fighter.positionStoreId())) {
        return false;
    }
    // Razor throws at nobody.
    throwTrashBin(coordinator, fighter, Placement::direction(razor.facing()), std::nullopt);
    return true;
}

void NeonGauntletWorldObjectFamily::throwTrashBin(Coordinator& coordinator, const Creature& thrower,
                                                  double direction, std::optional<std::string> targetInstanceId) {
    const std::string& ownerId = thrower.positionStoreId();
    const DesktopRect panel = thrower.panelFrame();
    const NeonGauntletTrashBinWorldTuning& tuning = configuration_.trashBinTuning;
    // Inserted rather than stored, so it does not go through the one-live-object check that
    // placement uses.
    const int id = coordinator.insertObject(K::trashBin, ownerId, O::user,
                                            Placement::thrownTrashBinFrame(panel, direction, tuning.airborneSize),
                                            {direction * tuning.throwSpeed, 0}, tuning.flightLifetime(), inFlight);
    // The thrower's bottom at the moment of the throw is kept as the floor the bin lands on, even
    // if the thrower moves later.
    trashBinFlightsByObjectId_[id] = {ownerId, 0, panel.minY(), std::move(targetInstanceId), false};
    trashBinThrowSpawnedByOwner_.insert(ownerId);
}

// MARK: Flights

namespace {

// The first participant with the id whose model is Razor's (one with the id and another model is
// passed over).
GlimmetInteractionParticipant* flightTarget(const GlimmetWorldObjectCoordinator& coordinator,
                                            std::span<GlimmetInteractionParticipant* const> participants,
                                            const std::optional<std::string>& targetInstanceId) {
    // A flight without a target never homes or hits.
    if (!targetInstanceId) return nullptr;
    for (GlimmetInteractionParticipant* candidate : participants) {
        if (candidate && candidate->positionStoreId() == *targetInstanceId && asRazor(coordinator, *candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

// Points the prop at the target's middle while they are more than a point apart.
void home(GlimmetWorldObject& prop, const DesktopRect& target, double speed) {
    const double dx = target.midX() - prop.frame.midX();
    // Only the horizontal velocity is set, to full speed toward the target; within one point the
    // current velocity is kept, e.g. dx 0.5 changes nothing.
    if (std::abs(dx) > 1) prop.velocity = {dx > 0 ? speed : -speed, 0};
}

// What a kind of thrown prop keeps to on its way: how fast it homes, how near counts as touching, the
// impact it shows on a hit, and how long it lives.
struct PropFlightRules {
    K kind;
    double homingSpeed = 0;
    double hitSlop = 0;
    int impactVariant = 0;
    DesktopSize impactSize;
    double elapsedAfterHit = 0;  // the flight's age from a hit on
    double lifetime = 0;
};

// One step of a thrower's flights of one kind, by object id. In flight a prop homes on its target and, on
// touching him, `hit` answers with the push (the prop's own, else away from the thrower): true when the
// prop is done, else it shows the impact at him. Otherwise it ages, goes at the end of its life, and
// `settle` shows its phase (true when that changed it). A flight whose object went or changed kind is
// dropped.
template <class Flight, class Hit, class Settle>
bool stepPropFlights(std::map<int, Flight>& flights, GlimmetWorldObjectCoordinator& coordinator,
                     const GlimmetInteractionParticipant& thrower,
                     std::span<GlimmetInteractionParticipant* const> participants, double deltaTime,
                     const PropFlightRules& rules, Hit hit, Settle settle) {
    const std::string& ownerId = thrower.positionStoreId();
    // The ids are gathered first and each is looked up again, so the loop keeps working while
    // entries leave the map during it.
    std::vector<int> ids;
    for (const auto& [id, flight] : flights) {
        if (flight.ownerId == ownerId) ids.push_back(id);
    }
    bool changed = false;
    for (const int id : ids) {
        const auto found = flights.find(id);
        if (found == flights.end()) continue;
        Flight& flight = found->second;
        GlimmetWorldObject* prop = coordinator.object(id);
        // A flight whose object is gone or now has another kind is erased without counting as a
        // change.
        if (!prop || prop->kind() != rules.kind) {
            flights.erase(found);
            continue;
        }
        // Only a prop still in flight that has not hit yet homes and tests for a touch.
        if (!flight.didHitTarget && prop->presentationVariant == inFlight) {
            if (GlimmetInteractionParticipant* target = flightTarget(coordinator, participants, flight.targetInstanceId)) {
                const DesktopRect targetFrame = target->panelFrame();
                home(*prop, targetFrame, rules.homingSpeed);
                // The prop's frame is grown by the hit slop on every side before testing overlap
                // with the target's panel.
                if (motion::intersects(motion::outset(prop->frame, rules.hitSlop, rules.hitSlop), targetFrame)) {
                    const double throwerMidX = thrower.panelFrame().midX();
                    double push = prop->velocity.dx;
                    // A prop standing still pushes by the signed distance from thrower to target,
                    // e.g. thrower at 100 and target at 160 push by 60.
                    if (push == 0) push = targetFrame.midX() - throwerMidX;
                    changed = true;
                    // The target is always Razor here, since the flight target is looked up among
                    // Razors only.
                    if (hit(*asRazor(coordinator, *target), throwerMidX, targetFrame.midX(), push)) {
                        coordinator.removeObject(id);
                        continue;
                    }
                    // On a hit that leaves the prop, it stops, shows the impact at the target and
                    // ages on from the rules' post-hit age.
                    prop->presentationVariant = rules.impactVariant;
                    prop->velocity = {};
                    prop->frame = Placement::impactFrame(targetFrame, rules.impactSize);
                    flight.elapsed = rules.elapsedAfterHit;
                    flight.didHitTarget = true;
                    continue;
                }
            }
        }
        // Every live flight ages, hit or not, and is removed at the end of its lifetime.
        flight.elapsed += deltaTime;
        if (flight.elapsed >= rules.lifetime) {
            coordinator.removeObject(id);
            changed = true;
            continue;
        }
        // `settle` is called first so that it runs even when an earlier flight already reported a
        // change.
        changed = settle(*prop, flight) || changed;
    }
    return changed;
}

}  // namespace

bool NeonGauntletWorldObjectFamily::stepBeerBottleFlights(Coordinator& coordinator, const Creature& thrower,
                                                          Participants participants, double deltaTime) {
    const NeonGauntletBeerBottleWorldTuning& tuning = configuration_.beerBottleTuning;
    // After a hit the bottle's age jumps to the end of its flying time, so only the remaining part
    // of its lifetime shows the impact.
    const PropFlightRules rules{.kind = K::beerBottle,
                                .homingSpeed = tuning.flyingSpeed,
                                .hitSlop = tuning.throwHitSlop,
                                .impactVariant = rawValue(NeonGauntletBeerBottleVariant::impact),
                                .impactSize = tuning.impactSize,
                                .elapsedAfterHit = tuning.flyingDuration,
                                .lifetime = tuning.flightLifetime()};
    // A hit Razor may catch (one draw a hit); the bottle then goes.
    const auto hit = [&](RazorWorldObjectFighting& razor, double throwerMidX, double targetMidX, double push) {
        // One draw per hit, e.g. a catch chance of 0.3 and a draw of 0.2 try the catch; a draw of
        // 0.5 goes straight to the hit.
        if (coordinator.drawUnit() < tuning.throwCatchChance) {
            double from = throwerMidX - targetMidX;
            // `from` is the thrower's side of Razor; when both middles are equal it is taken as
            // opposite to the push.
            if (from == 0) from = -push;
            if (razor.beginBeerBottleCatchSequence(from)) return true;
        }
        // A failed catch falls through to the hit, after which the bottle shows its impact.
        razor.applyBeerBottleHit(push);
        return false;
    };
    const auto settle = [&](GlimmetWorldObject& bottle, const BeerBottleFlight& flight) {
        const int phase = Flights::beerBottlePhase(flight.elapsed, tuning);
        // Only a phase change moves the bottle: it stops and is recentred at the new phase's size
        // on the thrower's current floor.
        if (phase == bottle.presentationVariant) return false;
        bottle.presentationVariant = phase;
        bottle.velocity = {};
        bottle.frame =
            Placement::recentred(bottle.frame, Flights::beerBottlePhaseSize(phase, tuning), thrower.panelFrame().minY());
        return true;
    };
    return stepPropFlights(beerBottleFlightsByObjectId_, coordinator, thrower, participants, deltaTime, rules, hit,
                           settle);
}

bool NeonGauntletWorldObjectFamily::stepTrashBinFlights(Coordinator& coordinator, const Creature& thrower,
                                                        Participants participants, double deltaTime) {
    const NeonGauntletTrashBinWorldTuning& tuning = configuration_.trashBinTuning;
    const PropFlightRules rules{.kind = K::trashBin,
                                .homingSpeed = tuning.throwSpeed,
                                .hitSlop = tuning.throwHitSlop,
                                .impactVariant = rawValue(NeonGauntletTrashBinVariant::impact),
                                .impactSize = tuning.impactSize,
                                .elapsedAfterHit = tuning.airborneDuration,
                                .lifetime = tuning.flightDuration()};
    const auto hit = [&](RazorWorldObjectFighting& razor, double throwerMidX, double targetMidX, double push) {
        // Razor turns only when a facing is returned; then the hit is applied with the throw's
        // knockdown chance.
        if (const auto facing = Flights::trashBinHitFacing(throwerMidX, targetMidX, push)) razor.setFacing(*facing);
        razor.applyTrashBinHit(push, tuning.throwKnockdownChance);
        // A bin hit never removes the bin, so it always shows its impact afterwards.
        return false;
    };
    // The bin keeps flying its way while in flight and lands on the floor it was thrown from.
    const auto settle = [&](GlimmetWorldObject& bin, const TrashBinFlight& flight) {
        const int phase = Flights::trashBinPhase(flight.elapsed, tuning);
        if (phase == inFlight) {
            // While in flight the speed is reset to the full throw speed, keeping the sign; a zero
            // velocity counts as moving right.
            bin.velocity = {bin.velocity.dx >= 0 ? tuning.throwSpeed : -tuning.throwSpeed, 0};
        } else {
            bin.velocity = {};
        }
        if (phase == bin.presentationVariant) return false;
        bin.presentationVariant = phase;
        // A new phase recentres the bin on the floor recorded at the throw, not on the thrower's
        // current floor.
        bin.frame = Placement::recentred(bin.frame, Flights::trashBinPhaseSize(phase, tuning), flight.floorY);
        return true;
    };
    return stepPropFlights(trashBinFlightsByObjectId_, coordinator, thrower, participants, deltaTime, rules, hit,
                           settle);
}

}  // namespace glimmets
