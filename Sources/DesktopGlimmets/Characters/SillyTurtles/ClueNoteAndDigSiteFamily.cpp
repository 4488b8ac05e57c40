/*
 * Places, ages, resolves and retires two per-creature props: a clue note for the Duvived model
 * class and a dig site for the Didida one. place chooses the prop by model class and builds an
 * OwnProp descriptor, whose member-function pointer supplies the prop's ahead-of-creature frame.
 * tick runs every pass in a fixed order: advance the owner's objects, retire, look for an
 * encounter, then always sync the host. Encounters share the coordinator's target search, with
 * scratch_ as a reused buffer. A begun encounter marks the prop handled rather than removing it,
 * and frees the creature's reservation.
 */
#include "ClueNoteAndDigSiteFamily.h"

#include "Characters/SillyTurtles/SillyTurtlePropResponding.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetRegistrationTable.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectEncounterTarget.h"
#include "WorldObjects/GlimmetWorldObjectEncounter.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using K = GlimmetWorldObjectKind;
namespace C = SillyTurtlesWorldObjectKeys;
namespace Encounter = GlimmetWorldObjectEncounter;

// The panel is moved to the stand-off spot only when it is further off than this.
constexpr double standOffTolerance = 0.5;

// A behavior that reports no facing counts as facing +1.
double facingOf(const GlimmetInteractionParticipant& creature) {
    return GlimmetWorldObjectModelClasses::facing(creature.behavior()).value_or(1.0);
}

// The only states in which Duvived may take up a note.
bool isIdleOrWalking(SillyTurtleState state) {
    return state == SillyTurtleState::idle || state == SillyTurtleState::walking;
}


}  // namespace

ClueNoteAndDigSiteFamily::ClueNoteAndDigSiteFamily(GlimmetClueNoteAndDigSiteRecords records)
    : records_(std::move(records)) {}

bool ClueNoteAndDigSiteFamily::place(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
                                     GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
                                     std::optional<DesktopPoint> screenPoint) {
    // Any other model class places nothing and returns false.
    switch (modelClass) {
    case C::duvived: return placeClueNote(coordinator, near, origin, kind, screenPoint);
    case C::didida: return placeDigSite(coordinator, near, origin, kind, screenPoint);
    default: return false;
    }
}

bool ClueNoteAndDigSiteFamily::tick(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
                                    const GlimmetInteractionContext& context, double deltaTime) {
    Creature& source = context.source;
    // Props are keyed by the creature's position-store ID, the same owner ID that placement stores
    // them under.
    const std::string& ownerId = source.positionStoreId();
    // Objects are advanced on every pass, even for a model class this family does not resolve.
    coordinator.advanceObjects(source, ownerId, deltaTime);
    bool began = false;
    if (modelClass == C::duvived) {
        // When the behavior lacks the responding interface, both steps are skipped and began stays
        // false.
        if (auto* duvived = dynamic_cast<DuvivedClueNoteResponding*>(&source.behavior())) {
            // Retirement runs before the encounter search, so a note already handled is gone
            // before a new target is chosen.
            retireHandledClueIfInvestigationAdvanced(coordinator, *duvived, ownerId);
            began = resolveClueNoteEncounter(coordinator, source, *duvived, ownerId);
        }
    } else if (modelClass == C::didida) {
        if (auto* didida = dynamic_cast<DididaDigSiteResponding*>(&source.behavior())) {
            retireHandledDigSiteIfRevealAdvanced(coordinator, *didida, ownerId);
            began = resolveDigSiteEncounter(coordinator, source, *didida, ownerId);
        }
    }
    // The host is synced whether or not an encounter began.
    coordinator.syncHost(source);
    return began;
}

// MARK: Placement

bool ClueNoteAndDigSiteFamily::placeClueNote(GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                                             GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                                             std::optional<DesktopPoint> screenPoint) {
    const DuvivedClueNoteWorldTuning& tuning = records_.clueNoteTuning;
    const OwnProp clue{K::clueNote, C::duvived, tuning.clueSize, tuning.clueLifetime,
                       &ClueNoteAndDigSiteFamily::clueNoteFrame};
    return placeOwnProp(clue, coordinator, near, origin, kind, screenPoint);
}

