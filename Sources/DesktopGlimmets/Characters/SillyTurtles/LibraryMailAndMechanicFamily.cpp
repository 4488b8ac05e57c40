/*
 * Runs the world-object family shared by three turtles: Doveva's library props, Doredu's mail
 * props and Vidaz's mechanic props. A Member<Prop> trait gathers what differs between them: the
 * object kind, the model class, the policy and tuning records, how a variant decodes back to a
 * prop, and which model call begins the reaction. The templates placeProp, propFrame, tickMember,
 * resolveEncounter and the menu helpers work only through those traits, and the named entry points
 * forward to them. On each tick a member's props age, its ambient clock may drop a prop while it
 * walks, and an encounter with one of its props may begin. The host is synced after every tick.
 */
#include "LibraryMailAndMechanicFamily.h"

#include "SillyTurtleContextMenu.h"

#include "Characters/SillyTurtles/SillyTurtlePropResponding.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetRegistrationTable.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectEncounterTarget.h"
#include "WorldObjects/GlimmetWorldObjectEncounter.h"

#include <algorithm>

namespace glimmets {

namespace {

using K = GlimmetWorldObjectKind;
namespace C = SillyTurtlesWorldObjectKeys;
namespace S = SillyTurtlesWorldObjectKeys;
namespace Encounter = GlimmetWorldObjectEncounter;

// What tells the three members apart.
template <class Prop>
struct Member;

// Doveva: library props, started with beginReadingFromObject.
template <>
struct Member<DovevaLibraryProp> {
    // The same kind is matched when props are stored, counted and encountered.
    static constexpr K kind = K::dovevaProp;
    static constexpr GlimmetWorldObjectModelClass modelClass = C::doveva;
    using Responding = DovevaLibraryPropResponding;
    static const DovevaLibraryInteractionPolicy& policy(const GlimmetPropCatalogRecords& r) {
        return r.dovevaLibraryPolicy;
    }
    static const DovevaLibraryWorldTuning& tuning(const GlimmetPropCatalogRecords& r) { return r.dovevaLibraryTuning; }
    // An empty result marks a stored variant that names no prop.
    static std::optional<DovevaLibraryProp> fromVariant(int variant) {
        return DovevaLibraryProps::fromPresentationVariant(variant);
    }
    // Returns whether the model accepted the prop. Only then is the object marked handled.
    static bool begin(Responding& model, DovevaLibraryProp prop) { return model.beginReadingFromObject(prop); }
};

// Doredu: mail props, started with beginDeliveryFromObject.
template <>
struct Member<DoreduMailProp> {
    static constexpr K kind = K::doreduProp;
    static constexpr GlimmetWorldObjectModelClass modelClass = C::doredu;
    using Responding = DoreduMailPropResponding;
    static const DoreduMailInteractionPolicy& policy(const GlimmetPropCatalogRecords& r) { return r.doreduMailPolicy; }
    static const DoreduMailWorldTuning& tuning(const GlimmetPropCatalogRecords& r) { return r.doreduMailTuning; }
    static std::optional<DoreduMailProp> fromVariant(int variant) {
        return DoreduMailProps::fromPresentationVariant(variant);
    }
    static bool begin(Responding& model, DoreduMailProp prop) { return model.beginDeliveryFromObject(prop); }
};

// Vidaz: mechanic props, started with beginMechanicFromObject.
template <>
struct Member<VidazMechanicProp> {
    static constexpr K kind = K::vidazProp;
    static constexpr GlimmetWorldObjectModelClass modelClass = C::vidaz;
    using Responding = VidazMechanicPropResponding;
    static const VidazMechanicInteractionPolicy& policy(const GlimmetPropCatalogRecords& r) {
        return r.vidazMechanicPolicy;
    }
    static const VidazMechanicWorldTuning& tuning(const GlimmetPropCatalogRecords& r) { return r.vidazMechanicTuning; }
    static std::optional<VidazMechanicProp> fromVariant(int variant) {
        return VidazMechanicProps::fromPresentationVariant(variant);
    }
    static bool begin(Responding& model, VidazMechanicProp prop) { return model.beginMechanicFromObject(prop); }
};

// The only states in which an encounter may begin.
bool isIdleOrWalkingTurtle(SillyTurtleState state) {
    return state == SillyTurtleState::idle || state == SillyTurtleState::walking;
}

double turtleFacingOf(const GlimmetInteractionParticipant& creature) {
    // A behavior with no known facing counts as facing 1.0.
    return GlimmetWorldObjectModelClasses::facing(creature.behavior()).value_or(1.0);
}

template <class Prop>
GlimmetAmbientIntervalBounds boundsOf(const GlimmetPropCatalogRecords& records) {
    // The ambient interval runs from the member's tuned minimum spawn interval to its tuned
    // maximum.
    const auto& tuning = Member<Prop>::tuning(records);
    return {tuning.minimumAmbientSpawnInterval, tuning.maximumAmbientSpawnInterval};
}


}  // namespace

LibraryMailAndMechanicFamily::LibraryMailAndMechanicFamily(GlimmetPropCatalogRecords records)
    : records_(std::move(records)) {}

LibraryMailAndMechanicFamily* LibraryMailAndMechanicFamily::of(const GlimmetWorldObjectCoordinator& coordinator) {
    // Null when the coordinator's family slot is empty or holds some other family.
    return dynamic_cast<LibraryMailAndMechanicFamily*>(coordinator.family(S::libraryMailAndMechanic));
}

// Generic placement always refuses, because it is given no prop to choose a variant from.
bool LibraryMailAndMechanicFamily::place(GlimmetWorldObjectCoordinator&, GlimmetWorldObjectModelClass,
                                         GlimmetWorldObjectKind, Creature&, GlimmetWorldObjectOrigin,
                                         std::optional<DesktopPoint>) {
    // A prop of a catalogue needs its entry: only the entry points here drop one.
    return false;
}

bool LibraryMailAndMechanicFamily::tick(GlimmetWorldObjectCoordinator& coordinator,
                                        GlimmetWorldObjectModelClass modelClass,
                                        const GlimmetInteractionContext& context, double deltaTime) {
    // The three branches need both a matching model class and a matching responding behavior. A
    // mismatch on either falls through.
    GlimmetBehavior& behavior = context.source.behavior();
    switch (modelClass) {
    case C::doveva:
        if (auto* doveva = dynamic_cast<DovevaLibraryPropResponding*>(&behavior)) {
            return tickDovevaLibrary(coordinator, context, *doveva, deltaTime);
        }
        break;
    case C::doredu:
        if (auto* doredu = dynamic_cast<DoreduMailPropResponding*>(&behavior)) {
            return tickDoreduMail(coordinator, context, *doredu, deltaTime);
        }
        break;
    case C::vidaz:
        if (auto* vidaz = dynamic_cast<VidazMechanicPropResponding*>(&behavior)) {
            return tickVidazMechanic(coordinator, context, *vidaz, deltaTime);
        }
        break;
    default: break;
    }
    // A model that does not answer its props still has them age.
    coordinator.advanceObjects(context.source, context.source.positionStoreId(), deltaTime);
    coordinator.syncHost(context.source);
    return false;
}

std::optional<GlimmetAmbientIntervalBounds> LibraryMailAndMechanicFamily::ambientIntervalBounds(
    GlimmetWorldObjectKind kind) const {
    // Kinds outside the family have no ambient interval.
    switch (kind) {
    case K::dovevaProp: return boundsOf<DovevaLibraryProp>(records_);
    case K::doreduProp: return boundsOf<DoreduMailProp>(records_);
    case K::vidazProp: return boundsOf<VidazMechanicProp>(records_);
    default: return std::nullopt;
    }
}

// MARK: The members

template <class Prop>
bool LibraryMailAndMechanicFamily::canPlaceProp(const GlimmetWorldObjectCoordinator& coordinator, Prop prop,
                                                const Creature& near) const {
    // The creature must pass the placement gate and belong to this prop's member.
    if (!coordinator.passesPlacementGate(near) || coordinator.modelClass(near) != Member<Prop>::modelClass) {
        return false;
    }
    // A creature may hold only one object of a given kind and variant. Example: with a Doveva prop
    // of raw value 2 already out, dropping raw 2 again is refused, while raw 3 is allowed.
    const auto owned = coordinator.objectsOwnedBy(near.positionStoreId());
    return std::none_of(owned.begin(), owned.end(), [&](const GlimmetWorldObject* object) {
        return object->kind() == Member<Prop>::kind && object->presentationVariant == rawValue(prop);
    });
}

template <class Prop>
bool LibraryMailAndMechanicFamily::placeProp(GlimmetWorldObjectCoordinator& coordinator, Prop prop, Creature& near,
                                             GlimmetWorldObjectOrigin origin, std::optional<DesktopPoint> screenPoint) {
    if (!canPlaceProp(coordinator, prop, near)) return false;
    const DesktopSize size = designSize(prop);
    // A screen point places the prop on the floor at that point; otherwise it goes ahead of the
    // creature in the way it faces.
    const DesktopRect frame = screenPoint ? coordinator.userPlacedFloorFrame(size, *screenPoint, near)
                                          : propFrame<Prop>(coordinator, near, turtleFacingOf(near), size);
    // Stored with no extra data, the member's tuned lifetime and the prop's raw value as its
    // presentation variant, which is how resolveEncounter later recovers the prop.
    coordinator.storeObject(Member<Prop>::kind, near.positionStoreId(), origin, frame, {},
                            Member<Prop>::tuning(records_).propLifetime, rawValue(prop));
    // The host is synced so the new prop shows without waiting for the next tick.
    coordinator.syncHost(near);
    return true;
}

template <class Prop>
DesktopRect LibraryMailAndMechanicFamily::propFrame(const GlimmetWorldObjectCoordinator& coordinator,
                                                    const Creature& near, double facing, DesktopSize size) const {
    const DesktopRect panel = near.panelFrame();
    const auto screen = coordinator.screens().screenOfFrame(panel);
    // With no screen found, the creature's own panel serves as the area.
    const DesktopRect area = screen ? screen->visibleFrame : panel;
    const double half = size.width / 2;
    // The centre is placed ahead of the panel's middle by the tuned distance. The policy's
    // horizontal reach, scaled by mirrorReachFactor, is passed along with it.
    const double centre =
        Encounter::aheadCentreX(area, half, panel.midX(), facing, Member<Prop>::tuning(records_).spawnAheadDistance,
                                Encounter::mirrorReachFactor * Member<Prop>::policy(records_).horizontalReach);
    // The prop rests on area.minY, the bottom of the area in y-up coordinates.
    return {centre - half, area.minY(), size.width, size.height};
}

template <class Prop, class Responding>
bool LibraryMailAndMechanicFamily::tickMember(GlimmetWorldObjectCoordinator& coordinator,
                                              const GlimmetInteractionContext& context, Responding& model,
                                              double deltaTime) {
    Creature& source = context.source;
    const std::string& ownerId = source.positionStoreId();
    // Props are aged first, so those whose lifetime has ended are gone before the clock and the
    // encounter look at them.
    coordinator.advanceObjects(source, ownerId, deltaTime);
    // The clock runs only while none of the family's props is out.
    const bool due = coordinator.stepAmbientClock(ownerId, Member<Prop>::kind, boundsOf<Prop>(records_), deltaTime);
    // An ambient drop happens only while walking with stand-still off, and it always uses the
    // tuning's autonomousOpportunity prop. placeProp can still refuse it, for example as a
    // duplicate.
    if (due && model.state() == SillyTurtleState::walking && !model.isStandStillEnabled()) {
        placeProp(coordinator, Member<Prop>::tuning(records_).autonomousOpportunity, source,
                  GlimmetWorldObjectOrigin::ambient, std::nullopt);
    }
    // The encounter is tried on every tick, including the one that just dropped a prop.
    const bool began = resolveEncounter<Prop>(coordinator, source, model, ownerId);
    coordinator.syncHost(source);
    return began;
}

template <class Prop, class Responding>
bool LibraryMailAndMechanicFamily::resolveEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                    Responding& model, const std::string& ownerId) {
    // No encounter begins while removal mode has an owner, while the creature is neither idle nor
    // walking, or while stand-still is on.
    if (coordinator.host().removalOwnerId() || !isIdleOrWalkingTurtle(model.state()) || model.isStandStillEnabled()) {
        return false;
    }
    // Only objects of this member's kind are considered as targets.
    const GlimmetWorldObject* target =
        worldObjectEncounterTarget(coordinator, source, ownerId, scratch_,
                                   [](const GlimmetWorldObject& o) { return o.kind() == Member<Prop>::kind; });
    if (!target || target->kind() != Member<Prop>::kind) return false;
    const auto prop = Member<Prop>::fromVariant(target->presentationVariant);
    // A variant that decodes to no prop is skipped.
    if (!prop) return false;
    // The policy judges reach from the panel frame, the prop's frame and the model's facing.
    if (!Member<Prop>::policy(records_).shouldEncounter(source.panelFrame(), target->frame, model.facing())) {
        return false;
    }
    const int id = target->id();
    // If the model declines, the object stays unhandled and the reservation is kept.
    if (!Member<Prop>::begin(model, *prop)) return false;
    // Marked handled for this owner, and then this participant's reservation is released.
    coordinator.markHandled(id, ownerId);
    coordinator.releaseReservationForClaimant(source.participantId());
    return true;
}

