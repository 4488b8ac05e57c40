#pragma once

#include "Runtime/Windowing/GlimmetHostCompanion.h"

#include <functional>

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// Viraze's right-click menu. Main thread only.
namespace VirazeContextMenu {

// Asks Viraze's edge exit to begin at the side; true when it began.
using BeginRide = std::function<bool(GlimmetWindowController& host, GlimmetEdgeSide side, bool force)>;

inline constexpr double flushEpsilon = 2;

// The window-peek attach submenu, "Joyride", then the pack's "Objects" submenu; the shared tail follows.
void presentVirazeMenu(QMenu& menu, GlimmetWindowController& controller);

// "Joyride" is offered to a Viraze that may head for a side (no window peek; idle, walking or landing;
// not leaving already) and that is neither held by a magnet nor dragged.
bool canRequestVirazeJoyride(GlimmetWindowController& controller);
// Viraze heads for the nearer side of the screen holding his panel's centre (the left one on a tie);
// within 2 points of it the exit is asked for at once, forced, otherwise when he gets there.
void requestVirazeJoyrideFromContextMenu(GlimmetWindowController& controller, const BeginRide& beginRide);
void requestVirazeJoyrideFromContextMenu(GlimmetWindowController& controller);

// The edge exit of the application's roster.
BeginRide rosterRide();

}  // namespace VirazeContextMenu

}  // namespace glimmets
