#pragma once

class QMenu;

namespace glimmets {

class GlimmetResizePopover;
class GlimmetWindowController;

// The Size submenu of a creature's context menu and its Custom… size popover.
namespace GlimmetUserResizeMenu {

// Appends "Size" with the profile's presets, "Custom…" and the reset; nothing when the creature has
// no resize profile or the menu already has a Size submenu.
void appendSizeIfSupported(QMenu& menu, GlimmetWindowController& controller);

// Opens the size slider beside the creature (closing one already open); the creature resizes live.
void presentCustomPopover(GlimmetWindowController& controller);

// The popover currently open, if any.
GlimmetResizePopover* activePopover();

}  // namespace GlimmetUserResizeMenu

}  // namespace glimmets
