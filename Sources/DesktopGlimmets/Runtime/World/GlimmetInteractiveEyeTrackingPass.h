#pragma once

#include "Runtime/World/GlimmetWorldFrameContext.h"

namespace glimmets {

class GlimmetRoster;

// The world pass that turns the eyes of creatures whose view follows the pointer, once per frame
// after the interaction and observation passes.
namespace GlimmetInteractiveEyeTrackingPass {

// The frame's pointer (none without a pointer frame) goes to every creature host among the
// participants whose view tracks the pointer and whose renderer draws the gaze.
void run(const GlimmetWorldFrameContext& context);
// Fills the roster's eye-tracking slot with run().
void install(GlimmetRoster& roster);

}  // namespace GlimmetInteractiveEyeTrackingPass

}  // namespace glimmets
