#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// Zororuzez's right-click menu and its commands. Main thread only.
namespace ZororuzezContextMenu {

// "Nudge Shades" and "Side-eye", then the window-peek attach submenu and the pack's "Objects" submenu;
// the shared tail follows. A pose item is enabled while the creature is Zororuzez, free (neither held
// by a magnet nor dragged), not peeking, and idle, walking, posing or landing.
void presentZororuzezMenu(QMenu& menu, GlimmetWindowController& controller);

// Each starts its pose on a free Zororuzez and shows it at once; anything else does nothing.
void requestZororuzezNudgeFromContextMenu(GlimmetWindowController& controller);
void requestZororuzezSideEyeFromContextMenu(GlimmetWindowController& controller);

}  // namespace ZororuzezContextMenu

}  // namespace glimmets
