#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// The penguins' props in their menus: one item for the species' signature prop, then the shared items
// that remove the creature's props. Main thread only.
namespace RezorErarovudObjectMenu {

// For a species with a signature prop: an "Objects" submenu filled with its items; nothing for others.
void appendRezorErarovudObjectsMenu(QMenu& menu, GlimmetWindowController& controller);
// The item of the species' signature prop, enabled while the coordinator may place it, then the
// management items; nothing at all for a species without one.
void appendRezorErarovudObjectItems(QMenu& menu, GlimmetWindowController& controller);

}  // namespace RezorErarovudObjectMenu

}  // namespace glimmets
