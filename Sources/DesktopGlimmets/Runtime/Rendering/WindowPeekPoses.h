#pragma once

#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <array>

namespace glimmets {

// Every pose a creature can hold over a window, for listing the peek art a species ships.
inline constexpr std::array<WindowPeekPose, 4> allWindowPeekPoses{WindowPeekPose::top, WindowPeekPose::bottom,
                                                                  WindowPeekPose::bottomHang, WindowPeekPose::side};

}  // namespace glimmets
