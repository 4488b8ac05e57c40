#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets::GlimmetPassBehindGeometry {

inline constexpr double defaultOverlapInset = 36;

// Whether the passer reaches up to `overlapInset` points into the subject; the inset never
// swallows the subject entirely (about 2 points stay).
bool isTouchingEdge(const DesktopRect& subject, const DesktopRect& passer, double overlapInset = defaultOverlapInset);

struct EdgeEntry {
    bool entered = false;  // touching now and not before
    bool touching = false;

    bool operator==(const EdgeEntry&) const = default;
};

EdgeEntry didEnterEdge(bool wasTouching, const DesktopRect& subject, const DesktopRect& passer,
                       double overlapInset = defaultOverlapInset);

}  // namespace glimmets::GlimmetPassBehindGeometry
