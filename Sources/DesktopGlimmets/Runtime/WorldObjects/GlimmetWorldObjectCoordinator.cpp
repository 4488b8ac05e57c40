/*
 * Owns the props that creatures place on the desktop and keeps their indexes consistent. objects_
 * holds each object by a counter-issued id, objectsByOwner_ lists pointers to each owner's
 * objects, and per-owner maps track handled ids and ambient clocks. Placement first checks the
 * creature, then defers to the family registered for the creature's model class or falls back to
 * the owner's signature prop. Stored objects are shown through the host. The host's gesture and
 * removal callbacks reach the coordinator through a shared handle that the destructor nulls, so
 * callbacks arriving after destruction do nothing. Ambient clocks add up each owner's time per
 * kind against a drawn interval, and the activity mode scales when a clock is due.
 */
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Hosting/GlimmetSettings.h"
#include "Motion/UniformDraws.h"
#include "Runtime/Windowing/GlimmetHostEnvironment.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectHost.h"
#include "WorldObjects/GlimmetRezorErarovudProps.h"
#include "WorldObjects/GlimmetWorldObjectRules.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using K = GlimmetWorldObjectKind;

// The largest double below 1.
constexpr double largestUnit = 0.9999999999999999;

// Every placement and activation question about which family claims what goes to this shared
// registry.
const GlimmetWorldObjectFamilies& claims() { return GlimmetWorldObjectFamilies::shared(); }

}  // namespace

std::function<double()> GlimmetWorldObjectCoordinator::systemRandomUnit() {
    return &motion::systemHalfOpenUnitRandom;
}

GlimmetWorldObjectCoordinator::GlimmetWorldObjectCoordinator(Environment environment,
                                                             std::unique_ptr<GlimmetWorldObjectHosting> host)
    : environment_(std::move(environment)),
      host_(std::move(host)),
      handle_(std::make_shared<GlimmetWorldObjectCoordinator*>(this)) {
    // Absent random sources fall back to the system's half-open unit generator, so drawUnit and
    // drawCoffeeMugNoticeUnit can always call theirs.
    if (!environment_.randomUnit) environment_.randomUnit = systemRandomUnit();
    if (!environment_.coffeeMugNoticeUnit) environment_.coffeeMugNoticeUnit = systemRandomUnit();
    const WeakHandle weak = handle_;
    // Each gesture captures a weak copy of the handle and resolves it through lock. A gesture
    // arriving after the coordinator is destroyed, or after the handle is nulled, is dropped.
    host_->setUserGestures({
        [weak](int id, DesktopPoint point) {
            if (auto* self = lock(weak)) self->repositionUserDraggedObject(id, point);
        },
        [weak](int id) {
            if (auto* self = lock(weak)) self->userActivated(id);
        },
        [weak](int id) {
            if (auto* self = lock(weak)) self->removeObject(id);
        },
    });
}

// Nulling the shared pointee makes lock return nullptr even if a callback still keeps the handle
// itself alive.
GlimmetWorldObjectCoordinator::~GlimmetWorldObjectCoordinator() { *handle_ = nullptr; }

std::shared_ptr<GlimmetWorldObjectCoordinator> GlimmetWorldObjectCoordinator::make(
    GlimmetHostEnvironment& environment, const GlimmetWorldObjectFamilies& families) {
    PreferencesSuite& defaults = environment.defaults;
    // The lambdas keep references to environment and its defaults, so both must outlive the
    // coordinator. The pixel scale is reread from the settings on every call.
    auto coordinator = std::make_shared<GlimmetWorldObjectCoordinator>(
        Environment{environment.screens, [&defaults] { return GlimmetSettings(defaults).pixelScale(); },
                    GlimmetSettings::activityModeSource(defaults), systemRandomUnit(),
                    systemRandomUnit(),
                    [&environment] {
                        std::vector<Creature*> live;
                        // A roster without allControllers yields an empty creature list rather
                        // than a call on an empty function.
                        if (environment.roster.allControllers) {
                            for (GlimmetWindowController* c : environment.roster.allControllers()) live.push_back(c);
                        }
                        return live;
                    }},
        std::make_unique<GlimmetWorldObjectHost>());
    // Each registered slot gets a freshly made family before the coordinator is handed out.
    for (const GlimmetWorldObjectFamilySlot slot : families.registeredSlots()) {
        coordinator->setFamily(slot, families.make(slot));
    }
    return coordinator;
}

