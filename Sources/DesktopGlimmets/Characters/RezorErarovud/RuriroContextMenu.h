#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// Ruriro's right-click menu and its commands. Main thread only.
namespace RuriroContextMenu {

// "Belly Slide" and "Startle", then the window-peek attach submenu and the pack's "Objects" submenu;
// the shared tail follows. A pose item is enabled while the creature is Ruriro, free (neither held
// by a magnet nor dragged), not peeking, and idle, walking, posing or landing.
void presentRuriroMenu(QMenu& menu, GlimmetWindowController& controller);

// Each starts its pose on a free Ruriro and shows it at once; anything else does nothing.
void requestRuriroSlideFromContextMenu(GlimmetWindowController& controller);
void requestRuriroStartleFromContextMenu(GlimmetWindowController& controller);

}  // namespace RuriroContextMenu

}  // namespace glimmets
