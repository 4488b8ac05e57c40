#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Foundation/DesktopVector.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectHosting.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacing.h"
#include "WorldObjects/GlimmetWorldObject.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glimmets {

class GlimmetScreenSource;
struct GlimmetHostEnvironment;

// A live hay bale as the goats' bale ensemble sees it: the object id in decimal and its core frame.
struct GlimmetHayBale {
    std::string id;
    DesktopRect frame;

    bool operator==(const GlimmetHayBale&) const = default;
};

// The single owner of every live prop. It issues ids (never reused), places props beside creatures on
// their own initiative or the user's, keeps one prop of each kind per creature, ages, moves, retires
// and removes them, lets the user drag the repositionable ones, hands out reservations of directed
// props to the creatures that respond to them and keeps its host's panels in line with its objects.
// The roster holds it in its worldObject slot and runs it in every world pass; creature hosts call
// `prepareReservedApproach` before their model's step.
//
// Creatures are told apart by the exact class of their model (GlimmetWorldObjectModelClasses), the
// penguins by their species id. The penguins' props are its own; every other family of props lives in
// a slot and is installed by the code that brings it: a request for a family whose slot is empty is
// refused, and its creatures' ticks do nothing. A creature's owner key is its position-store id; a
// claimant is its participant id, which is never reused. Main thread only.
class GlimmetWorldObjectCoordinator final : public GlimmetInteractionCoordinator, public GlimmetWorldObjectPlacing {
public:
    using Creature = GlimmetInteractionParticipant;
    using ClaimantId = std::uint64_t;

    struct Environment {
        // The screens, for visible frames and the on-screen test.
        const GlimmetScreenSource& screens;
        // The user's pixel scale (1 or 2) and activity mode, read at every use.
        std::function<double()> pixelScale;
        std::function<GlimmetActivityMode()> activityMode;
        // Draws in [0, 1): every draw but the coffee mug's notice, and that one.
        std::function<double()> randomUnit;
        std::function<double()> coffeeMugNoticeUnit;
        // The roster's live creatures now (a click on a prop may come between two world passes);
        // unset: none.
        std::function<std::vector<Creature*>()> liveCreatures;
    };

    // Uniform in [0, 1) from the system's random source.
    static std::function<double()> systemRandomUnit();

    GlimmetWorldObjectCoordinator(Environment environment, std::unique_ptr<GlimmetWorldObjectHosting> host);
    // The application's: prop panels on the desktop, the screens, settings and system draws of the
    // creature hosts' environment (which must outlive it), the live creatures of its roster hooks, and
    // every registered family in its slot.
    static std::shared_ptr<GlimmetWorldObjectCoordinator> make(
        GlimmetHostEnvironment& environment,
        const GlimmetWorldObjectFamilies& families = GlimmetWorldObjectFamilies::shared());
    ~GlimmetWorldObjectCoordinator() override;
    GlimmetWorldObjectCoordinator(const GlimmetWorldObjectCoordinator&) = delete;
    GlimmetWorldObjectCoordinator& operator=(const GlimmetWorldObjectCoordinator&) = delete;

    // Families.
    void setFamily(GlimmetWorldObjectFamilySlot slot, std::shared_ptr<GlimmetWorldObjectFamily> family);
    GlimmetWorldObjectFamily* family(GlimmetWorldObjectFamilySlot slot) const;

    // Placement and removal.
    // A creature takes new props only while its panel is visible and it is not a preview, not dragged
    // and not held by a magnet.
    bool passesPlacementGate(const Creature& creature) const;
    // Whether `place` could succeed now (the menus enable their items with it).
    bool canPlace(GlimmetWorldObjectKind kind, const Creature& near, bool requiresExplicitScreenPoint) const;
    bool canPlace(GlimmetWorldObjectKind kind, Creature& near, bool requiresExplicitScreenPoint) override {
        return canPlace(kind, static_cast<const Creature&>(near), requiresExplicitScreenPoint);
    }
    bool place(GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
               std::optional<DesktopPoint> screenPoint) override;
    bool hasLiveObjects(const Creature& creature) const override;
    // Arms the creature's props for removal by click (every reservation is dropped first).
    bool beginRemoveOneObject(Creature& creature) override;
    // False, changing nothing, when the creature has no props.
    bool removeAllObjects(const Creature& creature) override;
    // Puts a repositionable prop the user drags on the floor of the screen under the pointer.
    bool repositionUserDraggedObject(int id, DesktopPoint screenPoint);
    // Every live hay bale by ascending id (none: hay bales are switched off).
    std::vector<GlimmetHayBale> liveHayBales() const;

