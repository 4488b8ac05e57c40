#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// VevEru's right-click menu and its commands. Main thread only.
namespace VevEruContextMenu {

// "Show Fish", "Nuzzle" and "Snuggle", the window-peek attach submenu and the pack's "Objects"
// submenu; the shared tail follows. The pose items are enabled only while the creature is VevEru, free
// (neither held nor dragged) and may begin a pose (no peek pose; idle, walking, a pose or landing).
void presentVevEruMenu(QMenu& menu, GlimmetWindowController& controller);
bool poseItemsEnabled(const GlimmetWindowController& controller);

// Each starts its pose on a free VevEru and shows it at once; anything else does nothing.
void requestVevEruProudFromContextMenu(GlimmetWindowController& controller);
void requestVevEruNuzzleFromContextMenu(GlimmetWindowController& controller);
void requestVevEruSleepyFromContextMenu(GlimmetWindowController& controller);

}  // namespace VevEruContextMenu

}  // namespace glimmets
