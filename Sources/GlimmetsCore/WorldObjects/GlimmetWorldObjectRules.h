#pragma once

#include "Foundation/DesktopGeometry.h"
#include "WorldObjects/GlimmetWorldObject.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

namespace glimmets {

// Props that only certain creatures may take: the Neon Gauntlet fighters' improvised weapons, the three
// catalogue turtles' own props and the hay bale.
namespace GlimmetWorldObjectExclusiveDirectedInterest {

// The kinds a species is limited to; none for species without such a limit.
std::optional<std::set<GlimmetWorldObjectKind>> directedExclusiveKinds(std::string_view speciesId);
// The species' own exclusive kind; none for species without one.
std::optional<GlimmetWorldObjectKind> kind(std::string_view speciesId);
bool isExclusiveKind(GlimmetWorldObjectKind kind);
// With an exclusive set: whether it holds the kind. Without: false for an exclusive kind, else no
// opinion.
std::optional<bool> isCompatible(GlimmetWorldObjectKind objectKind, std::string_view speciesId);

}  // namespace GlimmetWorldObjectExclusiveDirectedInterest

namespace GlimmetWorldObjectCapabilityMatch {

// The two sets share a member.
bool isCompatible(GlimmetWorldObjectCapabilities responderCapabilities,
                  GlimmetWorldObjectCapabilities objectCapabilities);

}  // namespace GlimmetWorldObjectCapabilityMatch

namespace GlimmetWorldObjectPlacement {

// A prop standing on the floor line under the pointer, kept inside the visible frame (centred on it
// when wider); the floor is the visible frame's bottom unless a finite floor is given. The pointer's
// height plays no part.
DesktopRect floorFrame(DesktopPoint pointer, const DesktopRect& visibleFrame, DesktopSize objectSize,
                       std::optional<double> floorY);

}  // namespace GlimmetWorldObjectPlacement

namespace GlimmetWorldObjectTargeting {

// Distances within this many points count as equal; the smaller id wins such a tie.
inline constexpr double tieTolerance = 0.0001;

// The candidate whose frame centre is nearest the target's centre; none for no candidates.
std::optional<GlimmetWorldObject> nearest(const DesktopRect& target, const std::vector<GlimmetWorldObject>& among);
// The same over borrowed candidates, without copying them; null for none.
const GlimmetWorldObject* nearestAmong(const DesktopRect& target, std::span<const GlimmetWorldObject* const> among);

}  // namespace GlimmetWorldObjectTargeting

}  // namespace glimmets
