#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>

namespace glimmets {

// Whether a scene's area fits on a display, and the mapping between a scene's unit square and the screen.
namespace MicroSceneGeometry {

// Kept free on every edge of a display's visible frame.
constexpr double usableInset = 16;

// The visible frame inset by `usableInset` on every edge. No rectangle when the frame is narrower or
// lower than two insets; an empty one when it is exactly that. Nothing fits in either.
std::optional<DesktopRect> usablePlayfield(const DesktopRect& visibleFrame);
// Both rectangles have an area and the container holds the scene (edges may touch).
bool canFit(const DesktopRect& sceneRect, const DesktopRect& container);
// Local coordinates are clamped to [0, 1] first; not a number counts as 0.
DesktopPoint screenPoint(double localX, double localY, const DesktopRect& rect);
// Not clamped; the origin when the rectangle has no area.
DesktopPoint localPoint(DesktopPoint screen, const DesktopRect& rect);

}  // namespace MicroSceneGeometry

}  // namespace glimmets
