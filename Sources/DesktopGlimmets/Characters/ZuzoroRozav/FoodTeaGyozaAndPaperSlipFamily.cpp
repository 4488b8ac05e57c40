/*
 * Places, ages and resolves four per-creature props: Zira's food, Dizu's tea and Zadi's gyoza on
 * the floor, and Zireduv's falling paper slip. place dispatches on the caller's model class, and
 * every placement checks that the creature really is that class and has no live prop of the kind.
 * tick first advances the creature's objects, then steps its ambient clock, then tries one
 * encounter, and always ends with syncHost. Encounters consume a prop only when the creature's
 * beat starts. records_ holds all sizes, lifetimes and policies, and scratch_ is one search buffer
 * reused by every encounter.
 */
#include "FoodTeaGyozaAndPaperSlipFamily.h"

#include "Characters/ZuzoroRozav/DizuModel.h"
#include "Characters/ZuzoroRozav/ZadiModel.h"
#include "Characters/ZuzoroRozav/ZiraModel.h"
#include "Characters/ZuzoroRozav/ZireduvModel.h"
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

// What a floor prop is made of.
struct FloorPropShape {
    // Filled positionally by shapeOf, so the field order must stay size, lifetime, spawn distance.
    DesktopSize size;
    double lifetime = 0;
    double spawnAheadDistance = 0;
};

// The only kind each floor-prop owner may place. Zireduv and any other class get nullopt, which
// never equals a real kind, so placeFloorProp refuses them.
std::optional<K> ownFloorKind(GlimmetWorldObjectModelClass owner) {
    switch (owner) {
    case C::zira: return K::food;
    case C::dizu: return K::tea;
    case C::zadi: return K::gyoza;
    default: return std::nullopt;
    }
}

// Any kind other than tea or gyoza falls through to the food tuning; placeFloorProp reaches this
// only after ownFloorKind has matched.
FloorPropShape shapeOf(const GlimmetFoodTeaGyozaAndPaperSlipRecords& records, K kind) {
    switch (kind) {
    case K::tea: return {records.teaTuning.teaSize, records.teaTuning.teaLifetime, records.teaTuning.spawnAheadDistance};
    case K::gyoza:
        return {records.gyozaTuning.gyozaSize, records.gyozaTuning.gyozaLifetime,
                records.gyozaTuning.spawnAheadDistance};
    default:
        return {records.foodTuning.foodSize, records.foodTuning.foodLifetime, records.foodTuning.spawnAheadDistance};
    }
}

// A behaviour that reports no facing is treated as facing the positive direction, 1.0.
double facingOf(const GlimmetInteractionParticipant& creature) {
    return GlimmetWorldObjectModelClasses::facing(creature.behavior()).value_or(1.0);
}


}  // namespace

FoodTeaGyozaAndPaperSlipFamily::FoodTeaGyozaAndPaperSlipFamily(GlimmetFoodTeaGyozaAndPaperSlipRecords records)
    : records_(std::move(records)) {}

bool FoodTeaGyozaAndPaperSlipFamily::place(GlimmetWorldObjectCoordinator& coordinator,
                                           GlimmetWorldObjectModelClass modelClass, GlimmetWorldObjectKind kind,
                                           Creature& near, GlimmetWorldObjectOrigin origin,
                                           std::optional<DesktopPoint> screenPoint) {
    switch (modelClass) {
    case C::zira: return placeFood(coordinator, near, origin, kind, screenPoint);
    case C::dizu: return placeTea(coordinator, near, origin, kind, screenPoint);
    case C::zadi: return placeGyoza(coordinator, near, origin, kind, screenPoint);
    // The slip can never be put at a chosen screen point; the check comes before placePaperSlip,
    // so such a request places nothing.
    case C::zireduv: return !screenPoint && placePaperSlip(coordinator, near, origin, kind);
    default: return false;
    }
}