// MARK: Entry points

bool LibraryMailAndMechanicFamily::canPlaceDovevaProp(const GlimmetWorldObjectCoordinator& coordinator,
                                                      DovevaLibraryProp prop, const Creature& near) const {
    // The named entry points below each forward to one template, fixed to one member's prop type.
    return canPlaceProp(coordinator, prop, near);
}

bool LibraryMailAndMechanicFamily::canPlaceDoreduProp(const GlimmetWorldObjectCoordinator& coordinator,
                                                      DoreduMailProp prop, const Creature& near) const {
    return canPlaceProp(coordinator, prop, near);
}

bool LibraryMailAndMechanicFamily::canPlaceVidazProp(const GlimmetWorldObjectCoordinator& coordinator,
                                                     VidazMechanicProp prop, const Creature& near) const {
    return canPlaceProp(coordinator, prop, near);
}

bool LibraryMailAndMechanicFamily::placeDovevaLibraryProp(GlimmetWorldObjectCoordinator& coordinator,
                                                          DovevaLibraryProp prop, Creature& near,
                                                          GlimmetWorldObjectOrigin origin,
                                                          std::optional<DesktopPoint> screenPoint) {
    return placeProp(coordinator, prop, near, origin, screenPoint);
}

bool LibraryMailAndMechanicFamily::placeDoreduMailProp(GlimmetWorldObjectCoordinator& coordinator, DoreduMailProp prop,
                                                       Creature& near, GlimmetWorldObjectOrigin origin,
                                                       std::optional<DesktopPoint> screenPoint) {
    return placeProp(coordinator, prop, near, origin, screenPoint);
}

