#pragma once

#include "Motion/GlimmetStackGeometry.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <cstdint>
#include <map>

namespace glimmets {

// Lets a falling creature land on top of another and ride it: the rider keeps its horizontal place
// on the support's top edge until it jumps, is handled, or the support goes, hides, is handled or
// takes off. Links hold both creatures weakly.
class GlimmetStackCoordinator final : public GlimmetInteractionCoordinator {
public:
    static constexpr double maximumVerticalGap = 3;
    static constexpr double minimumHorizontalOverlapRatio = 0.35;
    // Differences below this are not written.
    static constexpr double restingTolerance = 0.01;

    bool handles(const GlimmetInteractionParticipant& source) override;
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const>) override {}
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const GlimmetInteractionParticipant& participant) override;
    void participantBeganDirectManipulation(GlimmetInteractionParticipant&) override {}
    void dismiss() override { links_.clear(); }

    // Knocks every creature riding on the carrier off with the impulse, upper riders first; true when
    // any link went.
    bool knockRiders(const GlimmetInteractionParticipant& carrier, DesktopPoint impulse);
    bool hasLink(const GlimmetInteractionParticipant& rider) const { return links_.contains(rider.participantId()); }
    // Drops the rider's link; true when it had one.
    bool removeLink(const GlimmetInteractionParticipant& rider) { return links_.erase(rider.participantId()) > 0; }
    GlimmetInteractionParticipant* supportOf(const GlimmetInteractionParticipant& rider) const;

private:
    struct SupportLink {
        GlimmetParticipantHandle rider;
        GlimmetParticipantHandle support;
        std::uint64_t supportId = 0;
        GlimmetStackAnchor anchor;
    };

    bool maintain(GlimmetInteractionParticipant& rider, const SupportLink& link);
    static bool moveOnto(GlimmetInteractionParticipant& rider, const GlimmetInteractionParticipant& support,
                         GlimmetStackAnchor anchor);

    std::map<std::uint64_t, SupportLink> links_;  // keyed by the rider's participant id
};

}  // namespace glimmets
