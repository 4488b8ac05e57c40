#pragma once

#include "Runtime/Interaction/GlimmetInteractionContext.h"

#include <span>

namespace glimmets {

// A joint act between creatures, driven by the roster's world interaction pass once per frame.
// Every requirement is called whether or not the coordinator has something to do for it.
class GlimmetInteractionCoordinator {
public:
    virtual ~GlimmetInteractionCoordinator() = default;
    // Whether to tick this coordinator for the creature in the current pass.
    virtual bool handles(const GlimmetInteractionParticipant& source) = 0;
    // Once per pass, before any tick, with the pass's participants.
    virtual void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const> participants) = 0;
    // Advances the act for the context's source with that creature's own step length; true when the
    // coordinator changed the creature (its model or its panel).
    virtual bool tick(const GlimmetInteractionContext& context, double deltaTime) = 0;
    // The creature left the desktop: drop every reference and reservation involving it.
    virtual void participantRemoved(const GlimmetInteractionParticipant& participant) = 0;
    // The user started to handle the creature directly: let it go from acts that cannot go on.
    virtual void participantBeganDirectManipulation(GlimmetInteractionParticipant& participant) = 0;
    // Ends every act at once; the coordinator stays usable.
    virtual void dismiss() = 0;
};

}  // namespace glimmets
