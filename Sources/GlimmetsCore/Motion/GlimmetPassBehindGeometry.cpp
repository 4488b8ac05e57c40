/*
 * Tests whether a passer rectangle reaches at least the inset deep into a subject by checking
 * overlap with the subject shrunk on each side. didEnterEdge turns this into a rising edge against
 * the caller's previous answer.
 */
#include "GlimmetPassBehindGeometry.h"

#include <algorithm>

#include "MotionMath.h"

namespace glimmets::GlimmetPassBehindGeometry {

bool isTouchingEdge(const DesktopRect& subject, const DesktopRect& passer, double overlapInset) {
    const double k = motion::nonNegativeOrZero(overlapInset);
    const DesktopRect s = subject.normalized();
    // The shrink on each axis is capped at half the size minus 1. For example, a 50-wide subject
    // with inset 36 shrinks by min(24, 36) = 24 per side, so 2 points remain.
    const double dx = std::min(std::max(s.width * 0.5 - 1, 0.0), k);
    const double dy = std::min(std::max(s.height * 0.5 - 1, 0.0), k);
    return motion::intersects(passer, motion::outset(s, -dx, -dy));
}

EdgeEntry didEnterEdge(bool wasTouching, const DesktopRect& subject, const DesktopRect& passer, double overlapInset) {
    const bool touching = isTouchingEdge(subject, passer, overlapInset);
    return EdgeEntry{touching && !wasTouching, touching};
}

}  // namespace glimmets::GlimmetPassBehindGeometry
