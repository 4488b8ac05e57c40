#pragma once

#include "Runtime/Windowing/GlimmetHostEnvironment.h"

namespace glimmets {

class GlimmetRoster;

// Fills a creature host environment's roster slots from a roster: registration, put-away (the
// coordinators and the observation hub let the creature go), direct handling and releases.
GlimmetHostRosterHooks makeGlimmetHostRosterHooks(GlimmetRoster& roster);

// Connects creature hosts to the running application's world: the shared roster (its frame caches
// and world passes hooked into the environment's display clock), the shared grab pointer, the shared
// window observation and the display's window control. The eyes of creatures that look at the pointer
// follow it every frame.
void connectToSharedWorld(GlimmetHostEnvironment& environment);

}  // namespace glimmets
