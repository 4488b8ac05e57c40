#pragma once

#include "Rendering/GlimmetAnimationClip.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The repair drone's frame stems, its two clips and its timing constants.
namespace RepairDroneClipPreviewClips {

inline constexpr double framesPerSecond = 2;      // the repair-arm cycle
inline constexpr double lensFramesPerSecond = 3;  // the lens scan
inline constexpr double landingDuration = 0.4;
inline constexpr double hoverPeriod = 2.8;
inline constexpr double hoverLift = 8;  // points at design scale

inline constexpr std::string_view restFrameID = "repair-drone-idle";
inline constexpr std::string_view grabbedFrameID = "repair-drone-grabbed";
inline constexpr std::string_view flyingFrameID = "repair-drone-flying";
inline constexpr std::string_view landingFrameID = "repair-drone-landing";
inline constexpr std::string_view collectionIconID = "repair-drone-collection-icon";
inline constexpr std::array<std::string_view, 3> poseFrameIDs{grabbedFrameID, flyingFrameID, landingFrameID};
inline constexpr std::array<std::string_view, 4> frameIDs{"repair-drone-arm-00", "repair-drone-arm-01",
                                                          "repair-drone-arm-02", "repair-drone-arm-03"};
inline constexpr std::array<std::string_view, 3> lensFrameIDs{"repair-drone-lens-00", "repair-drone-lens-01",
                                                              "repair-drone-lens-02"};

// Four arm frames at 2 a second, played once (2.0 s), falling back to the rest frame.
const GlimmetAnimationClip& armCycle();
// Three lens frames at 3 a second, played once (1.0 s), falling back to the rest frame.
const GlimmetAnimationClip& lensScan();
// Every stem to decode ahead of use: the rest frame, the arm frames, the lens frames, the pose frames
// and the collection icon (13 names, built once).
const std::vector<std::string>& allResourceNames();

}  // namespace RepairDroneClipPreviewClips

}  // namespace glimmets
