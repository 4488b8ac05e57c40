#pragma once

#include "Foundation/DesktopGeometry.h"
#include "WorldObjects/GlimmetReturningPropSession.h"

#include <cstdint>
#include <optional>

namespace glimmets {

enum class GlimmetReturningPropPlayfieldChange : std::uint8_t { unchanged, displayDiscontinuity };

// Decides when the screen area frozen at the throw no longer holds; a discontinuity ends the flight.
namespace GlimmetReturningPropPlayfieldPolicy {

// Points by which the live playfield may differ from the frozen one, per edge and extent.
inline constexpr double identityEpsilon = 1;

bool rectsMatch(const DesktopRect& a, const DesktopRect& b, double epsilon);
GlimmetReturningPropPlayfieldChange classify(const GlimmetReturningPropFrozenPlayfield& frozen,
                                             const std::optional<DesktopRect>& live, bool ownerCenterStillInFrozen,
                                             bool topologyChanged);

}  // namespace GlimmetReturningPropPlayfieldPolicy

}  // namespace glimmets
