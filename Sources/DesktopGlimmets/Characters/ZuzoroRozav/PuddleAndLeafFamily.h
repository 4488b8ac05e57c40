#pragma once

#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"
#include "WorldObjects/GlimmetZuzoroRozavProps.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// The family's slot and its members' model classes, by the names they are registered under.
namespace ZuzoroRozavWorldObjectKeys {
inline constexpr GlimmetWorldObjectFamilySlot puddleAndLeaf{"puddleAndLeaf"};
inline constexpr GlimmetWorldObjectModelClass ame{"AmeModel"};
}  // namespace ZuzoroRozavWorldObjectKeys

class AmeModel;

// Vav's puddle and leaf, one live of each per Vav, dropped now and then while she walks or from her
// menu. The puddle lies on the floor ahead of her: she walks up to it and steps in, stops to look at
// it or ignores it. The leaf appears above and ahead of her and drifts back toward her and down: she
// turns to it and cuts it with her sword after a moment of awareness (the leaf hangs still through
// the awareness and flies off cut), merely notices it, or ignores it. While a sword sequence lives she
// meets nothing else. Main thread only.
class PuddleAndLeafFamily final : public GlimmetWorldObjectFamily {
public:
    enum class LeafSequencePhase : std::uint8_t { awareness, sword };
    struct LeafSequence {
        int leafId = 0;
        LeafSequencePhase phase = LeafSequencePhase::awareness;

        bool operator==(const LeafSequence&) const = default;
    };

    explicit PuddleAndLeafFamily(GlimmetPuddleAndLeafRecords records = {});

    const GlimmetPuddleAndLeafRecords& records() const { return records_; }

    // A puddle (at a chosen point, or ahead) or a leaf (never at a chosen point), for a Vav without one.
    bool place(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
               GlimmetWorldObjectKind kind, Creature& near, GlimmetWorldObjectOrigin origin,
               std::optional<DesktopPoint> screenPoint) override;
    // Her props move and age, her ambient clocks run, the leaf sequence goes on, and failing one an
    // encounter is tried (the leaf first); true when a beat started.
    bool tick(GlimmetWorldObjectCoordinator& coordinator, GlimmetWorldObjectModelClass modelClass,
              const GlimmetInteractionContext& context, double deltaTime) override;
    std::optional<GlimmetAmbientIntervalBounds> ambientIntervalBounds(GlimmetWorldObjectKind kind) const override;
    void ownerCleared(const std::string& ownerId) override;
    void dismissed() override;

    // On the bottom of the visible frame, the spawn distance ahead, on the other side when the kept spot
    // is within 1.5 × the puddle's reach of her centre.
    DesktopRect puddleFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near,
                            double facing) const;
    // Ahead of and above her panel (at most 70 points each way when the user drops it), kept inside the
    // visible frame sideways and below its top.
    DesktopRect leafFrame(const GlimmetWorldObjectCoordinator& coordinator, const Creature& near, double facing,
                          GlimmetWorldObjectOrigin origin) const;

    bool resolvePuddleEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source, AmeModel& ame,
                                const std::string& ownerId);
    bool resolveLeafEncounter(GlimmetWorldObjectCoordinator& coordinator, Creature& source, AmeModel& ame,
                              const std::string& ownerId);
    bool progressLeafSequence(GlimmetWorldObjectCoordinator& coordinator, Creature& source, AmeModel& ame,
                              const std::string& ownerId);
    // Stops a leaf in the air.
    void freezeLeaf(GlimmetWorldObjectCoordinator& coordinator, int id) const;
    // Sends a cut leaf off the way she faces and up, with at most the resolve duration of life left.
    void launchLeafResolve(GlimmetWorldObjectCoordinator& coordinator, int id, double facing) const;

    std::optional<LeafSequence> leafSequence(const std::string& ownerId) const;

private:
    // Ends the owner's sequence and takes its leaf away.
    void dropLeafSequence(GlimmetWorldObjectCoordinator& coordinator, const std::string& ownerId);

    GlimmetPuddleAndLeafRecords records_;
    std::map<std::string, LeafSequence, std::less<>> leafSequencesByOwner_;
    std::vector<const GlimmetWorldObject*> scratch_;
};

}  // namespace glimmets