bool FoodTeaGyozaAndPaperSlipFamily::tick(GlimmetWorldObjectCoordinator& coordinator,
                                          GlimmetWorldObjectModelClass modelClass,
                                          const GlimmetInteractionContext& context, double deltaTime) {
    Creature& source = context.source;
    const std::string& ownerId = source.positionStoreId();
    // Objects move and age before the clock and encounter run, so both see this frame's positions
    // and lifetimes.
    coordinator.advanceObjects(source, ownerId, deltaTime);
    GlimmetBehavior& behavior = source.behavior();
    bool began = false;
    // Each case acts only when the behaviour really is the matching model. A failed cast, like an
    // unknown class, skips straight to syncHost and returns false.
    switch (modelClass) {
    case C::zira:
        if (auto* zira = dynamic_cast<ZiraModel*>(&behavior)) {
            stepFoodAmbient(coordinator, source, *zira, ownerId, deltaTime);
            began = resolveFoodEncounter(coordinator, source, *zira, ownerId);
        }
        break;
    case C::dizu:
        if (auto* dizu = dynamic_cast<DizuModel*>(&behavior)) {
            stepTeaAmbient(coordinator, source, *dizu, ownerId, deltaTime);
            began = resolveTeaEncounter(coordinator, source, *dizu, ownerId);
        }
        break;
    case C::zadi:
        if (auto* zadi = dynamic_cast<ZadiModel*>(&behavior)) {
            stepGyozaAmbient(coordinator, source, *zadi, ownerId, deltaTime);
            began = resolveGyozaEncounter(coordinator, source, *zadi, ownerId);
        }
        break;
    case C::zireduv:
        if (auto* zireduv = dynamic_cast<ZireduvModel*>(&behavior)) {
            stepPaperSlipAmbient(coordinator, source, *zireduv, ownerId, deltaTime);
            began = resolvePaperSlipEncounter(coordinator, source, *zireduv, ownerId);
        }
        break;
    default: break;
    }
    // Reached on every path, so the host is synced even when nothing was placed or met.
    coordinator.syncHost(source);
    return began;
}

std::optional<GlimmetAmbientIntervalBounds> FoodTeaGyozaAndPaperSlipFamily::ambientIntervalBounds(
    GlimmetWorldObjectKind kind) const {
    switch (kind) {
    // Bounds come from each kind's tuning; any other kind gets nullopt, which stepAmbient treats
    // as having no clock.
    case K::food: return GlimmetAmbientIntervalBounds::of(records_.foodTuning);
    case K::tea: return GlimmetAmbientIntervalBounds::of(records_.teaTuning);
    case K::gyoza: return GlimmetAmbientIntervalBounds::of(records_.gyozaTuning);
    case K::paperSlip: return GlimmetAmbientIntervalBounds::of(records_.paperSlipTuning);
    default: return std::nullopt;
    }
}

// MARK: Placement

bool FoodTeaGyozaAndPaperSlipFamily::placeFood(GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                                               GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                                               std::optional<DesktopPoint> screenPoint) {
    // The three floor-prop wrappers differ only in the owner class they pass, which placeFloorProp
    // checks against both the kind and the creature.
    return placeFloorProp(coordinator, C::zira, near, origin, kind, screenPoint);
}

bool FoodTeaGyozaAndPaperSlipFamily::placeTea(GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                                              GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                                              std::optional<DesktopPoint> screenPoint) {
    return placeFloorProp(coordinator, C::dizu, near, origin, kind, screenPoint);
}

bool FoodTeaGyozaAndPaperSlipFamily::placeGyoza(GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                                                GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                                                std::optional<DesktopPoint> screenPoint) {
    return placeFloorProp(coordinator, C::zadi, near, origin, kind, screenPoint);
}

