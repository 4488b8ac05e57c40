/*
 * Two ways to turn a horizontal direction into a facing of +1 or -1, keeping the current facing
 * when the direction gives no side.
 */
#include "Hosting/GlimmetDragFacing.h"

#include <cmath>

namespace glimmets {

int GlimmetDragFacing::strictFacing(int currentFacing, double horizontalDirection) {
    if (horizontalDirection > 0) return 1;
    if (horizontalDirection < 0) return -1;
    return currentFacing;  // zero and NaN leave the facing alone
}

int GlimmetDragFacing::tolerantFacing(int currentFacing, double horizontalDirection) {
    // The negated test also keeps the facing for NaN. A direction of 0.0005 keeps the facing, and
    // -0.002 gives -1.
    if (!(std::fabs(horizontalDirection) > 0.001)) return currentFacing;
    return horizontalDirection > 0 ? 1 : -1;
}

}  // namespace glimmets
