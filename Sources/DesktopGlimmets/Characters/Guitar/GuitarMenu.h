#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// The Guitar's own menu and the host commands behind it. The texts are fixed, not localized.
namespace GuitarMenu {

// "1×", "2×" (the current size ticked), a separator, "Start" (enabled unless a performance counts down
// or runs), "Stop" (enabled only then) and a separator; the shared tail follows.
void append(QMenu& menu, GlimmetWindowController& controller);

// Size 1 or 2 for a Guitar's view whose size differs: stored, and the panel refitted.
void requestLocalScale(GlimmetWindowController& controller, double scale);
// Counts down 3 s on the monotonic clock, then runs the show.
void requestStartPerformance(GlimmetWindowController& controller);
void requestStopPerformance(GlimmetWindowController& controller);

}  // namespace GuitarMenu

}  // namespace glimmets
