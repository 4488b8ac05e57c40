#pragma once

#include <QRectF>

class QPainter;

namespace glimmets {

// Draws a creature's state into a rectangle of its view (widget coordinates, y down). Renderers leave the
// painter as they found it and draw nothing on an inactive painter.
template <class State>
class GlimmetStateRenderer {
public:
    virtual ~GlimmetStateRenderer() = default;
    virtual void draw(QPainter& painter, State state, const QRectF& rect) const = 0;
};

}  // namespace glimmets
