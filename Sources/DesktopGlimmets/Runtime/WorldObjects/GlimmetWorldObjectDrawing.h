#pragma once

#include "Runtime/Rendering/PixelArtImage.h"
#include "WorldObjects/GlimmetWorldObjectArt.h"

#include <QRectF>

class QPainter;

namespace glimmets {

// The drawings of a prop panel into its bounds (painter coordinates, the panel's whole area): the
// sprite by its kind's rule, the stand-in vector drawings, and the armed overlay. Shapes are given
// y-up from the bottom-left of the bounds as the prop's design has them; antialiasing stays off so
// that the stand-ins are as crisp as the pixel art.
namespace GlimmetWorldObjectDrawing {

// The sprite laid into the bounds by the rule; the mug's variant shakes it sideways.
void drawSprite(QPainter& painter, const PixelArtImageRef& image, const QRectF& bounds,
                GlimmetWorldObjectArt::DrawingRule rule, int presentationVariant);
void drawFallback(QPainter& painter, const QRectF& bounds, GlimmetWorldObjectArt::Fallback fallback);
// The red frame and cross of a prop armed for removal.
void drawRemovalArmedOverlay(QPainter& painter, const QRectF& bounds);

}  // namespace GlimmetWorldObjectDrawing

}  // namespace glimmets