bool LibraryMailAndMechanicFamily::placeVidazMechanicProp(GlimmetWorldObjectCoordinator& coordinator,
                                                          VidazMechanicProp prop, Creature& near,
                                                          GlimmetWorldObjectOrigin origin,
                                                          std::optional<DesktopPoint> screenPoint) {
    return placeProp(coordinator, prop, near, origin, screenPoint);
}

DesktopRect LibraryMailAndMechanicFamily::dovevaPropFrame(const GlimmetWorldObjectCoordinator& coordinator,
                                                          const Creature& near, double facing, DesktopSize size) const {
    return propFrame<DovevaLibraryProp>(coordinator, near, facing, size);
}

DesktopRect LibraryMailAndMechanicFamily::doreduPropFrame(const GlimmetWorldObjectCoordinator& coordinator,
                                                          const Creature& near, double facing, DesktopSize size) const {
    return propFrame<DoreduMailProp>(coordinator, near, facing, size);
}

DesktopRect LibraryMailAndMechanicFamily::vidazPropFrame(const GlimmetWorldObjectCoordinator& coordinator,
                                                         const Creature& near, double facing, DesktopSize size) const {
    return propFrame<VidazMechanicProp>(coordinator, near, facing, size);
}

bool LibraryMailAndMechanicFamily::tickDovevaLibrary(GlimmetWorldObjectCoordinator& coordinator,
                                                     const GlimmetInteractionContext& context,
                                                     DovevaLibraryPropResponding& doveva, double deltaTime) {
    return tickMember<DovevaLibraryProp>(coordinator, context, doveva, deltaTime);
}

