#pragma once

#include "Characters/SillyBillies/SillyBillyGroupStareEngine.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <functional>
#include <vector>

namespace glimmets {

class GlimmetRoster;

// The group stare on the desktop: once per world pass, with the step of the first goat the roster
// offers, the engine gets every goat; the starers it names are turned toward their target. A goat counts
// as changed for the pass only when it was turned, so the others stay free for the coordinators after
// it. Who stares at whom and for how long is the engine's. Main thread only.
class SillyBillyGroupStareCoordinator final : public GlimmetInteractionCoordinator {
public:
    using ReducedMotion = std::function<bool()>;

    // Without a reader, the desktop's reduce-motion setting.
    explicit SillyBillyGroupStareCoordinator(ReducedMotion reducedMotion = {});

    // Fills the roster's group-stare slot unless a coordinator of this kind is already there.
    static void installIn(GlimmetRoster& roster);
    static SillyBillyGroupStareCoordinator* installed(const GlimmetRoster& roster);

    bool handles(const GlimmetInteractionParticipant& source) override;
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const GlimmetInteractionParticipant& participant) override;
    void participantBeganDirectManipulation(GlimmetInteractionParticipant& participant) override;
    void dismiss() override;

    const SillyBillyGroupStareEngine& engine() const { return engine_; }

private:
    void samples(std::span<GlimmetInteractionParticipant* const> participants);
    void aim(const std::vector<SillyBillyGroupStareFace>& faces);

    SillyBillyGroupStareEngine engine_;
    bool advancedThisPass_ = false;
    // Kept between passes so that a warm pass does not allocate.
    std::vector<const GlimmetInteractionParticipant*> aimedThisPass_;
    std::vector<GlimmetInteractionParticipant*> controllers_;
    std::vector<SillyBillyGroupStareGoat> goats_;
    ReducedMotion reducedMotion_;
};

}  // namespace glimmets
