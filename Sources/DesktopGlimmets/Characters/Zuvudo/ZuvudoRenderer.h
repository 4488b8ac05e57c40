#pragma once

#include "Characters/Zuvudo/ZuvudoState.h"

#include <QRectF>

class QPainter;

namespace glimmets {

// What Zuvudo's view hands its renderer each draw.
struct ZuvudoFigure {
    ZuvudoState state = ZuvudoState::idle;
    double facing = 1;  // negative faces left
    bool eyesClosed = false;
    int walkFrame = 0;
    bool mouthHoldingBone = false;

    bool operator==(const ZuvudoFigure&) const = default;
};

// Draws Zuvudo into a rectangle of the view (widget coordinates, y down). Renderers leave the painter
// as they found it and draw nothing on an inactive painter.
class ZuvudoRenderer {
public:
    virtual ~ZuvudoRenderer() = default;
    virtual void draw(QPainter& painter, const ZuvudoFigure& figure, const QRectF& rect) const = 0;

    // Mirrors the painter about the rectangle's vertical centre line for a left-facing Zuvudo.
    static void mirrorForFacing(QPainter& painter, double facing, const QRectF& rect);
};

}  // namespace glimmets
