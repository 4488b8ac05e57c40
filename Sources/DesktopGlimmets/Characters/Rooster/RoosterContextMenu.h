#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// The Rooster's own right-click items, standing in for the default sections (photo mode's items and
// "Pose inspect" lead, the shared tail follows). Main thread only.
namespace RoosterContextMenu {

// "Run in place" (ticked while the mode is on; enabled unless a gag runs), "Dawn protocol" and
// "Tactical feed bucket" (enabled while idle, walking or running in place); each goes to the view.
void appendRoosterItems(QMenu& menu, GlimmetWindowController& controller);

}  // namespace RoosterContextMenu

}  // namespace glimmets
