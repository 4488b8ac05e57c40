/*
 * Runs the desk props that a user or an ambient timer places for four tiny kaiju species: a coffee
 * mug for Vodizada, a computer mouse for Rareduzude, a pencil for Vaziver, and an Esc key or
 * stapler for Zozizaviro. The coordinator calls place, tick, beginPass and the removal hooks. Each
 * tick advances the owner's objects, lets the matching model meet its prop, then syncs the host.
 * The mouse, pencil and Zozizaviro props are removed when met. The mug instead starts a mayhem
 * action, is marked handled, has its presentation variant stepped while the action plays, and is
 * retired after the action ends. Two maps carry state across passes: each owner's mayhem elapsed
 * time, and each claimant's per-mug notice draws.
 */
#include "TinyKaijuDeskPropFamily.h"

#include "Characters/TinyKaiju/RareduzudeModel.h"
#include "Characters/TinyKaiju/VaziverModel.h"
#include "Characters/TinyKaiju/VodizadaModel.h"
#include "Characters/TinyKaiju/ZozizaviroModel.h"
#include "Hosting/GlimmetRegistrationTable.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectEncounterTarget.h"
#include "WorldObjects/GlimmetWorldObjectEncounter.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using K = GlimmetWorldObjectKind;
namespace C = TinyKaijuWorldObjectKeys;
namespace S = TinyKaijuWorldObjectKeys;
namespace Encounter = GlimmetWorldObjectEncounter;
namespace DeskProps = GlimmetTinyKaijuDeskProps;

bool isIdleOrWalking(TinyKaijuState state) { return state == TinyKaijuState::idle || state == TinyKaijuState::walking; }

// Free to act means idle or walking and not held by Stand Still. Every encounter and every user
// activation checks this before starting an action.
template <class Action>
bool isFreeToAct(const TinyKaijuDeskPropResponding<Action>& model) {
    return isIdleOrWalking(model.state()) && !model.isStandStillEnabled();
}

double facingOf(const GlimmetInteractionParticipant& creature) {
    // A behaviour that reports no facing counts as facing 1.0.
    return GlimmetWorldObjectModelClasses::facing(creature.behavior()).value_or(1.0);
}

// The model class that owns each of the four user-only props.
GlimmetWorldObjectModelClass ownerOf(K kind) {
    // The coffee mug is not in this table because placeCoffeeMug places it directly. Any unlisted
    // kind gives a default-constructed class.
    switch (kind) {
    case K::computerMouse: return C::rareduzude;
    case K::pencil: return C::vaziver;
    case K::escKey:
    case K::stapler: return C::zozizaviro;
    default: return {};
    }
}


}  // namespace

TinyKaijuDeskPropFamily::TinyKaijuDeskPropFamily(GlimmetTinyKaijuDeskPropRecords records)
    : records_(std::move(records)) {}

TinyKaijuDeskPropFamily* TinyKaijuDeskPropFamily::of(const GlimmetWorldObjectCoordinator& coordinator) {
    // The result is null when the coordinator has no family under this key, or has one of another
    // type, because dynamic_cast then yields null.
    return dynamic_cast<TinyKaijuDeskPropFamily*>(coordinator.family(S::tinyKaijuDeskProps));
}

bool TinyKaijuDeskPropFamily::place(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
                                    GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
                                    std::optional<DesktopPoint> screenPoint) {
    // The model class picks the placer, and each placer then checks the kind itself. A class with
    // a kind that is not its own gives false, as does any other class.
    switch (modelClass) {
    case C::vodizada: return placeCoffeeMug(coordinator, near, origin, kind, screenPoint);
    case C::rareduzude: return placeComputerMouse(coordinator, near, origin, kind, screenPoint);
    case C::vaziver: return placePencil(coordinator, near, origin, kind, screenPoint);
    case C::zozizaviro: return placeZozizaviroProp(coordinator, near, origin, kind, screenPoint);
    default: return false;
    }
}

