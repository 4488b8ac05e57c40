#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "WorldObjects/GlimmetWorldObject.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"
#include "WorldObjects/GlimmetWorldObjectModelClass.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace glimmets {

class GlimmetWorldObjectCoordinator;

// The prop families that creatures bring, one slot each in the world-object coordinator. A family
// places, moves, meets and retires the props of its creatures through the coordinator's shared state;
// its slot is a key the family's code defines by name, and which model classes belong to it, and which
// kinds each makes, its members claim when they register (see GlimmetWorldObjectClaim). The empty key
// is no slot.
struct GlimmetWorldObjectFamilySlotTag;
using GlimmetWorldObjectFamilySlot = GlimmetWorldObjectKey<GlimmetWorldObjectFamilySlotTag>;

// What one model class of a family makes: the kinds it claims and the family's slot.
struct GlimmetWorldObjectClaim {
    GlimmetWorldObjectModelClass modelClass = {};
    GlimmetWorldObjectFamilySlot slot = {};
    std::vector<GlimmetWorldObjectKind> kinds = {};
    // Kinds it places only where it stands, never at a point the user picked on screen.
    std::vector<GlimmetWorldObjectKind> kindsNotAtScreenPoint = {};
    // False for members whose props are placed only through their family's own entry points.
    bool placedThroughCoordinator = true;
    // True for members that may still place a kind their family does not make (a penguin's signature
    // prop under a penguin's id); the others stop at their family.
    bool passesOtherKindsOn = false;
};

// The least and greatest seconds between a creature's own props of a kind.
struct GlimmetAmbientIntervalBounds {
    double minimum = 0;
    double maximum = 0;

    // The bounds a prop's tuning gives as its minimum and maximum ambient spawn intervals.
    template <class Tuning>
    static GlimmetAmbientIntervalBounds of(const Tuning& tuning) {
        return {tuning.minimumAmbientSpawnInterval, tuning.maximumAmbientSpawnInterval};
    }

    bool operator==(const GlimmetAmbientIntervalBounds&) const = default;
};

// One prop family. The coordinator has applied the placement gate before `place`, and has clamped
// the time step before `tick`. Main thread only.
class GlimmetWorldObjectFamily {
public:
    using Creature = GlimmetInteractionParticipant;

    virtual ~GlimmetWorldObjectFamily() = default;

    // Places a prop of the kind for one of the family's creatures; false, changing nothing, for a kind
    // it does not make for that model class or when its own rules refuse.
    virtual bool place(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
                       GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
                       std::optional<DesktopPoint> screenPoint) = 0;
    // One creature's world step; true when the creature's model changed.
    virtual bool tick(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
                      const GlimmetInteractionContext& context, double deltaTime) = 0;

    // Once per pass, after the reservations are checked and before new ones are handed out.
    virtual void beginPass(GlimmetWorldObjectCoordinator&, std::span<Creature* const>) {}
    // Whether the candidate may reserve an otherwise eligible prop of the family.
    virtual bool admitsClaim(const GlimmetWorldObjectCoordinator&, const GlimmetWorldObject&, const Creature&) const {
        return true;
    }
    // The ambient spawn interval bounds of a kind of the family; none for kinds it never spawns.
    virtual std::optional<GlimmetAmbientIntervalBounds> ambientIntervalBounds(GlimmetWorldObjectKind) const {
        return std::nullopt;
    }
    // The user clicked one of the family's props that takes clicks.
    virtual void userActivated(GlimmetWorldObjectCoordinator&, int /*objectId*/) {}

    // What the family keeps beside an object or an owner goes with it.
    virtual void objectRemoved(const GlimmetWorldObject&) {}
    virtual void ownerCleared(const std::string& /*ownerId*/) {}
    virtual void dismissed() {}
};

// The families the code of their creatures brings, one maker per slot, and the claims of their
// members, registered once (through the species registrations, during static initialisation); the
// application's coordinator fills its slots from them when it is made and dispatches by the claims.
// The first registration of a slot, model class or kind wins.
class GlimmetWorldObjectFamilies {
public:
    using Maker = std::function<std::shared_ptr<GlimmetWorldObjectFamily>()>;

    static GlimmetWorldObjectFamilies& shared();

    // False, and logged, for a slot that already has a maker or an empty maker.
    bool add(GlimmetWorldObjectFamilySlot slot, Maker maker);
    // A new family for the slot; none without a maker.
    std::shared_ptr<GlimmetWorldObjectFamily> make(GlimmetWorldObjectFamilySlot slot) const;
    // The slots with a maker, in the order they were added.
    std::vector<GlimmetWorldObjectFamilySlot> registeredSlots() const;

    // False, and logged, for a model class claimed before, a kind another family makes, or no slot.
    bool claim(const GlimmetWorldObjectClaim& claim);
    // The family of a model class; none for classes without one (the penguins' props are the
    // coordinator's own).
    std::optional<GlimmetWorldObjectFamilySlot> slotOf(GlimmetWorldObjectModelClass modelClass) const;
    // The family that makes a kind; none for the penguins' kinds and the hay bale.
    std::optional<GlimmetWorldObjectFamilySlot> slotOf(GlimmetWorldObjectKind kind) const;
    // Whether the model class claimed the kind.
    bool makes(GlimmetWorldObjectModelClass modelClass, GlimmetWorldObjectKind kind) const;
    // Whether the model class may place the kind at a point the user picked on screen.
    bool placesAtScreenPoint(GlimmetWorldObjectModelClass modelClass, GlimmetWorldObjectKind kind) const;
    // Whether the coordinator's `place` hands the model class's props to its family.
    bool placedThroughCoordinator(GlimmetWorldObjectModelClass modelClass) const;
    // Whether a kind the model class's family does not make goes on to the signature props.
    bool passesOtherKindsOn(GlimmetWorldObjectModelClass modelClass) const;

private:
    static constexpr std::size_t tableSize = 256;  // every raw value of the one-byte kinds

    const GlimmetWorldObjectClaim* claimOf(GlimmetWorldObjectModelClass modelClass) const;

    mutable std::mutex mutex_;
    std::vector<std::pair<GlimmetWorldObjectFamilySlot, Maker>> makers_;
    std::unordered_map<GlimmetWorldObjectModelClass, GlimmetWorldObjectClaim, GlimmetWorldObjectModelClass::Hash>
        claims_;
    std::array<std::optional<GlimmetWorldObjectFamilySlot>, tableSize> kindSlots_;
};

}  // namespace glimmets
