#pragma once

#include "Characters/Zuvudo/ZuvudoBoneModel.h"

#include <QRectF>

class QPainter;

namespace glimmets {

// Draws the guide bone into a rectangle of its view (widget coordinates, y down). Renderers leave the
// painter as they found it and draw nothing on an inactive painter. The bone is never mirrored.
class ZuvudoBoneRenderer {
public:
    virtual ~ZuvudoBoneRenderer() = default;
    virtual void draw(QPainter& painter, ZuvudoBoneState state, const QRectF& rect) const = 0;
};

}  // namespace glimmets
