/*
 * Converts points and rectangles between Qt global coordinates and desktop coordinates. x is
 * shifted by the primary screen's left edge and y is mirrored about its bottom edge, so each toQt
 * undoes the matching toDesktop.
 */
#include "DesktopCoordinateSpace.h"

namespace glimmets {

DesktopCoordinateSpace::DesktopCoordinateSpace(const QRectF& primaryScreenGeometry)
    : primary_(primaryScreenGeometry) {}

// Qt's QRectF::bottom() is y + height, the line below the last row: the desktop's y = 0.
DesktopPoint DesktopCoordinateSpace::toDesktop(const QPointF& p) const {
    // Example: with a primary screen of (0, 0, 1920, 1080), bottom() is 1080, so the Qt point
    // (100, 80) becomes the desktop point (100, 1000).
    return DesktopPoint{p.x() - primary_.x(), primary_.bottom() - p.y()};
}

QPointF DesktopCoordinateSpace::toQt(const DesktopPoint& p) const {
    return QPointF(p.x + primary_.x(), primary_.bottom() - p.y);
}

DesktopRect DesktopCoordinateSpace::toDesktop(const QRectF& r) const {
    // After normalising, the rectangle's Qt bottom edge becomes its desktop y. For example, the Qt
    // rect (0, 80, 200, 100) on a 1080-high primary screen gets a desktop y of 1080 - 180 = 900.
    const QRectF n = r.normalized();
    return DesktopRect{n.x() - primary_.x(), primary_.bottom() - (n.y() + n.height()), n.width(), n.height()};
}

QRectF DesktopCoordinateSpace::toQt(const DesktopRect& rect) const {
    const DesktopRect n = rect.normalized();
    // The inverse: the desktop top edge, y + height, maps to the Qt top y.
    return QRectF(n.x + primary_.x(), primary_.bottom() - (n.y + n.height), n.width, n.height);
}

std::vector<DesktopRect> DesktopCoordinateSpace::toDesktop(const std::vector<QRectF>& qtRects) const {
    std::vector<DesktopRect> out;
    out.reserve(qtRects.size());
    for (const auto& r : qtRects) out.push_back(toDesktop(r));
    return out;
}

}  // namespace glimmets
