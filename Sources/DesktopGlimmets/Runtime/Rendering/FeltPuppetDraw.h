#pragma once

class QImage;
class QPainter;
class QRectF;

namespace glimmets {

// The soft felt style of a few creatures: painted images scaled smoothly and blended with an
// opacity, unlike pixel art.
namespace FeltPuppetDraw {

// Nothing at an opacity of 0.01 or less (the painter is left as it was); above 1 counts as 1.
// Otherwise the painter keeps smooth sampling and antialiasing afterwards.
void draw(QPainter& painter, const QImage& image, const QRectF& rect, double fraction);

}  // namespace FeltPuppetDraw

}  // namespace glimmets
