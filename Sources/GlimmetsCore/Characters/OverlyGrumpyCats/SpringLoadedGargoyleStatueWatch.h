#pragma once

namespace glimmets {

// How many stone gargoyles report the pointer over their art, shared by every gargoyle in the process:
// while any one is hovered they all stare. Main thread only, so no lock; never below 0.
namespace SpringLoadedGargoyleStatueWatch {
int hoverCount();
// A gargoyle's report changed: +1 when the pointer arrived, -1 when it left (held at 0).
void noteHoverChanged(bool hovering);
}  // namespace SpringLoadedGargoyleStatueWatch

}  // namespace glimmets
