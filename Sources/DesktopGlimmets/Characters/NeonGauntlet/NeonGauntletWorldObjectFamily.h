#pragma once

#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"
#include "WorldObjects/NeonGauntletPropRules.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace glimmets {

// The family's slot and its members' model classes, by the names they are registered under.
namespace NeonGauntletWorldObjectKeys {
inline constexpr GlimmetWorldObjectFamilySlot neonGauntletProps{"neonGauntletProps"};
inline constexpr GlimmetWorldObjectModelClass vovad{"VovadModel"};
inline constexpr GlimmetWorldObjectModelClass razor{"RazorModel"};
}  // namespace NeonGauntletWorldObjectKeys

class RazorWorldObjectFighting;
class VovadWorldObjectFighting;

// The street fighters' props in the world-object coordinator: beer bottles and trash bins for Vovad
// or Razor, police batons for Razor. They appear at the user's request, on their own clock or from
// Razor's trash search; either fighter picks up a resting one of the kinds it takes, whoever owns it;
// Razor's baton swing knocks the nearest Vovad, the baton falls at the end of the beat; a thrown
// bottle or bin homes on Razor, hits (or, a bottle, is caught) or misses, breaks or bounces and goes.
// Each of these effects happens once per beat: a marker per owner is set when it happens and cleared
// on the first pass in which the fighter has left the beat's state.
//
// A fighter's model is told by its exact class and reached through `VovadWorldObjectFighting` or
// `RazorWorldObjectFighting`; a model of either class that does not adopt its interface gets no props
// and its pass only moves and ages what it owns. Main thread only.
class NeonGauntletWorldObjectFamily final : public GlimmetWorldObjectFamily {
public:
    struct Configuration {
        NeonGauntletBeerBottleInteractionPolicy beerBottlePolicy;
        NeonGauntletBeerBottleWorldTuning beerBottleTuning;
        NeonGauntletPoliceBatonInteractionPolicy policeBatonPolicy;
        NeonGauntletPoliceBatonWorldTuning policeBatonTuning;
        NeonGauntletTrashBinInteractionPolicy trashBinPolicy;
        NeonGauntletTrashBinWorldTuning trashBinTuning;
    };

    // A thrown bottle on its way, by the id of its world object.
    struct BeerBottleFlight {
        std::string ownerId;
        double elapsed = 0;  // since the throw; the flying duration from a hit on
        std::optional<std::string> targetInstanceId;
        bool didHitTarget = false;

        bool operator==(const BeerBottleFlight&) const = default;
    };
    struct TrashBinFlight {
        std::string ownerId;
        double elapsed = 0;  // since the throw; the airborne duration from a hit on
        double floorY = 0;   // the thrower's bottom edge at the throw, where a missed bin lands
        std::optional<std::string> targetInstanceId;  // none for Razor's own bins
        bool didHitTarget = false;

        bool operator==(const TrashBinFlight&) const = default;
    };

    NeonGauntletWorldObjectFamily() = default;
    explicit NeonGauntletWorldObjectFamily(Configuration configuration) : configuration_(configuration) {}

    bool place(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
               GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
               std::optional<DesktopPoint> screenPoint) override;
    bool tick(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
              const GlimmetInteractionContext& context, double deltaTime) override;
    std::optional<GlimmetAmbientIntervalBounds> ambientIntervalBounds(GlimmetWorldObjectKind kind) const override;
    void objectRemoved(const GlimmetWorldObject& object) override;
    void ownerCleared(const std::string& ownerId) override;
    void dismissed() override;

    const Configuration& configuration() const { return configuration_; }
    const std::map<int, BeerBottleFlight>& beerBottleFlights() const { return beerBottleFlightsByObjectId_; }
    const std::map<int, TrashBinFlight>& trashBinFlights() const { return trashBinFlightsByObjectId_; }

private:
    using Coordinator = GlimmetWorldObjectCoordinator;
    using Participants = std::span<Creature* const>;

    bool tickVovad(Coordinator& coordinator, const GlimmetInteractionContext& context, VovadWorldObjectFighting& vovad,
                   double deltaTime);
    bool tickRazor(Coordinator& coordinator, const GlimmetInteractionContext& context, RazorWorldObjectFighting& razor,
                   double deltaTime);