bool TinyKaijuDeskPropFamily::tick(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
                                   const GlimmetInteractionContext& context, double deltaTime) {
    Creature& source = context.source;
    GlimmetBehavior& behavior = source.behavior();
    // Objects are owned by the creature's position-store id, so the same id keys the ambient
    // clock, the handled marks and the mayhem timer.
    const std::string& ownerId = source.positionStoreId();
    // Vodizada's mug takes its own path, which clamps deltaTime and advances the objects itself.
    // Returning here keeps the objects from being advanced a second time below. A Vodizada whose
    // behaviour lacks the mug interface falls through to the general path.
    if (modelClass == C::vodizada) {
        if (auto* vodizada = dynamic_cast<VodizadaCoffeeMugResponding*>(&behavior)) {
            return tickCoffeeMug(coordinator, context, *vodizada, deltaTime);
        }
    }
    // Every other class advances its objects with the unclamped deltaTime.
    coordinator.advanceObjects(source, ownerId, deltaTime);
    bool began = false;
    if (modelClass == C::rareduzude) {
        if (auto* rareduzude = dynamic_cast<RareduzudeComputerMouseResponding*>(&behavior)) {
            began = resolveComputerMouseEncounter(coordinator, source, *rareduzude, ownerId);
        }
    } else if (modelClass == C::vaziver) {
        if (auto* vaziver = dynamic_cast<VaziverPencilResponding*>(&behavior)) {
            began = resolvePencilEncounter(coordinator, source, *vaziver, ownerId);
        }
    } else if (modelClass == C::zozizaviro) {
        if (auto* zozizaviro = dynamic_cast<ZozizaviroDeskPropResponding*>(&behavior)) {
            began = resolveZozizaviroEncounter(coordinator, source, *zozizaviro, ownerId);
        }
    }
    // The host is synced whether or not an encounter began.
    coordinator.syncHost(source);
    // True only when an encounter started an action during this tick.
    return began;
}

void TinyKaijuDeskPropFamily::beginPass(GlimmetWorldObjectCoordinator& coordinator,
                                        std::span<Creature* const> participants) {
    // Notice draws are made before the pass's ticks, so admitsClaim and the mug encounter read
    // decisions that are already current. refreshCoffeeMugNotice returns at once for any creature
    // that is not a Vodizada.
    for (Creature* participant : participants) refreshCoffeeMugNotice(coordinator, *participant);
}

bool TinyKaijuDeskPropFamily::admitsClaim(const GlimmetWorldObjectCoordinator& coordinator,
                                          const GlimmetWorldObject& object, const Creature& candidate) const {
    // Only a Vodizada claiming a mug is filtered. Any other object or claimant is admitted.
    if (object.kind() != K::coffeeMug || coordinator.modelClass(candidate) != C::vodizada) return true;
    // An undecided mug counts as not noticed, just like a draw that came out false.
    return coffeeMugNotice(candidate.participantId(), object.id()).value_or(false);
}

std::optional<GlimmetAmbientIntervalBounds> TinyKaijuDeskPropFamily::ambientIntervalBounds(
    GlimmetWorldObjectKind kind) const {
    // Only the mug has ambient interval bounds; every other kind gives none.
    if (kind != K::coffeeMug) return std::nullopt;
    return GlimmetAmbientIntervalBounds::of(records_.coffeeMugTuning);
}

void TinyKaijuDeskPropFamily::userActivated(GlimmetWorldObjectCoordinator& coordinator, int objectId) {
    // The owner is a Vodizada with this mug's owner id, preferring one that is free to act.
    // Nothing happens when none is found or the chosen one is being dragged.
    Creature* owner = vodizadaOwningCoffeeMug(coordinator, objectId);
    if (owner && !owner->isUserDragging()) userActivatedCoffeeMug(coordinator, objectId, *owner);
}

