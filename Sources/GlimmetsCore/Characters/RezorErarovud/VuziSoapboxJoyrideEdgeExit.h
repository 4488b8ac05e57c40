#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <optional>

namespace glimmets {

// The rules of Vuzi's soapbox joyride: the sides it leaves by, the phases of a ride, its timing and
// the screen-edge geometry (desktop space, y up). Pure.
namespace VuziSoapboxJoyrideEdgeExit {

enum class Side : std::uint8_t { left, right };
enum class Phase : std::uint8_t { inactive, passengerDeparting, awaitingEntrance, crossing, settling };

inline constexpr double passengerDepartTimeout = 1.8;
inline constexpr double entrancePause = 2.0;
inline constexpr double settlePause = 0.55;
inline constexpr double rideWatchdog = 12;
inline constexpr double wheelCycleFramesPerSecond = 0;
inline constexpr DesktopSize flybyDesignSize{156, 96};
// The flyby's growth at a large pixel scale (210 / 156).
inline constexpr double largeFlybyFactor = 1.3461538461538463;

// +1 toward the right side, -1 toward the left.
double passengerExitFacing(Side side);
// 1 / framesPerSecond for a positive finite rate; none otherwise.
std::optional<double> frameDuration(double framesPerSecond);
// The wheel cycle's frame duration: none, the cycle never advances.
inline std::optional<double> wheelCycleFrameDuration() { return frameDuration(wheelCycleFramesPerSecond); }
// The design size, grown at a pixel scale of 1.5 or more.
DesktopSize flybyOnscreenSize(double settingsScale);
// The frame lies wholly beyond the side.
bool isFullyPastEdge(const DesktopRect& frame, Side side, const DesktopRect& playfield);
// Where a returning passenger's panel starts: `inset` inside the side it left by.
double passengerReturnOriginX(Side side, const DesktopRect& playfield, double passengerWidth, double inset);
// The side with the smaller gap (a panel past a side has a gap of 0 there); a tie goes left.
Side nearestSide(double panelMinX, double panelWidth, const DesktopRect& playfield);
// The frame touches the side, within epsilon.
bool isFlushAgainstEdge(const DesktopRect& frame, Side side, const DesktopRect& playfield, double epsilon);

}  // namespace VuziSoapboxJoyrideEdgeExit

}  // namespace glimmets
