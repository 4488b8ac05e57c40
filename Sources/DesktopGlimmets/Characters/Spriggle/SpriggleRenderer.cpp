/*
 * Maps Spriggle's states onto the squishy pets' shared poses, then leaves the drawing to the
 * shared renderers. The placeholder oval and the clay art both use this one mapping, so the two
 * agree on the pose. Facing, closed eyes and the rectangle are passed through unchanged.
 */
#include "Characters/Spriggle/SpriggleRenderer.h"

namespace glimmets {

void PlaceholderSpriggleRenderer::draw(QPainter& painter, SpriggleState state, double facing, bool eyesClosed,
                                       const QRectF& rect) const {
    oval_.draw(painter, ClaySpriggleRenderer::pose(state), facing, eyesClosed, rect);
}

// Walking has no pose of its own and draws as idle; no Spriggle state maps to squeezed.
SquishyDeskPetState ClaySpriggleRenderer::pose(SpriggleState state) {
    switch (state) {
    case SpriggleState::grabbed: return SquishyDeskPetState::grabbed;
    case SpriggleState::flying: return SquishyDeskPetState::flying;
    case SpriggleState::landing: return SquishyDeskPetState::landing;
    case SpriggleState::idle:
    case SpriggleState::walking: break;
    }
    return SquishyDeskPetState::idle;
}

void ClaySpriggleRenderer::draw(QPainter& painter, SpriggleState state, double facing, bool eyesClosed,
                                const QRectF& rect) const {
    art_.draw(painter, pose(state), facing, eyesClosed, rect);
}

}  // namespace glimmets
