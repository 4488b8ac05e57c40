#pragma once

class QMenu;

namespace glimmets {

class GlimmetRoster;
class GlimmetWindowController;

// Dedaz's right-click menu and its command. Main thread only.
namespace DedazContextMenu {

// "Split" while the truck carries Viraze, enabled unless the truck is held by a magnet or dragged;
// the shared tail follows.
void presentDedazMenu(QMenu& menu, GlimmetWindowController& controller);

// Ends the truck's ride with Split through the roster (the application's without one); nothing when
// the truck carries no one or the roster's ride is another truck's.
void requestDedazSplitFromContextMenu(GlimmetWindowController& controller, GlimmetRoster* roster = nullptr);

}  // namespace DedazContextMenu

}  // namespace glimmets
