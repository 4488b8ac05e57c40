/*
 * Maps directions to facing signs, decides sprite mirroring from the art's native facing, and
 * turns raw integers into edge sides.
 */
#include "GlimmetFacing.h"

namespace glimmets {

std::optional<double> GlimmetFacing::unit(double horizontalDirection) {
    if (horizontalDirection == 0) return std::nullopt;
    return horizontalDirection > 0 ? 1.0 : -1.0;
}

bool shouldMirror(GlimmetArtNativeFacing native, double modelFacing) {
    switch (native) {
        case GlimmetArtNativeFacing::screenLeft: return modelFacing > 0;
        case GlimmetArtNativeFacing::screenRight: return modelFacing < 0;
    }
    // Reached only for a value outside the two enumerators, which is then not mirrored.
    return false;
}

std::optional<GlimmetEdgeSide> edgeSideFromRawValue(int rawValue) {
    if (rawValue == -1) return GlimmetEdgeSide::left;
    if (rawValue == 1) return GlimmetEdgeSide::right;
    return std::nullopt;
}

}  // namespace glimmets