bool FoodTeaGyozaAndPaperSlipFamily::placeFloorProp(GlimmetWorldObjectCoordinator& coordinator,
                                                    GlimmetWorldObjectModelClass owner, Creature& near,
                                                    GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                                                    std::optional<DesktopPoint> screenPoint) {
    const std::string& ownerId = near.positionStoreId();
    // Refuses when the kind is not the owner's own, when the creature is not actually of the owner
    // class, or when it already has a live object of this kind. This keeps at most one live prop
    // of a kind per creature.
    if (ownFloorKind(owner) != kind || coordinator.modelClass(near) != owner ||
        coordinator.hasLiveObject(kind, ownerId)) {
        return false;
    }
    const FloorPropShape shape = shapeOf(records_, kind);
    // A user point goes through userPlacedFloorFrame; otherwise the prop is set ahead of the
    // creature at the kind's spawn distance.
    const DesktopRect frame = screenPoint
                                  ? coordinator.userPlacedFloorFrame(shape.size, *screenPoint, near)
                                  : floorPropFrame(coordinator, near, facingOf(near), shape.size,
                                                   shape.spawnAheadDistance);
    // Stored with an empty velocity, so floor props stay where they are placed, and with the
    // kind's lifetime.
    coordinator.storeObject(kind, ownerId, origin, frame, {}, shape.lifetime, 0);
    coordinator.syncHost(near);
    return true;
}

bool FoodTeaGyozaAndPaperSlipFamily::placePaperSlip(GlimmetWorldObjectCoordinator& coordinator, Creature& near,
                                                    GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind) {
    const std::string& ownerId = near.positionStoreId();
    if (kind != K::paperSlip || coordinator.modelClass(near) != C::zireduv ||
        coordinator.hasLiveObject(kind, ownerId)) {
        return false;
    }
    const ZireduvPaperSlipWorldTuning& tuning = records_.paperSlipTuning;
    const double facing = facingOf(near);
    // Back toward her and down.
    const DesktopVector drift{facing >= 0 ? -tuning.driftHorizontalSpeed : tuning.driftHorizontalSpeed,
                              -tuning.driftDownSpeed};
    coordinator.storeObject(kind, ownerId, origin, paperSlipFrame(coordinator, near, facing, origin), drift,
                            tuning.paperSlipLifetime, 0);
    coordinator.syncHost(near);
    return true;
}

// MARK: Frames

DesktopRect FoodTeaGyozaAndPaperSlipFamily::floorPropFrame(const GlimmetWorldObjectCoordinator& coordinator,
                                                           const Creature& near, double facing, DesktopSize size,
                                                           double spawnAheadDistance) const {
    // The prop's bottom edge is area.minY, the floor of this visible frame.
    const DesktopRect area = coordinator.visibleFrame(near, 200, 0);
    const double half = size.width / 2;
    // aheadCentreX is given half the width, the creature's centre, its facing, the spawn distance
    // and the shared mirror distance, which is one fixed constant for all three floor kinds.
    const double centre =
        GlimmetWorldObjectEncounter::aheadCentreX(area, half, near.panelFrame().midX(), facing, spawnAheadDistance,
                                                  GlimmetFoodTeaGyozaAndPaperSlipRecords::floorPropMirrorDistance);
    // Example: width 20 and centre 500 give a frame starting at x 490, 20 wide, sitting on the
    // floor.
    return {centre - half, area.minY(), size.width, size.height};
}

DesktopRect FoodTeaGyozaAndPaperSlipFamily::foodFrame(const GlimmetWorldObjectCoordinator& coordinator,
                                                      const Creature& near, double facing) const {
    // The same frame placeFloorProp computes for food at this facing; teaFrame and gyozaFrame
    // below do the same with their own tuning.
    return floorPropFrame(coordinator, near, facing, records_.foodTuning.foodSize,
                          records_.foodTuning.spawnAheadDistance);
}

DesktopRect FoodTeaGyozaAndPaperSlipFamily::teaFrame(const GlimmetWorldObjectCoordinator& coordinator,
                                                     const Creature& near, double facing) const {
    return floorPropFrame(coordinator, near, facing, records_.teaTuning.teaSize, records_.teaTuning.spawnAheadDistance);
}