    // Placement: false, changing nothing, when the fighter may not own a new prop of the kind now.
    bool placeBeerBottle(Coordinator& coordinator, Creature& near, GlimmetWorldObjectOrigin origin,
                         std::optional<DesktopPoint> screenPoint, bool allowDuringRazorTrashSearch);
    bool placeTrashBin(Coordinator& coordinator, Creature& near, GlimmetWorldObjectOrigin origin,
                       std::optional<DesktopPoint> screenPoint);
    bool placePoliceBaton(Coordinator& coordinator, Creature& near, GlimmetWorldObjectOrigin origin,
                          std::optional<DesktopPoint> screenPoint);
    // Places the fighter's prop of the kind; false, placing nothing, while he has one alive.
    bool storePlacedProp(Coordinator& coordinator, Creature& near, GlimmetWorldObjectKind kind,
                         GlimmetWorldObjectOrigin origin, std::optional<DesktopPoint> screenPoint, DesktopSize size,
                         double spawnAheadDistance, double life);
    // A resting prop of the kind, of any owner, on the fighter's screen.
    bool hasGroundPropOnSameDisplay(const Coordinator& coordinator, const Creature& fighter,
                                    GlimmetWorldObjectKind kind) const;
    void stepAmbient(Coordinator& coordinator, Creature& fighter, GlimmetWorldObjectKind kind, double deltaTime);

    // Pick-ups.
    const GlimmetWorldObject* nearestGroundProp(const Coordinator& coordinator, const Creature& fighter) const;
    bool resolveVovadEncounter(Coordinator& coordinator, Creature& fighter, VovadWorldObjectFighting& vovad);
    bool resolveRazorEncounter(Coordinator& coordinator, Creature& fighter, RazorWorldObjectFighting& razor);

    // Razor's beats.
    bool maybeApplyPoliceBatonSwingHit(Coordinator& coordinator, Creature& fighter, RazorWorldObjectFighting& razor,
                                       Participants participants);
    Creature* nearestPoliceBatonSwingTarget(const Coordinator& coordinator, const Creature& razor,
                                            Participants participants) const;
    bool maybeSpawnDroppedPoliceBaton(Coordinator& coordinator, Creature& fighter, RazorWorldObjectFighting& razor);
    bool maybeSpawnBeerFromTrashSearch(Coordinator& coordinator, Creature& fighter, RazorWorldObjectFighting& razor);

    // Throws and flights.
    Creature* nearestBeerBottleThrowTarget(const Coordinator& coordinator, const Creature& thrower,
                                           Participants participants) const;
    // Turns Vovad toward the nearest fighter he may throw at; that fighter's id, none without one.
    std::optional<std::string> faceThrowTarget(const Coordinator& coordinator, const Creature& fighter,
                                               VovadWorldObjectFighting& vovad, Participants participants) const;
    bool maybeSpawnThrownBeerBottle(Coordinator& coordinator, Creature& fighter, VovadWorldObjectFighting& vovad,
                                    Participants participants);
    bool maybeSpawnThrownTrashBin(Coordinator& coordinator, Creature& fighter, VovadWorldObjectFighting& vovad,
                                  Participants participants);
    bool maybeSpawnThrownTrashBin(Coordinator& coordinator, Creature& fighter, RazorWorldObjectFighting& razor);
    void throwTrashBin(Coordinator& coordinator, const Creature& thrower, double direction,
                       std::optional<std::string> targetInstanceId);
    bool stepBeerBottleFlights(Coordinator& coordinator, const Creature& thrower, Participants participants,
                               double deltaTime);
    bool stepTrashBinFlights(Coordinator& coordinator, const Creature& thrower, Participants participants,
                             double deltaTime);

    Configuration configuration_;
    std::map<int, BeerBottleFlight> beerBottleFlightsByObjectId_;
    std::map<int, TrashBinFlight> trashBinFlightsByObjectId_;
    std::set<std::string, std::less<>> beerBottleThrowSpawnedByOwner_;
    std::set<std::string, std::less<>> trashBinThrowSpawnedByOwner_;
    std::set<std::string, std::less<>> razorTrashSearchBeerSpawnedByOwner_;
    std::set<std::string, std::less<>> policeBatonDropSpawnedByOwner_;
    std::set<std::string, std::less<>> policeBatonSwingHitByOwner_;
};

}  // namespace glimmets
