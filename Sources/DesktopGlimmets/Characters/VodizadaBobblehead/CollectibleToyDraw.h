#pragma once

#include "Characters/Bobbleheads/BobbleheadLayerLayout.h"
#include "Foundation/DesktopGeometry.h"

class QColor;
class QImage;
class QPainter;

namespace glimmets {

// The drawing steps the desk toys share: a layer, a turned head, a stretched spring image and a zigzag
// spring line, smoothly scaled. The painter draws in desktop orientation (y up); images stand upright
// in it. An inactive painter draws nothing.
namespace CollectibleToyDraw {

// The whole image into the rectangle at opacity min(fraction, 1); nothing at a fraction of 0.01 or less.
void draw(QPainter& painter, const QImage& image, const DesktopRect& rect, double fraction);
// The image into `rect` turned by the layout's head angle about its rest neck and moved to its neck.
void drawHead(QPainter& painter, const QImage& image, const BobbleheadLayerLayout& layout, const DesktopRect& rect);
// The image stretched from the layout's spring start to its end, as wide as it is at rest.
void drawSpring(QPainter& painter, const QImage& image, const BobbleheadLayerLayout& layout, double contentWidth);
// Five zigzag corners 8 points to either side of the line, 2.5 points wide.
void strokeSpring(QPainter& painter, DesktopPoint from, DesktopPoint to, const QColor& colour);

}  // namespace CollectibleToyDraw

}  // namespace glimmets
