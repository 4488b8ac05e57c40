#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Sensing/ExternalWindowIdentity.h"
#include "Sensing/ExternalWindowSnapshot.h"
#include "Sensing/WindowEdgeKind.h"

#include <optional>

namespace glimmets {

// What a peeking creature shows: standing on a top edge, near a bottom edge while still dragged,
// hanging under a bottom edge once attached, or clinging to a side.
enum class WindowPeekPose { top, bottom, bottomHang, side };

// An edge of the focused window found near a creature's body.
struct WindowPeekTarget {
    ExternalWindowID windowID;
    ExternalWindowObservationSessionID sessionID;  // the run of the snapshot it was found in
    WindowEdgeKind edge = WindowEdgeKind::top;
    double gap = 0;  // distance from the body to the edge line, never negative

    bool operator==(const WindowPeekTarget&) const = default;
};

// A creature's hold on a window edge. `along` is the body's left x minus the window's left x on top
// and bottom edges, its bottom y minus the window's bottom y on sides; it is kept unclamped.
struct WindowPeekHold {
    ExternalWindowID windowID;
    ExternalWindowObservationSessionID sessionID;  // places only in snapshots of the same run
    WindowEdgeKind edge = WindowEdgeKind::top;
    double along = 0;

    bool operator==(const WindowPeekHold&) const = default;
};

struct WindowPeekPlacementResult {
    DesktopPoint origin;  // bottom-left of the creature's panel
    WindowPeekPose pose = WindowPeekPose::top;
    std::optional<double> facing;  // -1 or +1 on sides, absent on top and bottom

    bool operator==(const WindowPeekPlacementResult&) const = default;
};

// Where a peeking creature may attach and where its panel goes. Pure and total: rectangles are
// normalised before use, and unusable input gives absent results.
namespace WindowPeekPlacement {

// The largest gap at which an edge is offered.
inline constexpr double reach = 24;
// How far the pointer may move across the edge during a slide before the creature is pulled off.
inline constexpr double pullOff = 72;
// What of the body's width (top and bottom) or height (sides) always stays over the window.
inline constexpr double overlapMargin = 12;
// A later edge in the order wins when its gap is at most this much larger.
inline constexpr double tieSlack = 0.5;

// The frontmost eligible window (smallest rank, then smallest id).
std::optional<ExternalWindowSnapshot> focusedWindow(const ExternalWindowWorldSnapshot& snapshot);
// The best edge of the focused window within reach of the body.
std::optional<WindowPeekTarget> nearest(const DesktopRect& body, const ExternalWindowWorldSnapshot& snapshot);
// The hold that centres a body of that size on the edge.
WindowPeekHold centeredHold(WindowEdgeKind edge, const ExternalWindowSnapshot& window,
                            const ExternalWindowObservationSessionID& sessionID, double width, double height);
// The hold that keeps the body where it is.
WindowPeekHold hold(const DesktopRect& body, const WindowPeekTarget& target, const DesktopRect& window);
WindowPeekHold replacing(const WindowPeekHold& hold, double along);
WindowPeekPose pose(WindowEdgeKind edge, bool stuck);
std::optional<double> facing(WindowEdgeKind edge);
// The new `along` after the pointer moved from the anchor; absent when the move across the edge
// exceeds `pullOff` (the creature is pulled off).
std::optional<double> slidAlong(const WindowPeekHold& hold, DesktopPoint pointer, DesktopPoint anchor);
// Where a body of that size goes for the hold, sunk `intoWindow` points past the edge line.
std::optional<WindowPeekPlacementResult> placed(const WindowPeekHold& hold, const ExternalWindowWorldSnapshot& snapshot,
                                                double width, double height, double intoWindow);
// How far the clamp of `placed` moves `along`; 0 when the span is not finite.
double sideSlide(double along, WindowEdgeKind edge, double windowWidth, double windowHeight, double bodyWidth,
                 double bodyHeight);
// The clamped `along` of `placed`: at least `overlapMargin` of the body over the window, the upper
// bound winning on a window too small for both.
double clampedAlong(double along, double span, double size);

}  // namespace WindowPeekPlacement

}  // namespace glimmets
