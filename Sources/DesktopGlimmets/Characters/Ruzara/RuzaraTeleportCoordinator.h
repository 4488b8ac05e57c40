#pragma once

#include "Characters/Ruzara/RuzaraTeleport.h"
#include "Runtime/World/GlimmetWorldFrameContext.h"

#include <optional>

namespace glimmets {

class GlimmetWindowController;

// The per-frame pass that moves a Ruzara who vanished for a hop to his landing spot and ends the hop of
// one whose host cannot take part. It runs right after the pointer-rivalry pass. Holds nothing; main
// thread only.
namespace RuzaraTeleportCoordinator {

void runPass(const GlimmetWorldFrameContext& context);

}  // namespace RuzaraTeleportCoordinator

// The host's side of a hop: the panel moved sideways on the same screen, its position saved when it
// moved more than half a point. None when the host refuses: not a Ruzara, hidden, a preview, paused by
// photo mode, dragged, held by a magnet, airborne or held, or no screen under the panel's centre. A spot
// on another screen (or off every screen) gives the old origin and no move.
namespace RuzaraMicroTeleport {

inline constexpr double minimumTravel = 0.5;

bool isHostAvailable(const GlimmetWindowController& host);
std::optional<RuzaraTeleportRelocationResult> apply(GlimmetWindowController& host, const RuzaraTeleportRequest& request);

}  // namespace RuzaraMicroTeleport

}  // namespace glimmets