GlimmetWorldObjectCoordinator* GlimmetWorldObjectCoordinator::lock(const WeakHandle& handle) {
    const Handle locked = handle.lock();
    return locked ? *locked : nullptr;
}

// MARK: Families

void GlimmetWorldObjectCoordinator::setFamily(GlimmetWorldObjectFamilySlot slot,
                                              std::shared_ptr<GlimmetWorldObjectFamily> family) {
    // An existing slot is overwritten, even with a null family. A new entry is added only for a
    // non-empty slot.
    const auto found = std::ranges::find(families_, slot, &FamilyInSlot::first);
    if (found != families_.end()) {
        found->second = std::move(family);
    } else if (!slot.empty()) {
        families_.emplace_back(slot, std::move(family));
    }
}

GlimmetWorldObjectFamily* GlimmetWorldObjectCoordinator::family(GlimmetWorldObjectFamilySlot slot) const {
    const auto found = std::ranges::find(families_, slot, &FamilyInSlot::first);
    return found == families_.end() ? nullptr : found->second.get();
}

bool GlimmetWorldObjectCoordinator::placeWithFamily(GlimmetWorldObjectFamilySlot slot,
                                                    GlimmetWorldObjectModelClass modelClass,
                                                    GlimmetWorldObjectKind kind, Creature& near,
                                                    GlimmetWorldObjectOrigin origin,
                                                    std::optional<DesktopPoint> screenPoint) {
    GlimmetWorldObjectFamily* members = family(slot);
    // Fails without calling anything when the slot has no family.
    return members && members->place(*this, modelClass, kind, near, origin, screenPoint);
}

void GlimmetWorldObjectCoordinator::userActivated(int id) {
    const GlimmetWorldObject* activated = object(id);
    if (!activated) return;
    // Ids that are unknown, or whose kind no family claims, are ignored.
    const auto slot = claims().slotOf(activated->kind());
    if (!slot) return;
    if (GlimmetWorldObjectFamily* members = family(*slot)) members->userActivated(*this, id);
}

// MARK: Placement

bool GlimmetWorldObjectCoordinator::passesPlacementGate(const Creature& creature) const {
    // The same gate guards canPlace, place and removal mode, so a hidden, previewed, dragged or
    // carried creature can do none of them.
    return creature.isPanelVisible() && !creature.isPreviewSession() && !creature.isUserDragging() &&
           !creature.isHeldByAnotherCreature();
}

bool GlimmetWorldObjectCoordinator::canPlace(GlimmetWorldObjectKind kind, const Creature& near,
                                             bool requiresExplicitScreenPoint) const {
    if (!passesPlacementGate(near)) return false;
    const std::string& ownerId = near.positionStoreId();
    // An owner holds at most one live object of each kind.
    if (hasLiveObject(kind, ownerId)) return false;
    // A snowball is only ever tossed, so a chosen spot refuses it as `place` does.
    if (requiresExplicitScreenPoint && (kind == K::leaf || kind == K::paperSlip || kind == K::snowball)) return false;
    // Nothing places a hay bale while they are switched off.
    if (kind == K::hayBale) return false;
    // A signature kind is allowed only for the owner whose signature it is; the family checks
    // below never apply to it.
    if (GlimmetRezorErarovudProps::isRezorErarovudKind(kind)) {
        return RezorErarovudIdentity::signatureWorldObjectKind(ownerId) == kind;
    }
    const auto slot = claims().slotOf(kind);
    // Any other kind needs a claiming slot, a family registered in that slot, and a model class
    // that makes the kind.
    return slot && family(*slot) && claims().makes(modelClass(near), kind);
}

