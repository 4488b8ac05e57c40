/*
 * Decides whether the playfield frozen when the prop was thrown still matches the live one. A
 * topology change, a missing live rectangle, an owner centre that has left the frozen area, or a
 * rectangle moved or resized by more than identityEpsilon each make the result a display
 * discontinuity. Anything else is unchanged.
 */
#include "GlimmetReturningPropPlayfieldPolicy.h"

#include <cmath>

namespace glimmets::GlimmetReturningPropPlayfieldPolicy {

// Compares the normalized rectangles field by field and inclusively, so a difference of exactly
// epsilon still matches. A NaN field never matches.
bool rectsMatch(const DesktopRect& a, const DesktopRect& b, double epsilon) {
    const DesktopRect p = a.normalized();
    const DesktopRect q = b.normalized();
    return std::fabs(p.x - q.x) <= epsilon && std::fabs(p.y - q.y) <= epsilon &&
           std::fabs(p.width - q.width) <= epsilon && std::fabs(p.height - q.height) <= epsilon;
}

GlimmetReturningPropPlayfieldChange classify(const GlimmetReturningPropFrozenPlayfield& frozen,
                                             const std::optional<DesktopRect>& live, bool ownerCenterStillInFrozen,
                                             bool topologyChanged) {
    // The live rectangle is dereferenced only after the check that it exists.
    if (topologyChanged || !live || !ownerCenterStillInFrozen || !rectsMatch(frozen.rect, *live, identityEpsilon)) {
        return GlimmetReturningPropPlayfieldChange::displayDiscontinuity;
    }
    return GlimmetReturningPropPlayfieldChange::unchanged;
}

}  // namespace glimmets::GlimmetReturningPropPlayfieldPolicy
