#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Rendering/GlimmetAnimationClip.h"
#include "Rendering/GlimmetAnimationResourceMap.h"

#include <string>
#include <vector>

namespace glimmets {

// Marmalade's five clips, the canvas of each art family and the idle-beat rules. Every frame id is the
// cat's resource stem plus a suffix, and doubles as the art's stem.
namespace PetAnimationClips {

inline constexpr double walkFPS = 10;
inline constexpr double idleFPS = 5;
inline constexpr double blinkFPS = 12;
inline constexpr double landFPS = 3;
// 1.5 s per pose.
inline constexpr double personalityFPS = 2.0 / 3.0;
// Seconds of idle between two idle beats.
inline constexpr double blinkInterval = 4;
inline constexpr int personalityEveryNthIdleBeat = 3;

const GlimmetAnimationClipID& walkID();
const GlimmetAnimationClipID& idleID();
const GlimmetAnimationClipID& blinkID();
const GlimmetAnimationClipID& landID();
const GlimmetAnimationClipID& personalityID();

inline constexpr DesktopSize walkCanvas{287, 243};
inline constexpr DesktopSize idleCanvas{585, 559};
inline constexpr DesktopSize sitCanvas = idleCanvas;
inline constexpr DesktopSize blinkCanvas = idleCanvas;
inline constexpr DesktopSize landCanvas = idleCanvas;
inline constexpr DesktopSize personalityCanvas = idleCanvas;

const std::vector<std::string>& walkFrameIDs();
const std::vector<std::string>& idleFrameIDs();
const std::vector<std::string>& blinkFrameIDs();
const std::vector<std::string>& landFrameIDs();
// Loaf, groom, stretch, side-eye, pounce-ready, paw-tap: one routine in this fixed order.
const std::vector<std::string>& personalityFrameIDs();

const GlimmetAnimationClip& walk();
const GlimmetAnimationClip& idle();
const GlimmetAnimationClip& blink();
const GlimmetAnimationClip& land();
const GlimmetAnimationClip& personality();

// Every frame id of walk, idle, blink, land and personality mapped to itself as its resource key.
// Throws std::invalid_argument if the map refuses the ids (it cannot with these fixed ones).
GlimmetAnimationResourceMap makeResourceMap();

}  // namespace PetAnimationClips

}  // namespace glimmets
