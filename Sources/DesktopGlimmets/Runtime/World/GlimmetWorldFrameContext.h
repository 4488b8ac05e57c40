#pragma once

#include "Runtime/Interaction/GlimmetInteractionParticipant.h"
#include "World/GlimmetPointerMicroPhysicsHost.h"

#include <memory>
#include <optional>
#include <vector>

namespace glimmets {

// The snapshot of one frame that every world pass shares, built by the roster after every creature
// stepped. It keeps the frame's creatures alive until the passes are done.
struct GlimmetWorldFrameContext {
    double deltaTime = 0;  // already clamped by the display clock
    std::vector<std::shared_ptr<GlimmetInteractionParticipant>> participants;  // participant order
    // None when no creature is interested in the pointer or no sample could be taken.
    std::optional<GlimmetPointerMicroPhysicsWorldFrame> pointerMicroPhysics;
};

}  // namespace glimmets
