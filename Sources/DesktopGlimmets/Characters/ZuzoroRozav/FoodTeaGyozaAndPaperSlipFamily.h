#pragma once

#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"
#include "WorldObjects/GlimmetZuzoroRozavProps.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// The family's slot and its members' model classes, by the names they are registered under.
namespace ZuzoroRozavWorldObjectKeys {
inline constexpr GlimmetWorldObjectFamilySlot foodTeaGyozaAndPaperSlip{"foodTeaGyozaAndPaperSlip"};
inline constexpr GlimmetWorldObjectModelClass zira{"ZiraModel"};
inline constexpr GlimmetWorldObjectModelClass dizu{"DizuModel"};
inline constexpr GlimmetWorldObjectModelClass zadi{"ZadiModel"};
inline constexpr GlimmetWorldObjectModelClass zireduv{"ZireduvModel"};
}  // namespace ZuzoroRozavWorldObjectKeys

class DizuModel;
class ZadiModel;
class ZiraModel;
class ZireduvModel;
class ZuzoroRozavModel;

// Zira's food, Dizu's tea, Zadi's gyoza and Zireduv's paper slip, one live per creature, dropped now and
// then while the creature walks or from its menu. The three floor props lie ahead of their owners, who
// walk up to them (or to another's that suits them: Zira eats Zadi's gyoza) and eat, sip or slurp them
// up the moment the beat starts. The slip appears above and ahead of Zireduv and drifts back toward
// her and down; she turns to it and pounces on it, inspects it, or ignores it and lets it drift away.
// Main thread only.
class FoodTeaGyozaAndPaperSlipFamily final : public GlimmetWorldObjectFamily {
public:
    explicit FoodTeaGyozaAndPaperSlipFamily(GlimmetFoodTeaGyozaAndPaperSlipRecords records = {});

    const GlimmetFoodTeaGyozaAndPaperSlipRecords& records() const { return records_; }

    // Each creature's own kind only, and only while none of its kind is out; the slip never at a chosen
    // point.
    bool place(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
               GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
               std::optional<DesktopPoint> screenPoint) override;
    // The creature's props move and age, its ambient clock runs, then an encounter is tried; true when a
    // beat started.
    bool tick(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
              const GlimmetInteractionContext& context, double deltaTime) override;
    std::optional<GlimmetAmbientIntervalBounds> ambientIntervalBounds(GlimmetWorldObjectKind kind) const override;

    bool placeFood(GlimmetWorldObjectCoordinator& coordinator, Creature& near, GlimmetWorldObjectOrigin origin,
                   GlimmetWorldObjectKind kind, std::optional<DesktopPoint> screenPoint);
    bool placeTea(GlimmetWorldObjectCoordinator& coordinator, Creature& near, GlimmetWorldObjectOrigin origin,
                  GlimmetWorldObjectKind kind, std::optional<DesktopPoint> screenPoint);
    bool placeGyoza(GlimmetWorldObjectCoordinator& coordinator, Creature& near, GlimmetWorldObjectOrigin origin,
                    GlimmetWorldObjectKind kind, std::optional<DesktopPoint> screenPoint);
    bool placePaperSlip(GlimmetWorldObjectCoordinator& coordinator, Creature& near, GlimmetWorldObjectOrigin origin,
                        GlimmetWorldObjectKind kind);

    // On the bottom of the visible frame, the spawn distance ahead, on the other side when the kept spot
    // is within 60 points of the creature's centre.
    DesktopRect foodFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near, double facing) const;
    DesktopRect teaFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near, double facing) const;
    DesktopRect gyozaFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near,
                           double facing) const;
    // Ahead of and above Zireduv's panel (at most 70 points each way when the user drops it), kept
    // inside the visible frame: sideways, below its top and above its floor.
    DesktopRect paperSlipFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near, double facing,
                               GlimmetWorldObjectOrigin origin) const;

    // The ambient drops: the clock runs while none of the kind is out, and the prop comes on the first
    // walking frame past the threshold.
    void stepFoodAmbient(GlimmetWorldObjectCoordinator& coordinator, Creature& source, const ZiraModel& zira,
                         const std::string& ownerId, double deltaTime);
    void stepTeaAmbient(GlimmetWorldObjectCoordinator& coordinator, Creature& source, const DizuModel& dizu,
                        const std::string& ownerId, double deltaTime);
    void stepGyozaAmbient(GlimmetWorldObjectCoordinator& coordinator, Creature& source, const ZadiModel& zadi,
                          const std::string& ownerId, double deltaTime);
    void stepPaperSlipAmbient(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                              const ZireduvModel& zireduv, const std::string& ownerId, double deltaTime);

    // The eater's reserved prop, or its nearest own one it may have, is eaten (drunk) when met and the
    // beat starts; a beat that does not start consumes nothing.
    bool resolveFoodEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source, ZiraModel& zira,
                              const std::string& ownerId);
    bool resolveTeaEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source, DizuModel& dizu,
                             const std::string& ownerId);
    bool resolveGyozaEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source, ZadiModel& zadi,
                               const std::string& ownerId);
    bool resolvePaperSlipEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                   ZireduvModel& zireduv, const std::string& ownerId);

private:
    bool placeFloorProp(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass owner,
                        Creature& near, GlimmetWorldObjectOrigin origin, GlimmetWorldObjectKind kind,
                        std::optional<DesktopPoint> screenPoint);
    DesktopRect floorPropFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near, double facing,
                               DesktopSize size, double spawnAheadDistance) const;
    void stepAmbient(GlimmetWorldObjectCoordinator& coordinator, Creature& source, const ZuzoroRozavModel& model,
                     bool needsStandStillOff, GlimmetWorldObjectKind kind, const std::string& ownerId,
                     double deltaTime);
    template <class StartBeat>
    bool resolveFloorPropEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source,
                                   const ZuzoroRozavModel& model, const ZuzoroRozavFloorPropInteractionPolicy& policy,
                                   const std::string& ownerId, StartBeat&& startBeat);

    GlimmetFoodTeaGyozaAndPaperSlipRecords records_;
    std::vector<const GlimmetWorldObject*> scratch_;
};

}  // namespace glimmets
