/*
 * Forwards a desktop duck's put-away to the typing reactions, passing its host window's address.
 */
#include "KeyboardDuckHostCompanion.h"

#include "KeyboardDuckTypingReactionController.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

void KeyboardDuckHostCompanion::hostDidPutAway(GlimmetWindowController& host) { reactions_.noteDuckRemoved(&host); }

}  // namespace glimmets
