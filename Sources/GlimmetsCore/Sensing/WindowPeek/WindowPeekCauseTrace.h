#pragma once

#include "Foundation/DesktopGeometry.h"

#include <array>
#include <vector>

namespace glimmets {

// The facts of one frame of a peeking creature.
struct WindowPeekCauseTick {
    bool hostMoved = false;   // the window the creature peeks over moved
    bool wroteFrame = false;  // the panel's frame was written
    bool ordered = false;     // the panel was ordered
    bool redrew = false;      // the creature's view redrew

    bool operator==(const WindowPeekCauseTick&) const = default;
};

// What makes a still peeking creature flicker.
enum class WindowPeekFlickerSource { none, frameWrites, orders, redraws };

// Why a creature and its edge stand apart: nothing, the conversion into desktop space, the visible
// frame's inset from the owner's frame, or both.
enum class WindowPeekGapCause { aligned, conversion, visibleFrameInset, both };

// The steps in which the stacking of a peek panel follows an activation.
enum class WindowPeekActivationOrder {
    panelAcceptsClick,
    activateOwningApplication,
    orderAboveTarget,
    otherApplicationActivates,
    targetOrdersAboveOtherProcesses,
    sampleOrdersOnceWhenPeekIsNotJustAbove,
};

// Diagnostic classifiers of flicker and gaps of peeking creatures, and the two activation sequences
// the ordering follows.
namespace WindowPeekCauseTrace {

// How far two edges may lie apart and still match.
inline constexpr double edgeTolerance = 1;

// The user clicks a peeking creature: its panel takes the click, the owner of the peeked-at window is
// activated, and the panel is ordered above that window.
inline constexpr std::array<WindowPeekActivationOrder, 3> click{
    WindowPeekActivationOrder::panelAcceptsClick,
    WindowPeekActivationOrder::activateOwningApplication,
    WindowPeekActivationOrder::orderAboveTarget,
};
// That application is activated some other way: its window comes above other processes' windows, and
// the next sample orders the panel once when it is not just above.
inline constexpr std::array<WindowPeekActivationOrder, 3> dock{
    WindowPeekActivationOrder::otherApplicationActivates,
    WindowPeekActivationOrder::targetOrdersAboveOtherProcesses,
    WindowPeekActivationOrder::sampleOrdersOnceWhenPeekIsNotJustAbove,
};

// Among the ticks in which the held window did not move: the most frequent of frame writes, orders
// and redraws that happened at least twice (earlier in that order on a tie); none otherwise.
WindowPeekFlickerSource flickerSource(const std::vector<WindowPeekCauseTick>& whileStill);
// Both rectangles normalised, every edge within the tolerance.
bool matches(const DesktopRect& a, const DesktopRect& b);
WindowPeekGapCause gapCause(const DesktopRect& convertedDesktop, const DesktopRect& ownerFrame,
                            const DesktopRect& visibleFrame);

}  // namespace WindowPeekCauseTrace

}  // namespace glimmets