bool GlimmetWorldObjectCoordinator::place(GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
                                          std::optional<DesktopPoint> screenPoint) {
    // Hay bales are refused here as in canPlace, before any family is asked.
    if (!passesPlacementGate(near) || kind == K::hayBale) return false;
    // By the exact class of the model: its family for the kinds it claimed, then the penguins' own.
    const GlimmetWorldObjectModelClass model = modelClass(near);
    if (const auto slot = claims().slotOf(model)) {
        // Some members' props go through their family's own entry points only.
        if (!claims().placedThroughCoordinator(model)) return false;
        // The family decides for its members, except that some pass the kinds they never claimed on.
        if (claims().makes(model, kind) || !claims().passesOtherKindsOn(model)) {
            if (screenPoint && !claims().placesAtScreenPoint(model, kind)) return false;
            return placeWithFamily(*slot, model, kind, near, origin, screenPoint);
        }
    }
    const auto signature = RezorErarovudIdentity::signatureWorldObjectKind(near.positionStoreId());
    if (signature && *signature == kind) {
        // A snowball with an explicit point is refused; without one it is tossed instead of
        // placed.
        if (kind == K::snowball) return !screenPoint && tossSnowball(near, origin, kind);
        return placeRezorErarovudProp(kind, near, origin, screenPoint);
    }
    // A kind that is neither family-handled nor the owner's signature is never placed.
    return false;
}

bool GlimmetWorldObjectCoordinator::hasLiveObjects(const Creature& creature) const {
    const auto* owned = ownedBy(creature.positionStoreId());
    return owned && !owned->empty();
}

DesktopRect GlimmetWorldObjectCoordinator::visibleFrame(const Creature& creature, double horizontalMargin,
                                                        double verticalMargin) const {
    const DesktopRect panel = creature.panelFrame();
    // The screen holding the panel is used first, then the main screen, and last the panel grown
    // by the margins. For a panel {100, 50, 40, 60} with margins 200 and 0, the result is {-100,
    // 50, 440, 60}.
    if (const auto screen = environment_.screens.screenOfFrame(panel)) return screen->visibleFrame;
    if (const auto main = environment_.screens.mainScreen()) return main->visibleFrame;
    return {panel.x - horizontalMargin, panel.y - verticalMargin, panel.width + 2 * horizontalMargin,
            panel.height + 2 * verticalMargin};
}

DesktopRect GlimmetWorldObjectCoordinator::userPlacedFloorFrame(DesktopSize size, DesktopPoint point,
                                                                const Creature& near) const {
    const DesktopRect visible = visibleFrame(near, 200, 0);
    // The 200-point margin matters only when no screen is found. The panel's minY is passed to
    // floorFrame as the floor hint.
    return GlimmetWorldObjectPlacement::floorFrame(point, visible, size, near.panelFrame().minY());
}

bool GlimmetWorldObjectCoordinator::repositionUserDraggedObject(int id, DesktopPoint screenPoint) {
    GlimmetWorldObject* dragged = object(id);
    // Drags are refused for unknown ids, for kinds that do not allow repositioning, and while
    // removal mode has an owner.
    if (!dragged || !allowsUserReposition(dragged->kind()) || host_->removalOwnerId()) return false;
    // Without any screen, a 480 by 80 box centred on the drop point bounds the floor frame.
    DesktopRect visible{screenPoint.x - 240, screenPoint.y - 40, 480, 80};
    if (const auto screen = environment_.screens.screenWithFrameContaining(screenPoint)) {
        visible = screen->visibleFrame;
    } else if (const auto main = environment_.screens.mainScreen()) {
        visible = main->visibleFrame;
    }
    dragged->frame = GlimmetWorldObjectPlacement::floorFrame(screenPoint, visible, dragged->frame.size(), std::nullopt);
    // A dropped object stops moving, and any reservation on it is released before the new frame is
    // shown.
    dragged->velocity = DesktopVector{};
    const DesktopRect frame = dragged->frame;
    releaseReservationForObject(id);
    host_->presentCoreFrame(id, frame, pixelScale());
    return true;
}

std::vector<GlimmetHayBale> GlimmetWorldObjectCoordinator::liveHayBales() const {
    std::vector<GlimmetHayBale> bales;
    for (const auto& [id, candidate] : objects_) {
        // Hay bale ids are the object ids in decimal.
        if (candidate.kind() == K::hayBale) bales.push_back({std::to_string(id), candidate.frame});
    }
    return bales;
}

// MARK: Removal

