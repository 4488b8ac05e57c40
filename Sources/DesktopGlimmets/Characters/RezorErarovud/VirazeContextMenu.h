#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// Viraze's right-click menu. Main thread only.
namespace VirazeContextMenu {

// The window-peek attach submenu, then the pack's "Objects" submenu; the shared tail follows.
void presentVirazeMenu(QMenu& menu, GlimmetWindowController& controller);

}  // namespace VirazeContextMenu

}  // namespace glimmets