void TinyKaijuDeskPropFamily::objectRemoved(const GlimmetWorldObject& object) {
    // Forgets the removed object's decision in every claimant's visit. A visit left empty is
    // dropped, so the map never holds empty entries.
    for (auto visit = coffeeMugNoticeByVisit_.begin(); visit != coffeeMugNoticeByVisit_.end();) {
        visit->second.erase(object.id());
        // erase returns the iterator after the erased entry, so the loop advances only when
        // nothing was erased.
        visit = visit->second.empty() ? coffeeMugNoticeByVisit_.erase(visit) : std::next(visit);
    }
}

void TinyKaijuDeskPropFamily::ownerCleared(const std::string& ownerId) {
    // Only the mayhem timer is keyed by owner. Notice decisions are keyed by claimant and are
    // pruned by objectRemoved and the refresh.
    if (const auto found = coffeeMugMayhemElapsedByOwner_.find(ownerId); found != coffeeMugMayhemElapsedByOwner_.end()) {
        coffeeMugMayhemElapsedByOwner_.erase(found);
    }
}

void TinyKaijuDeskPropFamily::dismissed() {
    // Both maps are emptied, so a later pass starts with no timers and no notice draws.
    coffeeMugMayhemElapsedByOwner_.clear();
    coffeeMugNoticeByVisit_.clear();
}

// MARK: Placement

bool TinyKaijuDeskPropFamily::placeCoffeeMug(GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                                             GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                                             std::optional<DesktopPoint> screenPoint) {
    const std::string& ownerId = near.positionStoreId();
    // At most one live mug per owner. Placement also fails when the kind is not the mug or the
    // creature is not a Vodizada.
    if (kind != K::coffeeMug || coordinator.modelClass(near) != C::vodizada || coordinator.hasLiveObject(kind, ownerId)) {
        return false;
    }
    const VodizadaCoffeeMugWorldTuning& tuning = records_.coffeeMugTuning;
    // A user-given point puts the mug on the floor there; otherwise it goes ahead of the creature
    // in the direction it faces.
    const DesktopRect frame = screenPoint ? coordinator.userPlacedFloorFrame(tuning.coffeeMugSize, *screenPoint, near)
                                          : coffeeMugFrame(coordinator, near, facingOf(near));
    coordinator.storeObject(kind, ownerId, origin, frame, {}, tuning.coffeeMugLifetime, 0);
    // The host is synced at once, so the new mug is shown without waiting for the next tick.
    coordinator.syncHost(near);
    return true;
}

bool TinyKaijuDeskPropFamily::placeComputerMouse(GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                                                 GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                                                 std::optional<DesktopPoint> screenPoint) {
    // The && short-circuits, so a wrong kind never reaches placeDeskProp.
    return kind == K::computerMouse && placeDeskProp(coordinator, near, origin, kind, screenPoint);
}

bool TinyKaijuDeskPropFamily::placePencil(GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                                          GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                                          std::optional<DesktopPoint> screenPoint) {
    return kind == K::pencil && placeDeskProp(coordinator, near, origin, kind, screenPoint);
}

bool TinyKaijuDeskPropFamily::placeZozizaviroProp(GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                                                  GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                                                  std::optional<DesktopPoint> screenPoint) {
    // Both Zozizaviro props pass this gate. ownerOf then maps each of them to the Zozizaviro
    // class.
    return (kind == K::escKey || kind == K::stapler) && placeDeskProp(coordinator, near, origin, kind, screenPoint);
}

