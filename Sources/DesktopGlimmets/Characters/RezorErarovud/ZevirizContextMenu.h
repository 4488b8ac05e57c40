#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// Zeviriz's right-click menu and its commands. Main thread only.
namespace ZevirizContextMenu {

// "Joyride", "Takeoff", "Dreamy" and "Salute", then the window-peek attach submenu and the pack's "Objects"
// submenu; the shared tail follows. A pose item is enabled while the creature is Zeviriz, free
// (neither held by a magnet nor dragged) and its model may begin that pose.
void presentZevirizMenu(QMenu& menu, GlimmetWindowController& controller);

// Sends a free Zeviriz taxiing toward the nearer screen side for the plane joyride.
void requestZevirizJoyrideFromContextMenu(GlimmetWindowController& controller);
// Each starts its pose on a free Zeviriz and shows it at once; anything else does nothing.
void requestZevirizTakeoffFromContextMenu(GlimmetWindowController& controller);
void requestZevirizDreamyFromContextMenu(GlimmetWindowController& controller);
void requestZevirizSaluteFromContextMenu(GlimmetWindowController& controller);

}  // namespace ZevirizContextMenu

}  // namespace glimmets