DesktopRect FoodTeaGyozaAndPaperSlipFamily::gyozaFrame(const GlimmetWorldObjectCoordinator& coordinator,
                                                       const Creature& near, double facing) const {
    return floorPropFrame(coordinator, near, facing, records_.gyozaTuning.gyozaSize,
                          records_.gyozaTuning.spawnAheadDistance);
}

DesktopRect FoodTeaGyozaAndPaperSlipFamily::paperSlipFrame(const GlimmetWorldObjectCoordinator& coordinator,
                                                           const Creature& near, double facing,
                                                           GlimmetWorldObjectOrigin origin) const {
    const ZireduvPaperSlipWorldTuning& tuning = records_.paperSlipTuning;
    // The final true keeps the slip above the floor of the visible frame. The user-origin flag is
    // passed separately, so user and ambient slips can be placed differently.
    return zuzoroRozavFallingPropFrame(coordinator.visibleFrame(near, 300, 300), near.panelFrame(), facing,
                                       tuning.paperSlipSize, tuning.spawnHorizontalDistance, tuning.spawnHeight,
                                       origin == GlimmetWorldObjectOrigin::user, true);
}

// MARK: Ambient drops

void FoodTeaGyozaAndPaperSlipFamily::stepAmbient(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                 const ZuzoroRozavModel& model, bool needsStandStillOff,
                                                 GlimmetWorldObjectKind kind, const std::string& ownerId,
                                                 double deltaTime) {
    const auto bounds = ambientIntervalBounds(kind);
    // Nothing is placed when the kind has no bounds or the clock does not report a drop this
    // frame.
    if (!bounds || !coordinator.stepAmbientClock(ownerId, kind, *bounds, deltaTime)) return;
    // A drop needs a walking frame; when needsStandStillOff is set, stand-still must also be off.
    if (model.state() != ZuzoroRozavState::walking || (needsStandStillOff && model.isStandStillEnabled())) return;
    // Placement goes back through the coordinator with ambient origin and no screen point.
    coordinator.place(kind, source, GlimmetWorldObjectOrigin::ambient, std::nullopt);
}

void FoodTeaGyozaAndPaperSlipFamily::stepFoodAmbient(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                     const ZiraModel& zira, const std::string& ownerId,
                                                     double deltaTime) {
    // Food and tea drop even with stand-still on; gyoza and the slip below pass true and need it
    // off.
    stepAmbient(coordinator, source, zira, false, K::food, ownerId, deltaTime);
}

void FoodTeaGyozaAndPaperSlipFamily::stepTeaAmbient(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                    const DizuModel& dizu, const std::string& ownerId,
                                                    double deltaTime) {
    stepAmbient(coordinator, source, dizu, false, K::tea, ownerId, deltaTime);
}

void FoodTeaGyozaAndPaperSlipFamily::stepGyozaAmbient(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                      const ZadiModel& zadi, const std::string& ownerId,
                                                      double deltaTime) {
    stepAmbient(coordinator, source, zadi, true, K::gyoza, ownerId, deltaTime);
}

void FoodTeaGyozaAndPaperSlipFamily::stepPaperSlipAmbient(GlimmetWorldObjectCoordinator& coordinator,
                                                          Creature& source, const ZireduvModel& zireduv,
                                                          const std::string& ownerId, double deltaTime) {
    stepAmbient(coordinator, source, zireduv, true, K::paperSlip, ownerId, deltaTime);
}

// MARK: Encounters

template <class StartBeat>
bool FoodTeaGyozaAndPaperSlipFamily::resolveFloorPropEncounter(GlimmetWorldObjectCoordinator& coordinator,
                                                               Creature& source, const ZuzoroRozavModel& model,
                                                               const ZuzoroRozavFloorPropInteractionPolicy& policy,
                                                               const std::string& ownerId, StartBeat&& startBeat) {
    // Nothing is met while the host has a removal owner, while the creature is not walking, or
    // while stand-still is on.
    if (coordinator.host().removalOwnerId() || model.state() != ZuzoroRozavState::walking ||
        model.isStandStillEnabled()) {
        return false;
    }
    // The reserved prop may be another creature's (Zira may hold Zadi's gyoza).
    const GlimmetWorldObject* target =
        worldObjectEncounterTarget(coordinator, source, ownerId, scratch_, [&](const GlimmetWorldObject& o) {
            return o.supportsDirectedApproach() && coordinator.isDirectedCompatible(o, source);
        });
    // The policy weighs the creature's panel, the prop's frame and the creature's facing.
    if (!target || !policy.shouldEncounter(source.panelFrame(), target->frame, model.facing())) return false;
    const int id = target->id();
    // A refused beat returns false and leaves the prop, so it can be met on a later frame.
    if (!startBeat()) return false;
    // Eaten or drunk the moment the beat starts.
    coordinator.removeObject(id);
    return true;
}