bool TinyKaijuDeskPropFamily::placeDeskProp(GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                                            GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                                            std::optional<DesktopPoint> screenPoint) {
    const std::string& ownerId = near.positionStoreId();
    // There is no placement for a kind without a record. The owner check rejects a creature of
    // another species, and only one live prop of each kind is kept per owner.
    const auto placement = DeskProps::placement(kind, records_);
    if (!placement || coordinator.modelClass(near) != ownerOf(kind) || coordinator.hasLiveObject(kind, ownerId)) {
        return false;
    }
    DesktopRect frame;
    if (screenPoint) {
        frame = coordinator.userPlacedFloorFrame(placement->size, *screenPoint, near);
    } else {
        const DesktopRect area = coordinator.visibleFrame(near, 200, 0);
        const DesktopRect panel = near.panelFrame();
        // Each species reads its own policy's reach. Anything other than the mouse or pencil is a
        // Zozizaviro prop here, because the three placers above are the only callers.
        const double reach = kind == K::computerMouse ? records_.computerMousePolicy.horizontalReach
                             : kind == K::pencil      ? records_.pencilPolicy.horizontalReach
                                                      : records_.zozizaviroPropPolicy.horizontalReach;
        const double half = placement->size.width / 2;
        const double centre = Encounter::aheadCentreX(area, half, panel.midX(), facingOf(near),
                                                      placement->spawnAheadDistance, Encounter::mirrorReachFactor * reach);
        // A prop that stands on its owner's floor shares the panel's minY; any other prop sits at
        // the visible area's minY.
        const double y = placement->standsOnOwnerFloor ? panel.minY() : area.minY();
        // The frame is centred on centre: a 40-wide prop centred at 300 spans 280 to 320.
        frame = {centre - half, y, placement->size.width, placement->size.height};
    }
    // The prop's lifetime comes from its placement record.
    coordinator.storeObject(kind, ownerId, origin, frame, {}, placement->lifetime, 0);
    coordinator.syncHost(near);
    return true;
}

DesktopRect TinyKaijuDeskPropFamily::coffeeMugFrame(const GlimmetWorldObjectCoordinator& coordinator,
                                                    const Creature& near, double facing) const {
    // Uses the same ahead-of-the-creature rule as placeDeskProp, but with the mug tuning's
    // distance and the mug policy's reach. The mug always sits at the panel's minY.
    const DesktopRect area = coordinator.visibleFrame(near, 200, 0);
    const DesktopRect panel = near.panelFrame();
    const VodizadaCoffeeMugWorldTuning& tuning = records_.coffeeMugTuning;
    const double half = tuning.coffeeMugSize.width / 2;
    const double centre = Encounter::aheadCentreX(area, half, panel.midX(), facing, tuning.spawnAheadDistance,
                                                  Encounter::mirrorReachFactor * records_.coffeeMugPolicy.horizontalReach);
    return {centre - half, panel.minY(), tuning.coffeeMugSize.width, tuning.coffeeMugSize.height};
}

// MARK: The coffee mug

bool TinyKaijuDeskPropFamily::tickCoffeeMug(GlimmetWorldObjectCoordinator& coordinator,
                                            const GlimmetInteractionContext& context,
                                            VodizadaCoffeeMugResponding& vodizada, double deltaTime) {
    // A non-finite step counts as 0, and any other step is held between 0 and 1: 2.5 becomes 1.0
    // and -0.1 becomes 0.0.
    const double dt = std::isfinite(deltaTime) ? std::clamp(deltaTime, 0.0, 1.0) : 0.0;
    Creature& source = context.source;
    const std::string& ownerId = source.positionStoreId();
    // The order matters. Objects advance first, the ambient clock may place a mug, encounters are
    // resolved, and the mayhem presentation steps last, so that an action started this tick is
    // looked at in the same call.
    coordinator.advanceObjects(source, ownerId, dt);
    stepCoffeeMugAmbient(coordinator, source, vodizada, ownerId, dt);
    const bool met = resolveCoffeeMugEncounter(coordinator, source, vodizada, ownerId);
    const bool retired = stepCoffeeMugMayhemPresentation(coordinator, vodizada, ownerId, dt);
    coordinator.syncHost(source);
    // True when a mayhem began or a handled mug was removed.
    return met || retired;
}