bool LibraryMailAndMechanicFamily::tickDoreduMail(GlimmetWorldObjectCoordinator& coordinator,
                                                  const GlimmetInteractionContext& context,
                                                  DoreduMailPropResponding& doredu, double deltaTime) {
    return tickMember<DoreduMailProp>(coordinator, context, doredu, deltaTime);
}

bool LibraryMailAndMechanicFamily::tickVidazMechanic(GlimmetWorldObjectCoordinator& coordinator,
                                                     const GlimmetInteractionContext& context,
                                                     VidazMechanicPropResponding& vidaz, double deltaTime) {
    return tickMember<VidazMechanicProp>(coordinator, context, vidaz, deltaTime);
}

bool LibraryMailAndMechanicFamily::resolveDovevaLibraryEncounter(GlimmetWorldObjectCoordinator& coordinator,
                                                                 Creature& source, DovevaLibraryPropResponding& doveva,
                                                                 const std::string& ownerId) {
    return resolveEncounter<DovevaLibraryProp>(coordinator, source, doveva, ownerId);
}

bool LibraryMailAndMechanicFamily::resolveDoreduMailEncounter(GlimmetWorldObjectCoordinator& coordinator,
                                                              Creature& source, DoreduMailPropResponding& doredu,
                                                              const std::string& ownerId) {
    return resolveEncounter<DoreduMailProp>(coordinator, source, doredu, ownerId);
}

