/*
 * First decides whether to match by window number, then scans the candidates once; a second match
 * aborts with no index.
 */
#include "Sensing/WindowPeek/WindowPeekRaise.h"

#include <algorithm>
#include <cmath>

namespace glimmets::WindowPeekRaise {

namespace {

bool framesMatch(const DesktopRect& a, const DesktopRect& b) {
    const DesktopRect x = a.normalized();
    const DesktopRect y = b.normalized();
    // Compares centres and sizes rather than corners, so a frame whose centre moved 20 and whose
    // width grew 20 still matches.
    return std::fabs(x.midX() - y.midX()) <= frameTolerance && std::fabs(x.midY() - y.midY()) <= frameTolerance &&
           std::fabs(x.width - y.width) <= frameTolerance && std::fabs(x.height - y.height) <= frameTolerance;
}

}  // namespace

std::optional<std::size_t> index(std::uint32_t targetID, const DesktopRect& targetFrame,
                                 const std::vector<WindowPeekRaiseCandidate>& candidates) {
    // A single numbered candidate switches every candidate to number matching, so unnumbered ones
    // then never match.
    const bool byNumber = std::any_of(candidates.begin(), candidates.end(),
                                      [](const WindowPeekRaiseCandidate& c) { return c.windowNumber.has_value(); });
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const WindowPeekRaiseCandidate& c = candidates[i];
        const bool matches = byNumber ? c.windowNumber == targetID : framesMatch(c.frame, targetFrame);
        if (!matches) continue;
        // A second match returns absent at once, so duplicates raise nothing.
        if (found) return std::nullopt;
        found = i;
    }
    return found;
}

}  // namespace glimmets::WindowPeekRaise