void TinyKaijuDeskPropFamily::stepCoffeeMugAmbient(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                   const VodizadaCoffeeMugResponding& vodizada,
                                                   const std::string& ownerId, double deltaTime) {
    // Bounds always exist for the mug kind, so the dereference below holds. The clock is stepped
    // on every tick whatever the state, but a mug is placed only when it fires on a walking
    // Vodizada. The placement keeps the one-mug-per-owner rule.
    const auto bounds = ambientIntervalBounds(K::coffeeMug);
    // Stand Still is not asked: a walking Vodizada is not standing still.
    if (coordinator.stepAmbientClock(ownerId, K::coffeeMug, *bounds, deltaTime) &&
        vodizada.state() == TinyKaijuState::walking) {
        placeCoffeeMug(coordinator, source, GlimmetWorldObjectOrigin::ambient, K::coffeeMug, std::nullopt);
    }
}

bool TinyKaijuDeskPropFamily::resolveCoffeeMugEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                        VodizadaCoffeeMugResponding& vodizada,
                                                        const std::string& ownerId) {
    // No encounter happens while the host reports an owner being removed, or while the creature is
    // busy.
    if (coordinator.host().removalOwnerId() || !isFreeToAct(vodizada)) return false;
    // The search keeps only objects that are directed-compatible with this creature. scratch_ is
    // reused across calls.
    const GlimmetWorldObject* target =
        worldObjectEncounterTarget(coordinator, source, ownerId, scratch_, [&](const GlimmetWorldObject& o) {
            return coordinator.isDirectedCompatible(o, source);
        });
    // The filter admits any kind, so a target that is not a mug ends the attempt.
    if (!target || target->kind() != K::coffeeMug) return false;
    const int id = target->id();
    // With no decision, or a false draw, this Vodizada passes the mug by for the rest of the
    // visit.
    if (!coffeeMugNotice(source.participantId(), id).value_or(false)) return false;
    // The mug policy decides from the panel, the mug frame and the facing whether the two are
    // close enough.
    if (!records_.coffeeMugPolicy.shouldEncounter(source.panelFrame(), target->frame, vodizada.facing())) return false;
    // The free-to-act check is made again just before starting, and startAction may still refuse.
    if (!isFreeToAct(vodizada) || !vodizada.startAction(VodizadaAction::mugMayhem)) return false;
    beginMayhem(coordinator, id, ownerId, source);
    return true;
}

void TinyKaijuDeskPropFamily::beginMayhem(GlimmetWorldObjectCoordinator& coordinator, int id,
                                          const std::string& ownerId, const Creature& claimant) {
    // Marking the mug handled lets retireHandledCoffeeMug remove it once the action ends. It also
    // lets refreshCoffeeMugNotice drop its decision.
    coordinator.markHandled(id, ownerId);
    coordinator.releaseReservationForClaimant(claimant.participantId());
    // The timer restarts at 0 even when an old entry exists.
    coffeeMugMayhemElapsedByOwner_.insert_or_assign(ownerId, 0.0);
    if (GlimmetWorldObject* mug = coordinator.object(id)) {
        // The variant stays 0 until the presentation step picks one.
        mug->presentationVariant = 0;
        // The mug outlives the action, so that the pass after it retires it.
        mug->remainingLife = std::max(mug->remainingLife, playbackDuration(VodizadaAction::mugMayhem) + 1);
    }
}

