#pragma once

#include "Characters/Guitarist/GuitaristPresentationState.h"

class QPainter;
class QRectF;

namespace glimmets {

// Draws the Guitarist for one presentation into a rectangle of the painter. Not const: a renderer may
// carry frame-to-frame continuity (the choreography phases); it keeps no reference to the value.
class GuitaristRenderer {
public:
    virtual ~GuitaristRenderer() = default;
    virtual void draw(QPainter& painter, const GuitaristPresentationState& presentation, const QRectF& rect) = 0;
};

}  // namespace glimmets
