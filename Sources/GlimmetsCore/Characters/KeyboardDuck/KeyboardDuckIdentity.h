#pragma once

#include "Foundation/DesktopGeometry.h"

#include <array>
#include <string>
#include <string_view>

namespace glimmets {

// Who the desktop duck is.
namespace KeyboardDuckIdentity {
inline constexpr std::string_view speciesID = "keyboard-duck";
inline constexpr std::string_view displayName = "Vorureru Vevi";
}  // namespace KeyboardDuckIdentity

// The canvas the duck's poses are designed on, and the box a view draws them into.
namespace KeyboardDuckPoseCanvas {

inline constexpr DesktopSize designSize{1024, 1024};
// The opaque body of the idle pose on the design canvas.
inline constexpr DesktopSize idleOpaqueSize{558, 784};
// The height a tall box is cut to (11760 / 97), and the height from which the cut applies.
inline constexpr double cutHeight = 11760.0 / 97.0;
inline constexpr double cutFromHeight = 168;

// The width as given; a height of 167.5 or more becomes cutHeight.
DesktopSize characterDrawSize(DesktopSize fitting);
// The same size at the rectangle's minX and minY (its bottom-left corner in desktop space).
DesktopRect characterDrawRect(DesktopRect fitting);

}  // namespace KeyboardDuckPoseCanvas

// The duck's walking frames.
namespace KeyboardDuckWanderClips {

inline constexpr std::size_t frameCount = 4;
inline constexpr double framesPerSecond = 8.0;
inline constexpr std::string_view fallbackStem = "keyboard-duck-wander";
// "keyboard-duck-wander-00" to "keyboard-duck-wander-03", built once.
const std::array<std::string, frameCount>& frameStems();

}  // namespace KeyboardDuckWanderClips

}  // namespace glimmets