bool TinyKaijuDeskPropFamily::stepCoffeeMugMayhemPresentation(GlimmetWorldObjectCoordinator& coordinator,
                                                              const VodizadaCoffeeMugResponding& vodizada,
                                                              const std::string& ownerId, double deltaTime) {
    // Only the first mug found is presented; the one-mug-per-owner rule keeps there from being
    // more.
    const auto owned = coordinator.objectsOwnedBy(ownerId);
    const auto found = std::find_if(owned.begin(), owned.end(),
                                    [](const GlimmetWorldObject* o) { return o->kind() == K::coffeeMug; });
    const auto entry = coffeeMugMayhemElapsedByOwner_.find(ownerId);
    // With no mug owned the timer is dropped, so a later mayhem starts from 0.
    if (found == owned.end()) {
        if (entry != coffeeMugMayhemElapsedByOwner_.end()) coffeeMugMayhemElapsedByOwner_.erase(entry);
        return false;
    }
    GlimmetWorldObject& mug = **found;
    // The variant is 0 whenever the mug is not in mayhem.
    int variant = 0;
    if (vodizada.state() == TinyKaijuState::action && vodizada.activeAction() == VodizadaAction::mugMayhem) {
        // Elapsed time accumulates per owner: 0.4 plus a 0.1 step gives 0.5. That time, with the
        // action frame, picks the variant.
        const double elapsed = (entry != coffeeMugMayhemElapsedByOwner_.end() ? entry->second : 0.0) + deltaTime;
        coffeeMugMayhemElapsedByOwner_.insert_or_assign(ownerId, elapsed);
        variant = VodizadaActions::mugMayhemVariant(elapsed, vodizada.actionFrame());
    } else if (entry != coffeeMugMayhemElapsedByOwner_.end()) {
        // The mayhem has just ended.
        coffeeMugMayhemElapsedByOwner_.erase(entry);
        // Returning here means a mug just removed is never touched below.
        return retireHandledCoffeeMug(coordinator, ownerId);
    }
    if (mug.presentationVariant != variant) mug.presentationVariant = variant;
    return false;
}

bool TinyKaijuDeskPropFamily::retireHandledCoffeeMug(GlimmetWorldObjectCoordinator& coordinator,
                                                     const std::string& ownerId) {
    bool removed = false;
    // Each removal can change the owned list, so it is fetched again on every round until no
    // handled mug remains. The result is true if any mug was removed.
    for (;;) {
        const auto owned = coordinator.objectsOwnedBy(ownerId);
        const auto handled = std::find_if(owned.begin(), owned.end(), [&](const GlimmetWorldObject* o) {
            return o->kind() == K::coffeeMug && coordinator.isHandled(o->id(), ownerId);
        });
        if (handled == owned.end()) return removed;
        coordinator.removeObject((*handled)->id());
        removed = true;
    }
}

void TinyKaijuDeskPropFamily::refreshCoffeeMugNotice(GlimmetWorldObjectCoordinator& coordinator,
                                                     const Creature& source) {
    // Only Vodizada get notice decisions.
    if (coordinator.modelClass(source) != C::vodizada) return;
    const std::string& ownerId = source.positionStoreId();
    const ClaimantId claimant = source.participantId();
    const auto owned = coordinator.objectsOwnedBy(ownerId);
    const auto isMug = [](const GlimmetWorldObject* o) { return o->kind() == K::coffeeMug; };
    // Decisions are keyed by the claimant's participant id, not by the owner id that keys the
    // mugs.
    auto visit = coffeeMugNoticeByVisit_.find(claimant);
    // Decisions about mugs that are gone go with them.
    if (visit != coffeeMugNoticeByVisit_.end()) {
        // Drops decisions for mugs this owner no longer has.
        std::erase_if(visit->second, [&](const auto& decision) {
            return std::none_of(owned.begin(), owned.end(),
                                [&](const GlimmetWorldObject* o) { return isMug(o) && o->id() == decision.first; });
        });
    }
    // When the creature cannot claim, no new draws are made, but stale decisions are still
    // cleared.
    const bool claim = coordinator.canClaimDirectedObject(source);
    for (const GlimmetWorldObject* mug : owned) {
        if (!isMug(mug)) continue;
        const int id = mug->id();
        if (coordinator.isHandled(id, ownerId) || !isInCoffeeMugNoticeRange(coordinator, *mug, source)) {
            // Out of range or dealt with: the next visit is decided afresh.
            if (visit != coffeeMugNoticeByVisit_.end()) visit->second.erase(id);
            continue;
        }
        // An existing decision stands for the rest of the visit, so each mug is drawn once for
        // each stay in range.
        if (!claim || (visit != coffeeMugNoticeByVisit_.end() && visit->second.contains(id))) continue;
        if (visit == coffeeMugNoticeByVisit_.end()) visit = coffeeMugNoticeByVisit_.try_emplace(claimant).first;
        // A draw below noticeChance means noticed: were the chance 0.25, a draw of 0.2 would
        // notice and 0.3 would ignore.
        visit->second[id] = coordinator.drawCoffeeMugNoticeUnit() < DeskProps::noticeChance;
    }
    // A visit left with no decisions is removed, keeping the map free of empty entries.
    if (visit != coffeeMugNoticeByVisit_.end() && visit->second.empty()) coffeeMugNoticeByVisit_.erase(visit);
}

