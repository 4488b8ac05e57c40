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

namespace glimmets {

class GlimmetWorldObjectCoordinator;

// The prop families that creatures bring, one slot each in the world-object coordinator. A family
// places, moves, meets and retires the props of its creatures through the coordinator's shared state;
// the coordinator decides which family a creature's exact model class belongs to.
enum class GlimmetWorldObjectFamilySlot : std::size_t {
    puddleAndLeaf,             // AmeModel
    foodTeaGyozaAndPaperSlip,  // ZiraModel, DizuModel, ZadiModel, ZireduvModel
    clueNoteAndDigSite,        // DuvivedModel, DididaModel
    libraryMailAndMechanic,    // DovevaModel, DoreduModel, VidazModel
    tinyKaijuDeskProps,        // VodizadaModel, RareduzudeModel, VaziverModel, ZozizaviroModel
    neonGauntletProps,         // VovadModel, RazorModel
    count
};

// The family of a model class; none for classes without one (the penguins' props are the
// coordinator's own).
std::optional<GlimmetWorldObjectFamilySlot> worldObjectFamilySlot(GlimmetWorldObjectModelClass modelClass);
// The family that makes a kind; none for the penguins' kinds and the hay bale.
std::optional<GlimmetWorldObjectFamilySlot> worldObjectFamilySlot(GlimmetWorldObjectKind kind);

// The least and greatest seconds between a creature's own props of a kind.
struct GlimmetAmbientIntervalBounds {
    double minimum = 0;
    double maximum = 0;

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

// The families the code of their creatures brings, one maker per slot, registered once (usually
// during static initialisation); the application's coordinator fills its slots from them when it is
// made. The first registration of a slot wins.
class GlimmetWorldObjectFamilies {
public:
    using Maker = std::function<std::shared_ptr<GlimmetWorldObjectFamily>()>;

    static GlimmetWorldObjectFamilies& shared();

    // False, and logged, for a slot that already has a maker or an empty maker.
    bool add(GlimmetWorldObjectFamilySlot slot, Maker maker);
    // A new family for the slot; none without a maker.
    std::shared_ptr<GlimmetWorldObjectFamily> make(GlimmetWorldObjectFamilySlot slot) const;

private:
    mutable std::mutex mutex_;
    std::array<Maker, static_cast<std::size_t>(GlimmetWorldObjectFamilySlot::count)> makers_;
};

}  // namespace glimmets
