#pragma once

#include "Characters/Bobbleheads/BobbleheadLayerLayout.h"
#include "Foundation/DesktopGeometry.h"

class QColor;
class QPointF;
class QImage;
class QPainter;

namespace glimmets {

class PixelArtImage;

// The drawing steps the desk toys share: a layer, a turned head, a stretched spring image and a zigzag
// spring line, smoothly scaled. The painter draws in desktop orientation (y up); images stand upright
// in it. An inactive painter draws nothing.
namespace CollectibleToyDraw {

// Saves the painter and sets it up for a toy in `in`: smooth scaling and edges, mirrored about the
// rectangle's middle when the toy faces left (a negative facing). The caller restores it.
void beginToy(QPainter& painter, double facing, const DesktopRect& in);

// The whole image into the rectangle at opacity min(fraction, 1); nothing at a fraction of 0.01 or less.
void draw(QPainter& painter, const QImage& image, const DesktopRect& rect, double fraction);
// The same for a decoded frame, drawing only its visible region (the same pixels: what lies outside
// it is transparent).
void draw(QPainter& painter, const PixelArtImage& image, const DesktopRect& rect, double fraction);
// The image with its top-left corner at `at` under the painter's transform, as `QPainter::drawImage`
// draws it, in bands of a few device rows each.
void drawInBands(QPainter& painter, QPointF at, const QImage& image);
// The image into `rect` turned by the layout's head angle about its rest neck and moved to its neck.
void drawHead(QPainter& painter, const PixelArtImage& image, const BobbleheadLayerLayout& layout,
              const DesktopRect& rect);
// The image stretched from the layout's spring start to its end, as wide as it is at rest.
void drawSpring(QPainter& painter, const PixelArtImage& image, const BobbleheadLayerLayout& layout,
                double contentWidth);
// Five zigzag corners 8 points to either side of the line, 2.5 points wide.
void strokeSpring(QPainter& painter, DesktopPoint from, DesktopPoint to, const QColor& colour);

}  // namespace CollectibleToyDraw

}  // namespace glimmets
