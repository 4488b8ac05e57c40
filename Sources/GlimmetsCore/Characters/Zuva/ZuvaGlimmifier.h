#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glimmets {

// The glimmifier gag's constants and pure rules: Zuva's ray-gun frames, the chances of a shot and of
// its outcome, and the balloons that lift a creature to the top of the screen. Desktop space (y up).
namespace ZuvaGlimmifier {

inline constexpr int frameCount = 8;
inline constexpr int impactFrame = 5;
// Frames 5 and 6 show the beam.
inline constexpr int longBeamFrame = 6;
inline constexpr double frameDuration = 0.12;
inline constexpr double acquisitionRange = 320;
inline constexpr double shootChance = 0.4;
// After a shot, a declined opportunity or an interrupted shot.
inline constexpr double cooldown = 8;
inline constexpr double gagDuration = 180;
inline constexpr double topHatChance = 0.5;
// Share of the shots that are not top hats.
inline constexpr double misfireChance = 0.34;
inline constexpr double riseSpeed = 110;
// The lower end of the balloon string, as a share of the balloon image's height from its top.
inline constexpr double balloonStringTipFraction = 0.947265625;
inline constexpr double fallOffSpeed = -40;
// The balloon image in points.
inline constexpr DesktopSize balloonSize{256.0 / 3.0, 128};

enum class Shot : std::uint8_t { topHat, misfire, balloonLift };

struct BalloonClimb {
    DesktopPoint velocity;
    bool reachedTop = false;

    bool operator==(const BalloonClimb&) const = default;
};

// "zuva-ray-00" … "zuva-ray-07"; frames outside 0…7 are clamped.
std::string stem(int frame);
bool decidesToShoot(double roll);
// [0, 5, 7] with reduced motion, else every frame in order.
std::vector<int> playlist(bool reducedMotion);
bool showsConnectingBeam(int frame);
// For a roll uniform in [0, 1): half top hats, 17 % misfires, 33 % balloon lifts.
Shot resolveShot(double roll);
// The balloons above a carrier: the string's lower end meets it 42 % of its height below its top.
DesktopRect balloonFrame(const DesktopRect& carrier);
bool reachedCeiling(double carrierMaxY, double ceiling);
// Up at the rise speed until the carrier's top is within 2 points of the ceiling, then sinking.
BalloonClimb balloonClimb(double carrierMaxY, double ceiling);

}  // namespace ZuvaGlimmifier

}  // namespace glimmets
