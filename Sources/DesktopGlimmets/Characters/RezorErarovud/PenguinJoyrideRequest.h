#pragma once

#include "Characters/RezorErarovud/VuziSoapboxJoyrideEdgeExit.h"
#include "Motion/GlimmetFacing.h"

#include <functional>

namespace glimmets {

class GlimmetWindowController;

// The penguins' "Joyride" on the user's request: the creature heads for the nearer side of its screen
// (the left one on a tie), and when it already stands within 2 points of that side the ride is asked
// for at once, forced; otherwise the screen-side step asks when it gets there. Main thread only.
namespace PenguinJoyrideRequest {

using Side = VuziSoapboxJoyrideEdgeExit::Side;
// Asks the creature's ride to begin at the side; true when it began.
using BeginRide = std::function<bool(GlimmetWindowController& host, Side side, bool force)>;

inline constexpr double flushEpsilon = 2;

Side side(GlimmetEdgeSide edge);

// The menu item's test: a free creature (neither held by a magnet nor dragged) whose model may head
// for a side.
bool canRequestVuziJoyride(GlimmetWindowController& host);
bool canRequestZevirizJoyride(GlimmetWindowController& host);

// Vuzi: the playfield is the visible frame of the panel's screen, else of the main screen.
void requestVuziJoyride(GlimmetWindowController& host, const BeginRide& beginRide);
// Zeviriz: the playfield is the visible frame of the screen holding the panel's centre; an airborne
// Zeviriz, or one above the floor, is first put on the floor at its 104 × 80 design size.
void requestZevirizJoyride(GlimmetWindowController& host, const BeginRide& beginRide);

// The rides of the application's roster.
BeginRide vuziRosterRide();
BeginRide zevirizRosterRide();

// Installs the ride's coordinator in the application's roster and gives the host the screen-side step
// that asks for the ride at a side.
void attachVuziJoyride(GlimmetWindowController& host);
void attachZevirizJoyride(GlimmetWindowController& host);

}  // namespace PenguinJoyrideRequest

}  // namespace glimmets