void GlimmetWorldObjectCoordinator::removeObject(int id) {
    const auto found = objects_.find(id);
    if (found == objects_.end()) return;
    // The owner index holds a pointer to the stored object, so that pointer is removed before the
    // object is moved out and erased.
    if (const auto owned = objectsByOwner_.find(found->second.ownerInstanceId()); owned != objectsByOwner_.end()) {
        std::erase(owned->second, &found->second);
    }
    // The moved-out copy is what families receive in objectRemoved, after every index has already
    // forgotten the id.
    const GlimmetWorldObject removed = std::move(found->second);
    objects_.erase(found);
    releaseReservationForObject(id);
    host_->remove(id);
    // Every owner's handled set is cleared of the id, not only the object's own owner's.
    for (auto& [owner, handled] : handledIdsByOwner_) handled.erase(id);
    forEachFamily([&](GlimmetWorldObjectFamily& members) { members.objectRemoved(removed); });
}

void GlimmetWorldObjectCoordinator::clearOwner(const std::string& ownerKey) {
    // The key may belong to one of the objects about to go.
    const std::string ownerId = ownerKey;
    // Ids are collected first because removeObject shrinks the very list being walked.
    std::vector<int> ids;
    if (const auto* owned = ownedBy(ownerId)) {
        for (const GlimmetWorldObject* candidate : *owned) ids.push_back(candidate->id());
    }
    for (int id : ids) removeObject(id);
    // The owner entry is dropped once its list is empty; after that ownedBy returns null for this
    // owner.
    if (const auto owned = objectsByOwner_.find(ownerId); owned != objectsByOwner_.end() && owned->second.empty()) {
        objectsByOwner_.erase(owned);
    }
    handledIdsByOwner_.erase(ownerId);
    ambientElapsedByOwner_.erase(ownerId);
    ambientTargetByOwner_.erase(ownerId);
    forEachFamily([&](GlimmetWorldObjectFamily& members) { members.ownerCleared(ownerId); });
    host_->dismiss(ownerId);
}

bool GlimmetWorldObjectCoordinator::removeAllObjects(const Creature& creature) {
    // Returns false, and leaves every per-owner map untouched, when the creature owns nothing.
    if (!hasLiveObjects(creature)) return false;
    clearOwner(creature.positionStoreId());
    return true;
}

bool GlimmetWorldObjectCoordinator::beginRemoveOneObject(Creature& creature) {
    // Removal mode needs a creature that passes the gate and owns at least one object;
    // reservations are cleared before it begins.
    if (!passesPlacementGate(creature) || !hasLiveObjects(creature)) return false;
    clearReservations();
    const WeakHandle weak = handle_;
    const GlimmetParticipantHandle owner = creature.handle();
    return host_->beginRemovalMode(
        creature.positionStoreId(),
        [weak, owner](int id) {
            GlimmetWorldObjectCoordinator* self = lock(weak);
            if (!self) return;
            // Removal mode ends on any pick. The object is removed only if the creature still
            // exists and still owns the picked object.
            self->host_->endRemovalMode();
            Creature* alive = owner.get();
            const GlimmetWorldObject* armed = self->object(id);
            if (!alive || !armed || armed->ownerInstanceId() != alive->positionStoreId()) return;
            self->removeObject(id);
            self->syncHost(*alive);
        },
        [weak] {
            if (GlimmetWorldObjectCoordinator* self = lock(weak)) self->host_->endRemovalMode();
        });
}

// MARK: Shared state

GlimmetWorldObject* GlimmetWorldObjectCoordinator::object(int id) {
    const auto found = objects_.find(id);
    return found == objects_.end() ? nullptr : &found->second;
}

const GlimmetWorldObject* GlimmetWorldObjectCoordinator::object(int id) const {
    const auto found = objects_.find(id);
    return found == objects_.end() ? nullptr : &found->second;
}

const std::vector<GlimmetWorldObject*>* GlimmetWorldObjectCoordinator::ownedBy(std::string_view ownerId) const {
    // An unknown owner yields null, which differs from an owner whose list is empty.
    const auto found = objectsByOwner_.find(ownerId);
    return found == objectsByOwner_.end() ? nullptr : &found->second;
}

