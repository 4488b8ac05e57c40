#pragma once

#include <QRectF>
#include <QSizeF>

namespace glimmets {

// Where a floor creature's pose sprite goes in its view (y down): fitted into the rectangle, centred and
// standing on its bottom edge; in a view 168 points or taller every pose keeps the scale of the shared
// pose canvas instead. A sprite without width or height fills the whole rectangle.
namespace PixelArtPoseFit {
QRectF standingRect(QSizeF sprite, const QRectF& rect, QSizeF poseCanvas);
// Whether a view this tall locks its poses to the shared canvas.
bool locksToPoseCanvas(const QRectF& rect);
}  // namespace PixelArtPoseFit

}  // namespace glimmets