    // Reservations.
    // Walks the creature on toward its reserved prop; releases the reservation and answers false when
    // the prop or the creature can no longer take part.
    bool prepareReservedApproach(Creature& creature);
    // The creature's reserved prop while it is live and still compatible; nothing is released here.
    const GlimmetWorldObject* reservedObject(const Creature& creature) const;
    std::optional<int> reservation(const Creature& creature) const;
    std::optional<ClaimantId> claimant(int objectId) const;
    void markHandled(int id, const std::string& ownerId);
    bool isHandled(int id, std::string_view ownerId) const;
    void releaseReservationForObject(int id);
    void releaseReservationForClaimant(ClaimantId claimant);
    bool isDirectedCompatible(const GlimmetWorldObject& object, const Creature& source) const;
    bool canClaimDirectedObject(const Creature& creature) const;
    // Passes when the creature's panel is on no screen, or when its screen's frame meets the prop's
    // frame or holds its centre.
    bool isOnCreatureScreen(const Creature& creature, const GlimmetWorldObject& object) const;

    // The interaction-coordinator side.
    bool handles(const Creature& source) override;
    void beginWorldInteractionPass(std::span<Creature* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Creature& participant) override;
    void participantBeganDirectManipulation(Creature& participant) override;
    // Empties everything but the id counter and closes every panel.
    void dismiss() override;

    GlimmetWorldObjectHosting& host() override { return *host_; }

    // The shared state and steps the families build on.
    const std::map<int, GlimmetWorldObject>& objects() const { return objects_; }
    GlimmetWorldObject* object(int id);
    const GlimmetWorldObject* object(int id) const;
    int nextObjectId() const { return nextObjectId_; }
    bool hasLiveObject(GlimmetWorldObjectKind kind, std::string_view ownerId) const;
    // The owner's live objects by ascending id (empty for none); valid until objects are added or removed.
    std::span<GlimmetWorldObject* const> objectsOwnedBy(std::string_view ownerId) const;
    GlimmetWorldObjectModelClass modelClass(const Creature& creature) const;
    // The common steps of every placement: the next id, the record, the id out of the owner's handled
    // set and the owner's clock for the kind started over. Answers the new id; the caller syncs.
    int storeObject(GlimmetWorldObjectKind kind, const std::string& ownerId, GlimmetWorldObjectOrigin origin,
                    const DesktopRect& frame, const DesktopVector& velocity, double remainingLife,
                    int presentationVariant);
    // Only the record under the next id, for props that appear in the middle of a beat (a throw, a
    // dropped weapon): the owner's handled set and ambient clock stay as they are.
    int insertObject(GlimmetWorldObjectKind kind, const std::string& ownerId, GlimmetWorldObjectOrigin origin,
                     const DesktopRect& frame, const DesktopVector& velocity, double remainingLife,
                     int presentationVariant);
    // Brings the host's panels of the creature's props in line.
    void syncHost(const Creature& owner);
    // Removes one prop with its reservation, handled marks, family state and panel.
    void removeObject(int id);
    // Removes every prop, clock and handled mark of an owner (its own reservation as claimant stays).
    void clearOwner(const std::string& ownerId);
    // Moves and ages the owner's props; those out of life, and drifting ones far off screen, retire.
    void advanceObjects(const Creature& source, const std::string& ownerId, double deltaTime);
    // A prop of the size standing on the creature's floor line under the point, inside the visible frame.
    DesktopRect userPlacedFloorFrame(DesktopSize size, DesktopPoint point, const Creature& near) const;
    // The visible frame of the creature panel's screen, else of the main screen, else the panel frame
    // grown by the margins.
    DesktopRect visibleFrame(const Creature& creature, double horizontalMargin, double verticalMargin) const;