bool FoodTeaGyozaAndPaperSlipFamily::resolveFoodEncounter(GlimmetWorldObjectCoordinator& coordinator,
                                                          Creature& source, ZiraModel& zira,
                                                          const std::string& ownerId) {
    // Each resolver passes its own policy from records_ and its model's start call as the beat.
    return resolveFloorPropEncounter(coordinator, source, zira, records_.foodPolicy, ownerId,
                                     [&zira] { return zira.startEatingFromFood(); });
}

bool FoodTeaGyozaAndPaperSlipFamily::resolveTeaEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                                         DizuModel& dizu, const std::string& ownerId) {
    return resolveFloorPropEncounter(coordinator, source, dizu, records_.teaPolicy, ownerId,
                                     [&dizu] { return dizu.beginTeaSipFromObject(); });
}

bool FoodTeaGyozaAndPaperSlipFamily::resolveGyozaEncounter(GlimmetWorldObjectCoordinator& coordinator,
                                                           Creature& source, ZadiModel& zadi,
                                                           const std::string& ownerId) {
    return resolveFloorPropEncounter(coordinator, source, zadi, records_.gyozaPolicy, ownerId,
                                     [&zadi] { return zadi.beginGyozaEncounter(); });
}

bool FoodTeaGyozaAndPaperSlipFamily::resolvePaperSlipEncounter(GlimmetWorldObjectCoordinator& coordinator,
                                                               Creature& source, ZireduvModel& zireduv,
                                                               const std::string& ownerId) {
    // The slip has the same gating as the floor props, checked against Zireduv's own state.
    if (coordinator.host().removalOwnerId() || zireduv.state() != ZireduvState::walking ||
        zireduv.isStandStillEnabled()) {
        return false;
    }
    const DesktopRect panel = source.panelFrame();
    // Any paper slip not yet marked handled for this owner, nearest her panel; the owner of the
    // slip is not checked.
    const GlimmetWorldObject* slip = nearestUnhandledWorldObject(
        coordinator, ownerId, panel, scratch_, [](const GlimmetWorldObject& o) { return o.kind() == K::paperSlip; });
    // Unlike the floor props, the slip test does not take her facing.
    if (!slip || !records_.paperSlipPolicy.shouldEncounter(panel, slip->frame)) return false;
    const int id = slip->id();
    // She turns before the reaction is drawn, so she faces the slip even when she then ignores it.
    // Example: slip midX 420 and panel midX 400 give +20.
    zireduv.faceToward(slip->frame.midX() - panel.midX());
    bool started = false;
    // A fresh draw from the coordinator decides each encounter's reaction.
    switch (records_.paperSlipPolicy.reaction(coordinator.drawUnit())) {
    case ZireduvPaperSlipReaction::pounce: started = zireduv.startPounceFromPaperSlip(); break;
    case ZireduvPaperSlipReaction::inspect: started = zireduv.startOfudaInspectFromPaperSlip(); break;
    case ZireduvPaperSlipReaction::ignore:
        // Left to drift away; never met again.
        coordinator.markHandled(id, ownerId);
        return false;
    }
    // A beat that does not start leaves the slip for a new draw.
    if (!started) return false;
    // Removed only when the pounce or inspect beat has started.
    coordinator.removeObject(id);
    return true;
}

}  // namespace glimmets
