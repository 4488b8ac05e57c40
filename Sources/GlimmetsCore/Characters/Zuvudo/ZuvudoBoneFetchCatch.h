#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstddef>
#include <optional>
#include <span>

namespace glimmets {

// The fetch's distances and timings, and the choice of the nearest bone.
namespace ZuvudoBoneFetchCatch {
// Horizontal distance from Zuvudo's centre to the bone's at which she picks it up.
inline constexpr double pickupRadius = 56;
// Horizontal distance from where she started at which she presents it.
inline constexpr double presentRadius = 28;
// The held bone's offset from Zuvudo's feet.
inline constexpr DesktopPoint holdOffsetFromFeet{0, 36};
// How long an approach may make no progress before the fetch is given up.
inline constexpr double approachStallTimeout = 1.5;
// A tick that moves Zuvudo's panel less than this made no progress.
inline constexpr double approachStuckMoveEpsilon = 0.05;
// Ticks that meant to move less than this are not judged for progress.
inline constexpr double approachMinIntendedStep = 0.5;

// The index of the candidate nearest to the point (straight-line distance), the first of equal
// distances; none for no candidates.
std::optional<std::size_t> nearestBoneIndex(DesktopPoint point, std::span<const DesktopPoint> candidates);
bool isWithinPickup(double zuvudoX, double boneX);
bool isWithinPresent(double zuvudoX, double presentX);
}  // namespace ZuvudoBoneFetchCatch

}  // namespace glimmets
