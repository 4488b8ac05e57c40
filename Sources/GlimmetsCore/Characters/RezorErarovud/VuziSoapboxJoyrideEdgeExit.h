#pragma once

#include "Characters/RezorErarovud/EdgeExitJoyrideRules.h"

#include <optional>

namespace glimmets {

// The rules of Vuzi's soapbox joyride: the sides, phases, pauses and screen-edge geometry of every
// edge-exit joyride, and the kart's wheel cycle and flyby size (desktop space, y up). Pure.
namespace VuziSoapboxJoyrideEdgeExit {

using namespace EdgeExitJoyrideRules;

inline constexpr double wheelCycleFramesPerSecond = 0;
inline constexpr DesktopSize flybyDesignSize{156, 96};
// The flyby's growth at a large pixel scale (210 / 156).
inline constexpr double largeFlybyFactor = 1.3461538461538463;

// 1 / framesPerSecond for a positive finite rate; none otherwise.
std::optional<double> frameDuration(double framesPerSecond);
// The wheel cycle's frame duration: none, the cycle never advances.
inline std::optional<double> wheelCycleFrameDuration() { return frameDuration(wheelCycleFramesPerSecond); }
// The design size, grown at a pixel scale of 1.5 or more.
DesktopSize flybyOnscreenSize(double settingsScale);

}  // namespace VuziSoapboxJoyrideEdgeExit

}  // namespace glimmets
