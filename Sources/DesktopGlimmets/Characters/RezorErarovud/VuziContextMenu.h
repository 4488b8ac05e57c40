#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// Vuzi's right-click menu and its commands. Main thread only.
namespace VuziContextMenu {

// The window-peek attach submenu, "Joyride", "Grip", "Skip" and "Salute", then the pack's "Objects" submenu; the
// shared tail follows. A pose item is enabled while the creature is Vuzi, free (neither held by a magnet
// nor dragged) and its model may begin that pose.
void presentVuziMenu(QMenu& menu, GlimmetWindowController& controller);

// Sends a free Vuzi toward the nearer screen side for the soapbox joyride.
void requestVuziJoyrideFromContextMenu(GlimmetWindowController& controller);
// Each starts its pose on a free Vuzi and shows it at once; anything else does nothing.
void requestVuziGripFromContextMenu(GlimmetWindowController& controller);
void requestVuziSkipFromContextMenu(GlimmetWindowController& controller);
void requestVuziSaluteFromContextMenu(GlimmetWindowController& controller);

}  // namespace VuziContextMenu

}  // namespace glimmets
