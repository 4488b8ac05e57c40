#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// The Guitarist's own menu and the command behind it. The texts are fixed, not localized.
namespace GuitaristMenu {

// The photo-mode items and the pose-inspect item where they apply, then "Headbang" (ticked while on);
// the shared tail follows. No item starts or shifts a performance.
void append(QMenu& menu, GlimmetWindowController& controller);

// Ends a performance that counts down or runs, turns headbang over and opens or closes the intensity
// slider to match.
void requestToggleHeadbang(GlimmetWindowController& controller);

}  // namespace GuitaristMenu

}  // namespace glimmets