bool TinyKaijuDeskPropFamily::isInCoffeeMugNoticeRange(const GlimmetWorldObjectCoordinator& coordinator,
                                                       const GlimmetWorldObject& mug, const Creature& source) const {
    const DesktopRect panel = source.panelFrame();
    // The screen holding the panel bounds the range. When no screen holds it, no bound is passed.
    const auto screen = coordinator.screens().screenOfFrame(panel);
    return DeskProps::isInNoticeRange(mug.frame, panel, screen ? std::optional<DesktopRect>(screen->frame)
                                                               : std::nullopt);
}

bool TinyKaijuDeskPropFamily::userActivatedCoffeeMug(GlimmetWorldObjectCoordinator& coordinator, int id,
                                                     Creature& claimant) {
    // A user activation has the same gates as an encounter, except that it skips both the notice
    // draw and the encounter policy.
    if (claimant.isUserDragging() || coordinator.modelClass(claimant) != C::vodizada) return false;
    auto* vodizada = dynamic_cast<VodizadaCoffeeMugResponding*>(&claimant.behavior());
    if (!vodizada || !isFreeToAct(*vodizada)) return false;
    const GlimmetWorldObject* mug = coordinator.object(id);
    const std::string& ownerId = claimant.positionStoreId();
    // Only the claimant's own mug can be activated.
    if (!mug || mug->kind() != K::coffeeMug || mug->ownerInstanceId() != ownerId) return false;
    if (!vodizada->startAction(VodizadaAction::mugMayhem)) return false;
    beginMayhem(coordinator, id, ownerId, claimant);
    // The decision for this mug is dropped, so a later visit is drawn afresh.
    if (const auto visit = coffeeMugNoticeByVisit_.find(claimant.participantId());
        visit != coffeeMugNoticeByVisit_.end()) {
        visit->second.erase(id);
        if (visit->second.empty()) coffeeMugNoticeByVisit_.erase(visit);
    }
    coordinator.syncHost(claimant);
    return true;
}

GlimmetInteractionParticipant* TinyKaijuDeskPropFamily::vodizadaOwningCoffeeMug(
    const GlimmetWorldObjectCoordinator& coordinator, int id) const {
    const GlimmetWorldObject* mug = coordinator.object(id);
    if (!mug || mug->kind() != K::coffeeMug) return nullptr;
    // The first matching Vodizada is kept as a fallback for when none is free.
    Creature* first = nullptr;
    // The roster's creatures now, not the last pass's: a Vodizada shown since then owns his mug already.
    for (Creature* creature : coordinator.liveCreatures()) {
        if (!creature || creature->positionStoreId() != mug->ownerInstanceId() ||
            coordinator.modelClass(*creature) != C::vodizada) {
            continue;
        }
        const auto* vodizada = dynamic_cast<const VodizadaCoffeeMugResponding*>(&creature->behavior());
        // The first owner that is free and not being dragged is returned at once.
        if (vodizada && isFreeToAct(*vodizada) && !creature->isUserDragging()) return creature;
        if (!first) first = creature;
    }
    // The fallback may be busy or dragged. userActivated checks dragging, and
    // userActivatedCoffeeMug checks the rest.
    return first;
}

// MARK: The props used up when met

