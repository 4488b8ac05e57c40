/*
 * Geometry helpers shared by the surface creatures' renderers: the grounded band that pictures are
 * fitted into, and a y-up painter frame.
 */
#include "Characters/SurfaceCreatures/SurfaceCreatureView.h"

#include "Rendering/GlimmetPoseLayout.h"

namespace glimmets::SurfaceCreatureDrawing {

QRectF groundedBounds(const QRectF& rect) {
    // The panel helper measures from y = 0, so its result is moved to end at the rectangle's
    // bottom edge while keeping its x and width.
    const DesktopRect b = GlimmetCharacterPanel::groundedDrawBounds({rect.x(), 0, rect.width(), rect.height()},
                                                                    GlimmetCharacterPanel::enlargedFillHeightOccupancy);
    return QRectF(b.x, rect.bottom() - b.height, b.width, b.height);
}

void fromBottomLeft(QPainter& painter, const QRectF& rect) {
    painter.translate(rect.left(), rect.bottom());
    painter.scale(1, -1);
}

}  // namespace glimmets::SurfaceCreatureDrawing