std::span<GlimmetWorldObject* const> GlimmetWorldObjectCoordinator::objectsOwnedBy(std::string_view ownerId) const {
    const auto* owned = ownedBy(ownerId);
    if (!owned) return {};
    // The span points into the owner's list, so inserting or removing that owner's objects
    // invalidates it.
    return {owned->data(), owned->size()};
}

bool GlimmetWorldObjectCoordinator::hasLiveObject(GlimmetWorldObjectKind kind, std::string_view ownerId) const {
    const auto* owned = ownedBy(ownerId);
    return owned && std::any_of(owned->begin(), owned->end(),
                                [kind](const GlimmetWorldObject* candidate) { return candidate->kind() == kind; });
}

GlimmetWorldObject* GlimmetWorldObjectCoordinator::firstObject(std::string_view ownerId, GlimmetWorldObjectKind kind) {
    const auto* owned = ownedBy(ownerId);
    if (!owned) return nullptr;
    const auto found = std::find_if(owned->begin(), owned->end(),
                                    [kind](const GlimmetWorldObject* candidate) { return candidate->kind() == kind; });
    // Returns the owner's earliest-inserted object of the kind, or null.
    return found == owned->end() ? nullptr : *found;
}

GlimmetWorldObjectModelClass GlimmetWorldObjectCoordinator::modelClass(const Creature& creature) const {
    return GlimmetWorldObjectModelClasses::classOf(creature.behavior());
}

int GlimmetWorldObjectCoordinator::storeObject(GlimmetWorldObjectKind kind, const std::string& ownerId,
                                               GlimmetWorldObjectOrigin origin, const DesktopRect& frame,
                                               const DesktopVector& velocity, double remainingLife,
                                               int presentationVariant) {
    // Unlike insertObject, this also clears the new id from the owner's handled set and restarts
    // the owner's ambient clock for the kind.
    const int id = insertObject(kind, ownerId, origin, frame, velocity, remainingLife, presentationVariant);
    handledIdsByOwner_[ownerId].erase(id);
    resetAmbientClock(ownerId, kind);
    return id;
}

int GlimmetWorldObjectCoordinator::insertObject(GlimmetWorldObjectKind kind, const std::string& ownerId,
                                                GlimmetWorldObjectOrigin origin, const DesktopRect& frame,
                                                const DesktopVector& velocity, double remainingLife,
                                                int presentationVariant) {
    // Ids come from an increasing counter and are never handed out twice.
    const int id = nextObjectId_++;
    const auto stored = objects_
                            .emplace(id, GlimmetWorldObject(id, ownerId, kind, origin, frame, velocity, remainingLife,
                                                            presentationVariant))
                            .first;
    objectsByOwner_[ownerId].push_back(&stored->second);
    return id;
}

void GlimmetWorldObjectCoordinator::syncHost(const Creature& owner) {
    const std::string& ownerId = owner.positionStoreId();
    // The reused scratch buffer avoids allocating on each sync. An unknown owner syncs an empty
    // list, so the host can clear what it shows.
    scratchObjects_.clear();
    if (const auto* owned = ownedBy(ownerId)) scratchObjects_.assign(owned->begin(), owned->end());
    host_->sync(scratchObjects_, ownerId, pixelScale(), owner);
}

// MARK: Ambient clocks

double GlimmetWorldObjectCoordinator::clampedUnit(double u) {
    // Non-finite draws become 0, and 1.0 or more becomes the largest double below 1, so each draw
    // stays in [0, 1).
    if (!std::isfinite(u)) return 0;
    return std::clamp(u, 0.0, largestUnit);
}

double GlimmetWorldObjectCoordinator::drawUnit() const { return clampedUnit(environment_.randomUnit()); }

double GlimmetWorldObjectCoordinator::drawCoffeeMugNoticeUnit() const {
    return clampedUnit(environment_.coffeeMugNoticeUnit());
}

double GlimmetWorldObjectCoordinator::pixelScale() const {
    return environment_.pixelScale ? environment_.pixelScale() : 1.0;
}

GlimmetActivityMode GlimmetWorldObjectCoordinator::activityMode() const {
    return environment_.activityMode ? environment_.activityMode() : GlimmetActivityMode::normal;
}

