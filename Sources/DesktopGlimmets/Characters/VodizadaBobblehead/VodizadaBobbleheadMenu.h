#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// A bobblehead's own items of the right-click menu and their commands. Each command flips the model's
// current switch, writes the new value under the species' key in the standard preferences, passes it
// to the model and syncs the view; a host whose model is no bobblehead is left alone.
namespace VodizadaBobbleheadMenu {

// "Ambient bobble", "Track mouse" and "Click track", then the reactive preferences, each checked while
// on; nothing for other models.
void appendSection(QMenu& menu, GlimmetWindowController& controller);
// "React to Typing", "React to Nearby Windows" and "Idle Surprise", checked while on; nothing for other
// models. Every toy shows them, though only the Vodizada bobblehead hears typing.
void appendVodizadaReactivePreferencesIfNeeded(QMenu& menu, GlimmetWindowController& controller);

void toggleVodizadaBobbleheadAmbientFromContextMenu(GlimmetWindowController& controller);
void toggleBobbleheadScreenPointerFromContextMenu(GlimmetWindowController& controller);
void toggleBobbleheadClickTrackFromContextMenu(GlimmetWindowController& controller);
// Turned off, the model also leaves the typing hub at once; turned on, the next frame registers it.
void toggleVodizadaReactToTypingFromContextMenu(GlimmetWindowController& controller);
void toggleVodizadaReactToNearbyWindowsFromContextMenu(GlimmetWindowController& controller);
void toggleVodizadaIdleSurpriseFromContextMenu(GlimmetWindowController& controller);
// Stores the idle surprise as on and starts the surprise now (no menu item sends it yet).
void triggerVodizadaIdleSurpriseFromContextMenu(GlimmetWindowController& controller);

}  // namespace VodizadaBobbleheadMenu

}  // namespace glimmets
