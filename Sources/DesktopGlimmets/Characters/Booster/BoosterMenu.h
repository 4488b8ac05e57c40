#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// Rirarez's own menu items, ahead of the edge choice and the shared tail.
namespace BoosterMenu {

// "Deploy spring toy".
void appendSection(QMenu& menu, GlimmetWindowController& controller);
// Brings the spring toy out to his left; nothing when he is not Rirarez or no host is there.
void deployBoosterSpringFromContextMenu(GlimmetWindowController& controller);

}  // namespace BoosterMenu

}  // namespace glimmets
