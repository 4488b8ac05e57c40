#pragma once

class QMenu;

namespace glimmets {

class GlimmetRoster;
class GlimmetWindowController;

// The Raridoz Ova's right-click menu and its command. Main thread only.
namespace RaridozOvaContextMenu {

// "Split" while the kart carries a passenger, enabled unless the kart is held by a magnet or dragged;
// the shared tail follows.
void presentRaridozOvaMenu(QMenu& menu, GlimmetWindowController& controller);

// Ends the kart's ride with Split through the roster (the application's without one); nothing when
// the kart carries no one or the roster's ride is another kart's.
void requestRaridozOvaSplitFromContextMenu(GlimmetWindowController& controller, GlimmetRoster* roster = nullptr);

}  // namespace RaridozOvaContextMenu

}  // namespace glimmets
