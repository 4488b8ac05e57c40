/*
 * Mirrors the painter horizontally for turtles that face left.
 */
#include "SillyTurtleRenderer.h"

#include <QPainter>

namespace glimmets {

void SillyTurtleRenderer::mirrorForFacing(QPainter& painter, double facing, const QRectF& rect) {
    // Zero and NaN both leave the painter unmirrored.
    if (!(facing < 0)) return;
    painter.translate(rect.center().x(), 0);
    painter.scale(-1, 1);
    painter.translate(-rect.center().x(), 0);
}

}  // namespace glimmets
