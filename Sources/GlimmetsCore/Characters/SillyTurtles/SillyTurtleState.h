#pragma once

#include <cstdint>

namespace glimmets {

// The six states every Silly Turtle shares, in this order.
enum class SillyTurtleState : std::uint8_t { idle, walking, action, grabbed, flying, landing };

using DovevaState = SillyTurtleState;
using RadovState = SillyTurtleState;
using DuvivedState = SillyTurtleState;
using DididaState = SillyTurtleState;
using DoreduState = SillyTurtleState;
using VidazState = SillyTurtleState;

}  // namespace glimmets
