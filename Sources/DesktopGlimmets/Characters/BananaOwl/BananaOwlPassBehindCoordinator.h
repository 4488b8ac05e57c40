#pragma once

#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace glimmets {

class GlimmetRoster;

// Sets off the Banana Owl's cake smash: while an owl holds its cake up armed, every other visible creature
// (other owls aside) whose panel reaches into the owl's panel beyond the 36-point band smashes it; one
// that already overlapped as the cake went up counts as entering at the first check. Whether each creature
// touched the owl at the previous check is kept per owl, keyed by the roster's participant ids, which are
// never reused. Main thread only.
class BananaOwlPassBehindCoordinator final : public GlimmetInteractionCoordinator {
public:
    static constexpr double overlapInset = 36;

    // Fills the roster's pass-behind slot unless a coordinator of this kind is already there.
    static void installIn(GlimmetRoster& roster);
    static BananaOwlPassBehindCoordinator* installed(const GlimmetRoster& roster);

    bool handles(const GlimmetInteractionParticipant& source) override;
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const>) override {}
    // True when the smash was set off in this tick.
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const GlimmetInteractionParticipant& participant) override { forget(participant); }
    void participantBeganDirectManipulation(GlimmetInteractionParticipant& participant) override { forget(participant); }
    void dismiss() override { wasTouching_.clear(); }

    // How many owls have a map, and whether one records the other as touching.
    std::size_t trackedOwlCount() const { return wasTouching_.size(); }
    bool recordsTouching(std::uint64_t owl, std::uint64_t other) const;

private:
    // One creature's answer at the previous check.
    struct Touch {
        std::uint64_t participant = 0;
        bool touching = false;
    };

    void forget(const GlimmetInteractionParticipant& participant);

    // Per owl, in the order the pass met the creatures, so that a pass in the same order finds each entry
    // at once; nothing is allocated while the creatures stay the same.
    std::unordered_map<std::uint64_t, std::vector<Touch>> wasTouching_;
};

}  // namespace glimmets
