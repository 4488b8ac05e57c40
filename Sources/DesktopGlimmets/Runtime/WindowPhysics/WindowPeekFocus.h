#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Sensing/ExternalWindowIdentity.h"
#include "WindowElementControl.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace glimmets {

// Raises the window a peeking creature holds when the user clicks the creature: among its owner's
// windows the one with its number, or without numbers the one with its frame. Main thread only.
namespace WindowPeekFocus {

// A point in root coordinates (pixels, y down) in desktop space.
using RootToDesktop = std::function<DesktopPoint(double rootX, double rootY)>;

// A window's frame in desktop space; none without a frame or when it is not wider and taller than 1.
std::optional<DesktopRect> correctedFrame(const WindowElement& window, const RootToDesktop& toDesktop);

// Nothing when no window or several match.
void raiseMatchingWindow(WindowElementControl& control, const RootToDesktop& toDesktop, std::int32_t processID,
                         ExternalWindowID windowID, const DesktopRect& bounds);

}  // namespace WindowPeekFocus

}  // namespace glimmets
