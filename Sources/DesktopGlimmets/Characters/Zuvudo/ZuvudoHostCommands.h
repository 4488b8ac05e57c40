#pragma once

namespace glimmets {

class GlimmetWindowController;

// The commands of Zuvudo's context menu that go to her host.
namespace ZuvudoHostCommands {

// The application shows the guide bone (or the Zuvudo bobblehead) beside her; nothing unless the host
// carries a Zuvudo and the application offers the spawns.
void spawnZuvudoBoneFromContextMenu(GlimmetWindowController& host);
void spawnZuvudoBobbleheadFromContextMenu(GlimmetWindowController& host);
// Flips whether she is the creature the application launches with, and tells the settings' observers.
void toggleZuvudoLaunchOnStartFromContextMenu(GlimmetWindowController& host);

}  // namespace ZuvudoHostCommands

}  // namespace glimmets
