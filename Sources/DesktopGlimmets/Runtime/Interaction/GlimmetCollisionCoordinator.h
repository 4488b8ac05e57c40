#pragma once

#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

namespace glimmets {

class GlimmetStackCoordinator;

// Pushes overlapping creatures apart and bounces airborne ones off each other; a sideways hit knocks
// riders off the creatures involved.
class GlimmetCollisionCoordinator final : public GlimmetInteractionCoordinator {
public:
    explicit GlimmetCollisionCoordinator(GlimmetStackCoordinator& stack) : stack_(stack) {}

    bool handles(const GlimmetInteractionParticipant& source) override;
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const>) override {}
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const GlimmetInteractionParticipant&) override {}
    void participantBeganDirectManipulation(GlimmetInteractionParticipant&) override {}
    void dismiss() override {}

private:
    bool knockOffItsSupport(GlimmetInteractionParticipant& creature, DesktopPoint impulse);

    GlimmetStackCoordinator& stack_;
};

}  // namespace glimmets
