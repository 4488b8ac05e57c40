#pragma once

#include "Rendering/GlimmetPoseLayout.h"

#include <QRectF>
#include <QSizeF>
#include <optional>

class QImage;
class QPainter;

namespace glimmets::PixelArt {

// Where a drawn frame is anchored in its rectangle: its bottom edge on the rectangle's bottom edge
// (feet) or its top edge on the rectangle's top edge.
using Pin = GlimmetPoseLayout::Pin;

// Sampling when a frame is scaled: none is nearest-neighbour, with hard pixel edges.
enum class Interpolation { none, high };

// Draws a frame into `rect` (painter coordinates) keeping its proportions, centred horizontally and
// anchored by `pin`. With a design canvas, frames of one creature share one scale; `fillHeight`
// (which wins) sizes the frame to the rectangle's height, `lockHeight` fits it inside. An image
// without pixels fills the rectangle. The painter keeps the chosen sampling and antialiasing
// afterwards. Nothing happens on an inactive painter.
void draw(QPainter& painter, const QImage& image, const QRectF& rect, Pin pin, std::optional<QSizeF> canvas,
          bool lockHeight, bool fillHeight, Interpolation interpolation);

// Stretches an image over the rectangle with hard pixel edges; the painter's settings are restored.
void drawFilling(QPainter& painter, const QImage& image, const QRectF& rect);

}  // namespace glimmets::PixelArt
