#pragma once

#include "Characters/KeyboardDuck/KeyboardDuckSpriteChoice.h"

#include <QColor>
#include <QRectF>

#include <cstddef>

class QPainter;

namespace glimmets {

// The duck drawn with plain shapes, for a sheet that is missing or not decoded yet: yellow body, orange
// bill and feet, an eye that closes on a blink. It stands in a box of the idle pose's proportions,
// centred on the bottom of the rectangle and mirrored for a duck that faces left. Every figure has its
// own outline (wings up for the slam, head down for the peck, …); the poses a standing duck holds
// reach the top of the box, as the idle pose does, so a measured height does not depend on the pose.
namespace KeyboardDuckPlaceholderRenderer {

QColor bodyColour();
QColor wingColour();
QColor billColour();
QColor eyeColour();

// The box of KeyboardDuckPoseCanvas::idleOpaqueSize's proportions inside `rect` (y down), as large as
// fits, centred horizontally and standing on its bottom edge.
QRectF figureBox(const QRectF& rect);

// Nothing on an inactive painter; the painter's state is restored afterwards.
void draw(QPainter& painter, const QRectF& rect, KeyboardDuckPoseFigure figure, bool eyesClosed,
          std::size_t wanderFrame, double facing);

}  // namespace KeyboardDuckPlaceholderRenderer

}  // namespace glimmets
