#pragma once

#include "Characters/SillyTurtles/SillyTurtleActionRow.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

// Didida's actions, in declaration order. The dig and the T-rex reveal make up his T-rex beat.
enum class DididaAction : std::uint8_t {
    digSiteEngage, trexReveal, inspectClosely, dustySneeze, wrongDigSpot, foundTreasure, missionAccomplished,
};

template <>
struct SillyTurtleActionRows<DididaAction> {
    static std::span<const SillyTurtleActionRow> rows();
};

namespace DididaActions {

using A = DididaAction;
inline constexpr std::array<A, 7> allCases{
    A::digSiteEngage, A::trexReveal, A::inspectClosely, A::dustySneeze, A::wrongDigSpot, A::foundTreasure,
    A::missionAccomplished,
};
// The context menu's actions; the dig is never offered on its own.
inline constexpr std::array<A, 6> manualRoster{
    A::trexReveal, A::inspectClosely, A::dustySneeze, A::wrongDigSpot, A::foundTreasure, A::missionAccomplished,
};

inline constexpr double trexRevealFrameDuration = 0.22;
inline constexpr int trexRevealFrameCount = 12;
inline constexpr int trexChaseFrameCount = 6;
inline constexpr double trexChaseFrameDuration = 0.1;
inline constexpr double panicWalkFrameDuration = 0.09;
inline constexpr double digDuration = 1.6;
inline constexpr double surpriseHoldAfterEmerge = 0.35;
inline constexpr double fleeSpeedMultiplier = 2.6;
// A flee the host never sees leave the screen ends after this long.
inline constexpr double fleeWatchdog = 30;

}  // namespace DididaActions

// 12 for the T-rex reveal, 1 for every other action.
int frameCount(DididaAction action);
// "didida-trex-reveal-00" to "-11" for the T-rex reveal; the pose stem alone otherwise.
std::vector<std::string> frameStems(DididaAction action);
// A negative or non-finite time counts as 0; visible from the end of the lead-in until the action ends
// (the T-rex reveal has no lead-in).
bool isPoseVisible(DididaAction action, double timeSinceStart);
// 0 but for the T-rex reveal: the whole 0.22 s frames in the time, at most 11 (0 when not finite).
int frameIndex(DididaAction action, double timeSinceStart);

}  // namespace glimmets
