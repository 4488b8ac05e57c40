/*
 * Checks each axis on its own: with a repeated origin, a 0.3 by 0.7 move is written because 0.7
 * exceeds jitter.
 */
#include "Sensing/WindowPeek/WindowPeekMoveGate.h"

namespace glimmets::WindowPeekMoveGate {

bool shouldWrite(double deltaX, double deltaY, bool sameOriginRepeated, bool originRefused) {
    if (originRefused) return false;
    if (deltaX > jump || deltaY > jump) return true;
    return sameOriginRepeated && (deltaX > jitter || deltaY > jitter);
}

}  // namespace glimmets::WindowPeekMoveGate
