#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <span>

namespace glimmets::GlimmetScreenTopology {

inline constexpr std::uint64_t fnvOffsetBasis = 14695981039346656037ull;
inline constexpr std::uint64_t fnvPrime = 1099511628211ull;

// A fingerprint of a screen arrangement: the frames sorted by x, y, width, height and folded with
// FNV-1a over whole 64-bit words. The order in which the system lists the screens does not matter;
// adding, removing, moving or resizing a screen changes it.
std::uint64_t token(std::span<const DesktopRect> screenFrames);

}  // namespace glimmets::GlimmetScreenTopology
