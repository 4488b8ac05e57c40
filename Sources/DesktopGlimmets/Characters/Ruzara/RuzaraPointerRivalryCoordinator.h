#pragma once

#include "Runtime/World/GlimmetWorldFrameContext.h"

namespace glimmets {

// The per-frame pass that feeds every Ruzara the pointer's news of the frame: where it is against his
// body, how fast it moved and whether it swiped through him. It runs after every creature stepped and
// before the teleport and interaction passes. Main thread only.
namespace RuzaraPointerRivalryCoordinator {

// Nothing without a pointer frame. A sample that jumped (not continuous) only ends running rivalries.
void runPass(const GlimmetWorldFrameContext& context);

}  // namespace RuzaraPointerRivalryCoordinator

}  // namespace glimmets
