#pragma once

#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

namespace glimmets {

class GlimmetRoster;

// Vizud's snow toss: a Vizud with a Zavo within 260 points (panel centre to centre; the nearest, the
// earlier of equals; never one the user drags) turns to him and throws a snowball; from the throw's
// frame 15 until its end the nearest Zavo is asked on every tick to take the hit (his model decides
// what a repeat does). The throw and the hit are drawn by the two creatures' own art. Holds no state.
// Main thread only.
class VizudSnowTossCoordinator final : public GlimmetInteractionCoordinator {
public:
    // Fills the roster's snow-toss slot unless a coordinator of this kind is already there.
    static void installIn(GlimmetRoster& roster);
    static VizudSnowTossCoordinator* installed(const GlimmetRoster& roster);

    bool handles(const GlimmetInteractionParticipant& source) override;
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const>) override {}
    // True while a throw runs or when one begins, so that the host re-applies Vizud's view.
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const GlimmetInteractionParticipant&) override {}
    void participantBeganDirectManipulation(GlimmetInteractionParticipant&) override {}
    void dismiss() override {}
};

}  // namespace glimmets
