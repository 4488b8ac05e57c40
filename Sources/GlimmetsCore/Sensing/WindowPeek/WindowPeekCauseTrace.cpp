/*
 * Diagnostic classifiers for peeking creatures. flickerSource tallies frame writes, orders and
 * redraws over the ticks in which the host window stayed still and names the most frequent one.
 * gapCause compares three rectangles in pairs through matches to tell whether a gap comes from the
 * conversion into desktop space, the visible frame's inset, or both.
 */
#include "Sensing/WindowPeek/WindowPeekCauseTrace.h"

#include <cmath>
#include <utility>

namespace glimmets::WindowPeekCauseTrace {

WindowPeekFlickerSource flickerSource(const std::vector<WindowPeekCauseTick>& whileStill) {
    int writes = 0, orders = 0, redraws = 0;
    for (const WindowPeekCauseTick& tick : whileStill) {
        // Ticks in which the host moved are left out of all three counts.
        if (tick.hostMoved) continue;
        writes += tick.wroteFrame ? 1 : 0;
        orders += tick.ordered ? 1 : 0;
        redraws += tick.redrew ? 1 : 0;
    }
    const std::array<std::pair<WindowPeekFlickerSource, int>, 3> candidates{{
        {WindowPeekFlickerSource::frameWrites, writes},
        {WindowPeekFlickerSource::orders, orders},
        {WindowPeekFlickerSource::redraws, redraws},
    }};
    WindowPeekFlickerSource result = WindowPeekFlickerSource::none;
    // Starting at 1 with a strict comparison means a count must reach 2 to win, and an equal later
    // count keeps the earlier source; writes 3, orders 3 and redraws 1 give frameWrites.
    int best = 1;  // a candidate needs at least two
    for (const auto& [source, count] : candidates) {
        if (count > best) {
            result = source;
            best = count;
        }
    }
    return result;
}

bool matches(const DesktopRect& a, const DesktopRect& b) {
    // Both rectangles are normalised first, so their edges compare as min and max values.
    const DesktopRect x = a.normalized();
    const DesktopRect y = b.normalized();
    // Each edge may differ by up to 1 inclusive: 0.9 apart matches, 1.5 apart does not.
    return std::fabs(x.minX() - y.minX()) <= edgeTolerance && std::fabs(x.minY() - y.minY()) <= edgeTolerance &&
           std::fabs(x.maxX() - y.maxX()) <= edgeTolerance && std::fabs(x.maxY() - y.maxY()) <= edgeTolerance;
}

WindowPeekGapCause gapCause(const DesktopRect& convertedDesktop, const DesktopRect& ownerFrame,
                            const DesktopRect& visibleFrame) {
    // converted tells whether the converted desktop rectangle lands on the owner's frame; visible
    // tells whether the owner's frame equals the visible frame.
    const bool converted = matches(convertedDesktop, ownerFrame);
    const bool visible = matches(ownerFrame, visibleFrame);
    // Example: the conversion matches but the visible frame is inset by 20 points, which gives
    // visibleFrameInset.
    if (converted) return visible ? WindowPeekGapCause::aligned : WindowPeekGapCause::visibleFrameInset;
    return visible ? WindowPeekGapCause::conversion : WindowPeekGapCause::both;
}

}  // namespace glimmets::WindowPeekCauseTrace
