#pragma once

#include "Sensing/WindowPeek/WindowPeekExpressionClock.h"
#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <string>

namespace glimmets {

// Zeviriz's peek images: a face per expression over a top edge, around a side and hanging under a
// bottom edge (where a blink shows the sleeping face and only there the looking-up one); a single
// image under a bottom edge.
namespace ZevirizWindowPeekArt {

// The resource stem for a pose and an expression; the rest column is each pose's base image.
const std::string& stem(WindowPeekPose pose, WindowPeekExpression expression);

}  // namespace ZevirizWindowPeekArt

}  // namespace glimmets
