#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QPainter;

namespace glimmets {

// One filled shape of a placeholder figure, in points from the view's bottom centre, y up.
struct PlaceholderFigureShape {
    enum class Kind { roundedRect, oval };
    Kind kind = Kind::oval;
    QColor colour;
    DesktopRect rect;
    double cornerRadius = 0;

    bool operator==(const PlaceholderFigureShape&) const = default;
};

// Parts that placeholder figures share, in points from the bottom centre, y up.
namespace PlaceholderFigureParts {

// Two eyes about the head's middle: short lines while closed, dots otherwise.
void appendEyes(std::vector<PlaceholderFigureShape>& out, const QColor& colour, const DesktopRect& head, bool closed);
// Two shoes under the body; while the figure steps, the left one lifts by up to 2 points with the clock
// (`uptime`, seconds).
void appendShoes(std::vector<PlaceholderFigureShape>& out, const QColor& colour, const DesktopRect& body,
                 bool stepping, double uptime);

}  // namespace PlaceholderFigureParts

// Drawing a figure that stands on the bottom edge of its view (Qt coordinates, y down), mirrored about the
// middle when it faces left. An inactive painter draws nothing.
namespace StandingFigureDrawing {

// Whether the painter paints at all; an inactive one is given nothing to draw.
bool isActive(const QPainter& painter);
// The shapes in order, squashed vertically by `squash` about the bottom centre.
void drawPlaceholder(QPainter& painter, double facing, const QRectF& rect, double squash,
                     const std::vector<PlaceholderFigureShape>& shapes);
// The sprite pixel-exact, fitted as PixelArtPoseFit::standingRect places it; a view tall enough to lock its
// poses uses `poseCanvas`.
void drawSprite(QPainter& painter, const PixelArtImage& sprite, double facing, const QRectF& rect,
                QSizeF poseCanvas);

}  // namespace StandingFigureDrawing

}  // namespace glimmets
