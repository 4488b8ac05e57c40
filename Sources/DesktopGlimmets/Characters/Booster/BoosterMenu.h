#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// Rirarez's own menu items, ahead of the edge choice and the shared tail, and his rocket ship's.
namespace BoosterMenu {

// "Spawn rocket ship", "Rocket flight", "Deploy spring toy".
void appendSection(QMenu& menu, GlimmetWindowController& controller);
// Each does nothing when he is not Rirarez or the application cannot bring the companion out.
void spawnBoosterRocketFromContextMenu(GlimmetWindowController& controller);
void beginBoosterRocketFlightFromContextMenu(GlimmetWindowController& controller);
// Brings the spring toy out to his left.
void deployBoosterSpringFromContextMenu(GlimmetWindowController& controller);

// The ship's own items: "Exit ship" while Rirarez is aboard.
void appendRocketSection(QMenu& menu, GlimmetWindowController& controller);
void exitBoosterRocketFromContextMenu(GlimmetWindowController& controller);

}  // namespace BoosterMenu

}  // namespace glimmets
