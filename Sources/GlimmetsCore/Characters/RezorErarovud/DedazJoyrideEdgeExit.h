#pragma once

#include <cstdint>

namespace glimmets {

// The rules of Dedaz's edge-exit joyride, in which Viraze leaves by a screen side and the truck
// fetches him across the screen. Pure.
namespace DedazJoyrideEdgeExit {

// The screen side a passenger leaves by.
enum class Side : std::uint8_t { left, right };

}  // namespace DedazJoyrideEdgeExit

}  // namespace glimmets