    // Ambient spawn clocks, per owner and kind.
    struct AmbientClock {
        double elapsed = 0;
        double interval = 0;
    };
    // Draws an interval when none is stored, adds the time step; answers both.
    AmbientClock advancePilotAmbientClock(const std::string& ownerId, GlimmetWorldObjectKind kind, double minimum,
                                          double maximum, double deltaTime);
    // The ambient template up to the placement: still while the owner's own prop of the kind lives,
    // otherwise advanced; true when the elapsed time has reached the interval scaled by the activity
    // mode (twice as long when quiet, half when playful).
    bool stepAmbientClock(const std::string& ownerId, GlimmetWorldObjectKind kind, GlimmetAmbientIntervalBounds bounds,
                          double deltaTime);
    // Elapsed back to 0 and a fresh interval for kinds with ambient bounds; no interval for others.
    void resetAmbientClock(const std::string& ownerId, GlimmetWorldObjectKind kind);
    std::optional<double> ambientElapsed(std::string_view ownerId, GlimmetWorldObjectKind kind) const;
    std::optional<double> ambientInterval(std::string_view ownerId, GlimmetWorldObjectKind kind) const;

    // Draws: clamped to [0, 0.9999999999999999], a value that is not finite counts as 0.
    double drawUnit() const;
    double drawCoffeeMugNoticeUnit() const;
    double pixelScale() const;
    GlimmetActivityMode activityMode() const;
    const GlimmetScreenSource& screens() const { return environment_.screens; }
    std::vector<Creature*> liveCreatures() const {
        return environment_.liveCreatures ? environment_.liveCreatures() : std::vector<Creature*>{};
    }

private:
    using Handle = std::shared_ptr<GlimmetWorldObjectCoordinator*>;
    using WeakHandle = std::weak_ptr<GlimmetWorldObjectCoordinator*>;
    using KindClock = std::map<GlimmetWorldObjectKind, double>;

    static double clampedUnit(double u);
    double drawInterval(double minimum, double maximum) const;
    static GlimmetWorldObjectCoordinator* lock(const WeakHandle& handle);

    void userActivated(int id);
    bool placeRezorErarovudProp(GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
                                std::optional<DesktopPoint> screenPoint);
    bool tossSnowball(Creature& near, GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind);
    bool tickRezorErarovud(const Creature& source, const std::string& ownerId, double deltaTime);
    void stepIceBlockGlide(const Creature& source, const std::string& ownerId, double deltaTime);
    void stepLittleFishPresentation(const std::string& ownerId, double deltaTime);
    double sillyPenguinFacing(const Creature& creature) const;
    bool placeWithFamily(GlimmetWorldObjectFamilySlot slot, GlimmetWorldObjectModelClass modelClass,
                         GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
                         std::optional<DesktopPoint> screenPoint);
    void reconcileReservations(std::span<Creature* const> participants);
    void assignClaims(std::span<Creature* const> participants);
    void clearReservations();
    void releaseAndClearOwner(const Creature& participant);
    GlimmetWorldObject* firstObject(std::string_view ownerId, GlimmetWorldObjectKind kind);
    // The owner's live objects by ascending id; none when it has none.
    const std::vector<GlimmetWorldObject*>* ownedBy(std::string_view ownerId) const;
    template <class Visit>
    void forEachFamily(Visit&& visit) const {
        for (const auto& [slot, f] : families_) {
            if (f) visit(*f);
        }
    }

    Environment environment_;
    std::unique_ptr<GlimmetWorldObjectHosting> host_;
    // A handful at most, in the order they were set: a look-up is a short walk.
    using FamilyInSlot = std::pair<GlimmetWorldObjectFamilySlot, std::shared_ptr<GlimmetWorldObjectFamily>>;
    std::vector<FamilyInSlot> families_;

    std::map<int, GlimmetWorldObject> objects_;
    // The same objects by owner, so that a creature's tick never walks the others' props.
    std::map<std::string, std::vector<GlimmetWorldObject*>, std::less<>> objectsByOwner_;
    int nextObjectId_ = 1;
    std::map<std::string, std::set<int>, std::less<>> handledIdsByOwner_;
    std::map<std::string, KindClock, std::less<>> ambientElapsedByOwner_;
    std::map<std::string, KindClock, std::less<>> ambientTargetByOwner_;
    std::map<ClaimantId, int> reservedObjectByClaimant_;
    std::map<int, ClaimantId> claimantByReservedObject_;

    // Kept between frames so that an unchanged frame allocates nothing.
    std::vector<int> scratchIds_;
    std::vector<GlimmetWorldObject*> scratchMoving_;
    std::vector<const GlimmetWorldObject*> scratchObjects_;
    std::vector<std::pair<ClaimantId, int>> scratchReservations_;
    std::vector<Creature*> scratchCandidates_;

    Handle handle_;
};

}  // namespace glimmets
