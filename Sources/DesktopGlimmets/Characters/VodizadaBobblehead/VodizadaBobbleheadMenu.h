#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// A bobblehead's own items of the right-click menu and their commands. Each command flips the model's
// current switch, writes the new value under the species' key in the standard preferences, passes it
// to the model and syncs the view; a host whose model is no bobblehead is left alone.
namespace VodizadaBobbleheadMenu {

// "Ambient bobble", "Track mouse" and "Click track", checked while on; nothing for other models.
void appendSection(QMenu& menu, GlimmetWindowController& controller);

void toggleVodizadaBobbleheadAmbientFromContextMenu(GlimmetWindowController& controller);
void toggleBobbleheadScreenPointerFromContextMenu(GlimmetWindowController& controller);
void toggleBobbleheadClickTrackFromContextMenu(GlimmetWindowController& controller);

}  // namespace VodizadaBobbleheadMenu

}  // namespace glimmets
