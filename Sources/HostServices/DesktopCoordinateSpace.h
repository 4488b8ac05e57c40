#pragma once

#include "Foundation/DesktopGeometry.h"

#include <QPointF>
#include <QRectF>
#include <vector>

namespace glimmets {

// The one conversion between desktop space (y up, origin at the bottom-left of the primary screen)
// and Qt's global coordinates (y down, origin at the top-left of the virtual desktop).
class DesktopCoordinateSpace {
public:
    // The primary screen's geometry in Qt global coordinates.
    explicit DesktopCoordinateSpace(const QRectF& primaryScreenGeometry);

    DesktopPoint toDesktop(const QPointF& qtPoint) const;
    QPointF toQt(const DesktopPoint& point) const;
    DesktopRect toDesktop(const QRectF& qtRect) const;
    QRectF toQt(const DesktopRect& rect) const;
    std::vector<DesktopRect> toDesktop(const std::vector<QRectF>& qtRects) const;

    const QRectF& primaryScreenGeometry() const { return primary_; }

private:
    QRectF primary_;
};

}  // namespace glimmets