bool LibraryMailAndMechanicFamily::resolveVidazMechanicEncounter(GlimmetWorldObjectCoordinator& coordinator,
                                                                 Creature& source, VidazMechanicPropResponding& vidaz,
                                                                 const std::string& ownerId) {
    return resolveEncounter<VidazMechanicProp>(coordinator, source, vidaz, ownerId);
}

template <class Prop>
bool LibraryMailAndMechanicFamily::canDropPropFromMenu(Prop prop, const GlimmetWindowController& controller) {
    // A creature that is not free for it gets no drop.
    if (!SillyTurtleContextMenu::isFree(controller)) return false;
    GlimmetWorldObjectCoordinator* coordinator = SillyTurtleContextMenu::sharedCoordinator();
    const LibraryMailAndMechanicFamily* family = coordinator ? of(*coordinator) : nullptr;
    // False when there is no shared coordinator or the family is not registered.
    return family && family->canPlaceProp(*coordinator, prop, controller);
}

template <class Prop>
void LibraryMailAndMechanicFamily::dropPropFromMenu(Prop prop, GlimmetWindowController* host) {
    // Uses the roster's coordinator. Nothing happens without a host or a coordinator.
    GlimmetWorldObjectPlacing* placing = GlimmetRoster::shared().worldObjectCoordinator();
    if (!host || !placing) return;
    // Removal mode ends before the drop; resolveEncounter refuses encounters while it has an
    // owner.
    placing->host().endRemovalMode();
    // The placing interface is cast back to the coordinator to find the family. When either is
    // missing, nothing is placed.
    auto* coordinator = dynamic_cast<GlimmetWorldObjectCoordinator*>(placing);
    LibraryMailAndMechanicFamily* family = coordinator ? of(*coordinator) : nullptr;
    // Dropped as a user object ahead of the host, since no screen point is given. A refusal, such
    // as a duplicate, is silent.
    if (family) family->placeProp(*coordinator, prop, *host, GlimmetWorldObjectOrigin::user, std::nullopt);
}

// Overloads by prop type, so each menu can ask about its own props.
bool LibraryMailAndMechanicFamily::canDropFromMenu(DovevaLibraryProp prop, const GlimmetWindowController& controller) {
    return canDropPropFromMenu(prop, controller);
}

bool LibraryMailAndMechanicFamily::canDropFromMenu(DoreduMailProp prop, const GlimmetWindowController& controller) {
    return canDropPropFromMenu(prop, controller);
}

bool LibraryMailAndMechanicFamily::canDropFromMenu(VidazMechanicProp prop, const GlimmetWindowController& controller) {
    return canDropPropFromMenu(prop, controller);
}

// The drop overloads likewise pick the member from the prop type.
void LibraryMailAndMechanicFamily::dropFromMenu(DovevaLibraryProp prop, GlimmetWindowController* host) {
    dropPropFromMenu(prop, host);
}

void LibraryMailAndMechanicFamily::dropFromMenu(DoreduMailProp prop, GlimmetWindowController* host) {
    dropPropFromMenu(prop, host);
}

void LibraryMailAndMechanicFamily::dropFromMenu(VidazMechanicProp prop, GlimmetWindowController* host) {
    dropPropFromMenu(prop, host);
}

}  // namespace glimmets