template <class Action, class Kinds, class Test, class ActionOf>
bool TinyKaijuDeskPropFamily::resolveUsedUpEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                     TinyKaijuDeskPropResponding<Action>& model,
                                                     const std::string& ownerId, Kinds&& kinds, Test&& test,
                                                     ActionOf&& actionOf) {
    // Shared by the three props that are used up. kinds limits the search, test applies the
    // species' encounter policy, and actionOf maps the prop's kind to the action to start.
    if (coordinator.host().removalOwnerId() || !isFreeToAct(model)) return false;
    const GlimmetWorldObject* target = worldObjectEncounterTarget(
        coordinator, source, ownerId, scratch_,
        [&](const GlimmetWorldObject& o) { return kinds(o.kind()) && coordinator.isDirectedCompatible(o, source); });
    // A reserved prop of another kind is not tried.
    if (!target || !kinds(target->kind())) return false;
    if (!test(source.panelFrame(), target->frame, model.facing())) return false;
    const int id = target->id();
    // The prop is removed only after startAction succeeds; a refused action leaves it in place.
    if (!isFreeToAct(model) || !model.startAction(actionOf(target->kind()))) return false;
    // The prop is removed outright and never marked handled, unlike the mug.
    coordinator.removeObject(id);
    return true;
}

bool TinyKaijuDeskPropFamily::resolveComputerMouseEncounter(GlimmetWorldObjectCoordinator& coordinator,
                                                            Creature& source,
                                                            RareduzudeComputerMouseResponding& rareduzude,
                                                            const std::string& ownerId) {
    const auto& policy = records_.computerMousePolicy;
    return resolveUsedUpEncounter(
        coordinator, source, rareduzude, ownerId, [](K kind) { return kind == K::computerMouse; },
        [&](const DesktopRect& creature, const DesktopRect& prop, double facing) {
            return policy.shouldEncounter(creature, prop, facing);
        },
        [](K) { return RareduzudeAction::mouseCapture; });
}

bool TinyKaijuDeskPropFamily::resolvePencilEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                     VaziverPencilResponding& vaziver, const std::string& ownerId) {
    const auto& policy = records_.pencilPolicy;
    return resolveUsedUpEncounter(
        coordinator, source, vaziver, ownerId, [](K kind) { return kind == K::pencil; },
        [&](const DesktopRect& creature, const DesktopRect& prop, double facing) {
            return policy.shouldEncounter(creature, prop, facing);
        },
        [](K) { return VaziverAction::pencilBite; });
}

bool TinyKaijuDeskPropFamily::resolveZozizaviroEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                         ZozizaviroDeskPropResponding& zozizaviro,
                                                         const std::string& ownerId) {
    const auto& policy = records_.zozizaviroPropPolicy;
    return resolveUsedUpEncounter(
        coordinator, source, zozizaviro, ownerId, [](K kind) { return kind == K::escKey || kind == K::stapler; },
        [&](const DesktopRect& creature, const DesktopRect& prop, double facing) {
            return policy.shouldEncounter(creature, prop, facing);
        },
        [](K kind) { return kind == K::stapler ? ZozizaviroAction::staplerChallenge : ZozizaviroAction::escPush; });
}

// MARK: State

std::optional<double> TinyKaijuDeskPropFamily::coffeeMugMayhemElapsed(const std::string& ownerId) const {
    const auto found = coffeeMugMayhemElapsedByOwner_.find(ownerId);
    // None when no mayhem timer is running for this owner.
    if (found == coffeeMugMayhemElapsedByOwner_.end()) return std::nullopt;
    return found->second;
}

std::optional<bool> TinyKaijuDeskPropFamily::coffeeMugNotice(ClaimantId claimant, int mugId) const {
    const auto visit = coffeeMugNoticeByVisit_.find(claimant);
    // None means undecided, while false is a draw that came out as ignore.
    if (visit == coffeeMugNoticeByVisit_.end()) return std::nullopt;
    const auto found = visit->second.find(mugId);
    if (found == visit->second.end()) return std::nullopt;
    return found->second;
}

}  // namespace glimmets
