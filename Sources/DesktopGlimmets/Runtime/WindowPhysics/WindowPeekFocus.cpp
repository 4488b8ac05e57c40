/*
 * Finds and raises, among a process's windows, the one that matches a peeked window's id or its
 * bounds. Each window's root-space frame is turned into a desktop rect by converting two opposite
 * corners. Windows without a usable frame are left out, and the rest are paired index for index
 * with the candidates given to WindowPeekRaise::index.
 */
#include "Runtime/WindowPhysics/WindowPeekFocus.h"

#include "Sensing/WindowPeek/WindowPeekRaise.h"

#include <cmath>
#include <vector>

namespace glimmets::WindowPeekFocus {

std::optional<DesktopRect> correctedFrame(const WindowElement& window, const RootToDesktop& toDesktop) {
    if (!window.frame || !toDesktop) return std::nullopt;
    const WindowElementFrame& f = *window.frame;
    // Root y grows downward: the frame's bottom-left is its root bottom-left corner.
    const DesktopPoint bottomLeft = toDesktop(f.x, f.y + f.height);
    const DesktopPoint topRight = toDesktop(f.x + f.width, f.y);
    // Example: a root frame at 0,0 that is 100 wide and 50 high converts the corners (0,50) and
    // (100,0). Width and height are the differences between the converted corners.
    const auto frame = DesktopRect::make(bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y);
    if (!frame || !(frame->width > 1) || !(frame->height > 1)) return std::nullopt;
    return frame;
}

void raiseMatchingWindow(WindowElementControl& control, const RootToDesktop& toDesktop, std::int32_t processID,
                         ExternalWindowID windowID, const DesktopRect& bounds) {
    std::vector<WindowElement> paired;
    std::vector<WindowPeekRaiseCandidate> candidates;
    for (const WindowElement& window : control.windows(processID)) {
        const auto frame = correctedFrame(window, toDesktop);
        if (!frame) continue;
        // A window number of zero counts as no number.
        const auto number = window.number && *window.number != 0 ? window.number : std::nullopt;
        // paired and candidates grow together, so the index chosen among candidates selects the
        // same window here.
        paired.push_back(window);
        candidates.push_back({number, *frame});
    }
    const auto index = WindowPeekRaise::index(windowID.rawValue, bounds, candidates);
    if (!index) return;
    control.raise(paired[*index]);
}

}  // namespace glimmets::WindowPeekFocus
