/*
 * Maps points between a scene's unit square and desktop coordinates, and decides whether a scene
 * rectangle lies inside the inset area of a display. Each function works on the normalized form of
 * its rectangles.
 */
#include "MicroSceneGeometry.h"

#include "MicroSceneProgress.h"

namespace glimmets {

using MicroSceneProgress::unitClamped;

std::optional<DesktopRect> MicroSceneGeometry::usablePlayfield(const DesktopRect& visibleFrame) {
    const DesktopRect frame = visibleFrame.normalized();
    // Example: a 100 by 50 frame leaves 68 by 18; a frame only 20 high gives −12 and so no
    // playfield.
    const double width = frame.width - 2 * usableInset;
    const double height = frame.height - 2 * usableInset;
    if (width < 0 || height < 0) return std::nullopt;
    return DesktopRect{frame.x + usableInset, frame.y + usableInset, width, height};
}

bool MicroSceneGeometry::canFit(const DesktopRect& sceneRect, const DesktopRect& container) {
    const DesktopRect scene = sceneRect.normalized();
    const DesktopRect box = container.normalized();
    if (!(scene.width > 0 && scene.height > 0 && box.width > 0 && box.height > 0)) return false;
    return scene.minX() >= box.minX() && scene.maxX() <= box.maxX() && scene.minY() >= box.minY() &&
           scene.maxY() <= box.maxY();
}

DesktopPoint MicroSceneGeometry::screenPoint(double localX, double localY, const DesktopRect& rect) {
    const DesktopRect box = rect.normalized();
    return {box.x + unitClamped(localX) * box.width, box.y + unitClamped(localY) * box.height};
}

DesktopPoint MicroSceneGeometry::localPoint(DesktopPoint screen, const DesktopRect& rect) {
    const DesktopRect box = rect.normalized();
    if (!(box.width > 0 && box.height > 0)) return {};
    // The guard above makes the division safe. For example, x 150 in a box at 100 that is 200 wide
    // gives 0.25, and points outside the box give values beyond [0, 1].
    return {(screen.x - box.x) / box.width, (screen.y - box.y) / box.height};
}

}  // namespace glimmets