bool ClueNoteAndDigSiteFamily::placeDigSite(GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                                            GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                                            std::optional<DesktopPoint> screenPoint) {
    const DididaDigSiteWorldTuning& tuning = records_.digSiteTuning;
    const OwnProp site{K::digSite, C::didida, tuning.digSiteSize, tuning.digSiteLifetime,
                       &ClueNoteAndDigSiteFamily::digSiteFrame};
    return placeOwnProp(site, coordinator, near, origin, kind, screenPoint);
}

bool ClueNoteAndDigSiteFamily::placeOwnProp(const OwnProp& prop, GlimmetWorldObjectCoordinator& coordinator,
                                            Creature& near, GlimmetWorldObjectOrigin origin,
                                            GlimmetWorldObjectKind kind, std::optional<DesktopPoint> screenPoint) {
    const std::string& ownerId = near.positionStoreId();
    // Allows one live prop of a kind per owner; a second placement fails until the first expires
    // or is removed.
    if (kind != prop.kind || coordinator.modelClass(near) != prop.modelClass || coordinator.hasLiveObject(kind, ownerId)) {
        return false;
    }
    // A user-chosen screen point wins. Otherwise the member pointer computes the prop's ahead
    // frame from the creature's facing.
    const DesktopRect frame = screenPoint ? coordinator.userPlacedFloorFrame(prop.size, *screenPoint, near)
                                          : (this->*prop.aheadFrame)(coordinator, near, facingOf(near));
    coordinator.storeObject(kind, ownerId, origin, frame, {}, prop.lifetime, 0);
    // The host is synced right away so the new prop shows without waiting for the next tick.
    coordinator.syncHost(near);
    return true;
}

DesktopRect ClueNoteAndDigSiteFamily::clueNoteFrame(const GlimmetWorldObjectCoordinator& coordinator,
                                                    const Creature& near, double facing) const {
    const DesktopRect area = coordinator.visibleFrame(near, 200, 0);
    const DesktopSize size = records_.clueNoteTuning.clueSize;
    const double half = size.width / 2;
    const double centre =
        Encounter::aheadCentreX(area, half, near.panelFrame().midX(), facing, records_.clueNoteTuning.spawnAheadDistance,
                                Encounter::mirrorReachFactor * records_.clueNotePolicy.horizontalReach);
    return {centre - half, area.minY(), size.width, size.height};
}

DesktopRect ClueNoteAndDigSiteFamily::digSiteFrame(const GlimmetWorldObjectCoordinator& coordinator,
                                                   const Creature& near, double facing) const {
    const double pixelScale = coordinator.pixelScale();
    // A scale below 1 counts as 1, so the distances never shrink below their tuned values.
    const double s = pixelScale > 1 ? pixelScale : 1.0;
    const DesktopRect area = coordinator.visibleFrame(near, 200, 0);
    const DesktopRect panel = near.panelFrame();
    const DesktopSize size = records_.digSiteTuning.digSiteSize;
    const double half = size.width / 2;
    // Far enough for Didida to stand beside the site without covering where he starts.
    const double stand = DididaDigSiteInteractionPolicy::emergeVisibilityStandOff * s;
    // Example at s = 1: spawn distance 40, stand-off 30, panel 104 wide, site 40 wide. The second
    // term is 30 + 52 + 20 = 102, so the centre is 102 ahead, leaving a 30 gap between the panel's
    // edge and the site's edge.
    const double distance = std::max(records_.digSiteTuning.spawnAheadDistance * s, stand + panel.width / 2 + half);
    // The mirror reach here is the scaled stand-off, not the dig-site policy's horizontal reach.
    const double centre = Encounter::aheadCentreX(area, half, panel.midX(), facing, distance,
                                                  Encounter::mirrorReachFactor * stand);
    return {centre - half, area.minY(), size.width, size.height};
}

// MARK: Encounters

bool ClueNoteAndDigSiteFamily::resolveClueNoteEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                        DuvivedClueNoteResponding& duvived,
                                                        const std::string& ownerId) {
    // No encounter while the host is removing a creature, outside idle or walking, or with
    // stand-still on.
    if (coordinator.host().removalOwnerId() || !isIdleOrWalking(duvived.state()) || duvived.isStandStillEnabled()) {
        return false;
    }
    const GlimmetWorldObject* target = worldObjectEncounterTarget(
        coordinator, source, ownerId, scratch_, [](const GlimmetWorldObject& o) { return o.kind() == K::clueNote; });
    if (!target || target->kind() != K::clueNote) return false;
    // The policy compares the panel with the note using Duvived's facing.
    if (!records_.clueNotePolicy.shouldEncounter(source.panelFrame(), target->frame, duvived.facing())) return false;
    const int id = target->id();
    // If Duvived declines, nothing is marked and the note stays a candidate on later passes.
    if (!duvived.beginClueInvestigationFromObject()) return false;
    // The note is marked handled but left in place; it is removed later by the retirement check,
    // once he moves past discovery.
    coordinator.markHandled(id, ownerId);
    coordinator.releaseReservationForClaimant(source.participantId());
    return true;
}