double GlimmetWorldObjectCoordinator::drawInterval(double minimum, double maximum) const {
    // Equal bounds draw nothing.
    return minimum < maximum ? minimum + (maximum - minimum) * drawUnit() : minimum;
}

GlimmetWorldObjectCoordinator::AmbientClock GlimmetWorldObjectCoordinator::advancePilotAmbientClock(
    const std::string& ownerId, GlimmetWorldObjectKind kind, double minimum, double maximum, double deltaTime) {
    // Both per-owner maps gain entries on the first call. The target is drawn once and kept until
    // resetAmbientClock replaces it.
    KindClock& targets = ambientTargetByOwner_[ownerId];
    KindClock& elapsedTimes = ambientElapsedByOwner_[ownerId];
    const auto target = targets.find(kind);
    double interval = 0;
    if (target != targets.end()) {
        interval = target->second;
    } else {
        interval = drawInterval(minimum, maximum);
        targets.emplace(kind, interval);
    }
    double& elapsed = elapsedTimes[kind];
    // Only finite, positive frame times advance the clock.
    elapsed += std::isfinite(deltaTime) && deltaTime > 0 ? deltaTime : 0.0;
    return {elapsed, interval};
}

bool GlimmetWorldObjectCoordinator::stepAmbientClock(const std::string& ownerId, GlimmetWorldObjectKind kind,
                                                     GlimmetAmbientIntervalBounds bounds, double deltaTime) {
    // The clock stands still while the owner's own prop of the kind lives.
    if (hasLiveObject(kind, ownerId)) return false;
    const AmbientClock clock = advancePilotAmbientClock(ownerId, kind, bounds.minimum, bounds.maximum, deltaTime);
    // A negative or non-finite interval becomes 0, which makes the clock due at once.
    const double interval = std::isfinite(clock.interval) && clock.interval >= 0 ? clock.interval : 0.0;
    double threshold = interval;
    switch (activityMode()) {
    case GlimmetActivityMode::quiet: threshold = 2 * interval; break;
    case GlimmetActivityMode::normal: break;
    case GlimmetActivityMode::playful: threshold = 0.5 * interval; break;
    }
    // With an interval of 20, quiet mode is due at 40, normal at 20 and playful at 10. Being due
    // does not reset the clock; storing a new object of the kind does.
    return clock.elapsed >= threshold;
}

void GlimmetWorldObjectCoordinator::resetAmbientClock(const std::string& ownerId, GlimmetWorldObjectKind kind) {
    // A new target is drawn from the family's bounds. A kind with no family bounds loses its
    // target, so the next advance draws one from the bounds its caller passes.
    ambientElapsedByOwner_[ownerId][kind] = 0;
    std::optional<GlimmetAmbientIntervalBounds> bounds;
    if (const auto slot = claims().slotOf(kind)) {
        if (const GlimmetWorldObjectFamily* members = family(*slot)) bounds = members->ambientIntervalBounds(kind);
    }
    if (bounds) {
        ambientTargetByOwner_[ownerId][kind] = drawInterval(bounds->minimum, bounds->maximum);
        return;
    }
    if (const auto targets = ambientTargetByOwner_.find(ownerId); targets != ambientTargetByOwner_.end()) {
        targets->second.erase(kind);
    }
}

std::optional<double> GlimmetWorldObjectCoordinator::ambientElapsed(std::string_view ownerId,
                                                                    GlimmetWorldObjectKind kind) const {
    // Empty until the owner's clock for the kind has been advanced or reset.
    const auto owner = ambientElapsedByOwner_.find(ownerId);
    if (owner == ambientElapsedByOwner_.end()) return std::nullopt;
    const auto found = owner->second.find(kind);
    if (found == owner->second.end()) return std::nullopt;
    return found->second;
}

std::optional<double> GlimmetWorldObjectCoordinator::ambientInterval(std::string_view ownerId,
                                                                     GlimmetWorldObjectKind kind) const {
    const auto owner = ambientTargetByOwner_.find(ownerId);
    if (owner == ambientTargetByOwner_.end()) return std::nullopt;
    const auto found = owner->second.find(kind);
    if (found == owner->second.end()) return std::nullopt;
    return found->second;
}

}  // namespace glimmets
