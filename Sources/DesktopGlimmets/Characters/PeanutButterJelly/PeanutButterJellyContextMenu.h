#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// The sandwiches' own menu items, ahead of the shared tail.
namespace PeanutButterJellyContextMenu {

// "Combine", enabled while the sandwich coordinator can pair this sandwich.
void appendStandaloneItems(QMenu& menu, GlimmetWindowController& controller);
// "Separate", enabled while the combined sandwich is idle, waddling or jiggling from a click.
void appendCombinedItems(QMenu& menu, GlimmetWindowController& controller);
// Whether the combined sandwich may be asked to separate in this state.
bool canSeparate(const GlimmetWindowController& controller);

}  // namespace PeanutButterJellyContextMenu

}  // namespace glimmets