DididaDigSiteInteractionPolicy ClueNoteAndDigSiteFamily::scaledDigSitePolicy(double pixelScale) const {
    const double reach = records_.digSitePolicy.horizontalReach;
    // Example: reach 20 at scale 2 gives 40. A scale below 1 leaves the reach as tuned.
    return {pixelScale >= 1 ? reach * pixelScale : reach, records_.digSitePolicy.verticalSlop};
}

bool ClueNoteAndDigSiteFamily::resolveDigSiteEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                       DididaDigSiteResponding& didida, const std::string& ownerId) {
    if (coordinator.host().removalOwnerId() || !didida.canBeginWorldObjectInteraction()) return false;
    const GlimmetWorldObject* target = worldObjectEncounterTarget(
        coordinator, source, ownerId, scratch_, [](const GlimmetWorldObject& o) { return o.kind() == K::digSite; });
    if (!target || target->kind() != K::digSite) return false;
    // The reach is scaled to the coordinator's current pixel scale on every check, so a scale
    // change takes effect at once.
    const DididaDigSiteInteractionPolicy policy = scaledDigSitePolicy(coordinator.pixelScale());
    const DesktopRect panel = source.panelFrame();
    const DesktopRect site = target->frame;
    const int id = target->id();
    const double facing = didida.facing();
    if (!policy.shouldEncounter(panel, site, facing)) return false;
    // Built from the panel's own size and minY, so only the horizontal position can change.
    const DesktopRect standOff = policy.dididaStandOffFrame(panel.size(), site, facing, panel.minY());
    // Moves only when more than half a unit off, so rounding does not nudge the panel on every
    // pass.
    if (std::abs(standOff.minX() - panel.minX()) > standOffTolerance) source.setPanelOrigin(standOff.origin());
    didida.noteDigSiteAnchor(site);
    if (!didida.beginExcavationFromObject()) return false;
    // Reached only after Didida accepts; the site then waits for the T-rex's surprise or flee
    // phase to be retired.
    coordinator.markHandled(id, ownerId);
    coordinator.releaseReservationForClaimant(source.participantId());
    return true;
}

// MARK: Retirement

void ClueNoteAndDigSiteFamily::retireHandled(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectKind kind,
                                             const std::string& ownerId) {
    for (const GlimmetWorldObject* candidate : coordinator.objectsOwnedBy(ownerId)) {
        if (candidate->kind() == kind && coordinator.isHandled(candidate->id(), ownerId)) {
            // Returns right after the first removal, so no further pointer from the list is read
            // once the coordinator has changed.
            coordinator.removeObject(candidate->id());
            return;
        }
    }
}

void ClueNoteAndDigSiteFamily::retireHandledClueIfInvestigationAdvanced(GlimmetWorldObjectCoordinator& coordinator,
                                                                        const DuvivedClueNoteResponding& duvived,
                                                                        const std::string& ownerId) {
    // Only while he acts on past the discovery; idle or walking again, the note stays until it expires.
    if (duvived.state() != SillyTurtleState::action || duvived.action() == DuvivedAction::clueDiscovery) return;
    retireHandled(coordinator, K::clueNote, ownerId);
}

void ClueNoteAndDigSiteFamily::retireHandledDigSiteIfRevealAdvanced(GlimmetWorldObjectCoordinator& coordinator,
                                                                    const DididaDigSiteResponding& didida,
                                                                    const std::string& ownerId) {
    const DididaTrexPhase phase = didida.trexPhase();
    // Only the T-rex's surprise and flee phases retire the site; in every earlier phase it stays.
    if (phase != DididaTrexPhase::surprise && phase != DididaTrexPhase::flee) return;
    retireHandled(coordinator, K::digSite, ownerId);
}

}  // namespace glimmets
