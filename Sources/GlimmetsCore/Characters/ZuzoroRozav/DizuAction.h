#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavPoseActions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// Dizu's actions, in declaration order. Each is a single pose; the sleep never plays as a beat but
// puts Dizu down for a nap.
enum class DizuAction : std::uint8_t {
    staffLean, beardStroke, glance, backHurts, teaSip, sleep,
};

template <>
struct ZuzoroRozavPoseActionTraits<DizuAction> {
    static constexpr ZuzoroRozavPoseMember member = ZuzoroRozavPoseMember::dizu;
};

inline constexpr std::array<DizuAction, 6> allDizuActions = {
    DizuAction::staffLean, DizuAction::beardStroke, DizuAction::glance,
    DizuAction::backHurts, DizuAction::teaSip,      DizuAction::sleep,
};

namespace DizuActions {

inline constexpr std::array<DizuAction, 6> allCases = allDizuActions;

// What the context menu offers and a manual start accepts: every action, in case order.
inline constexpr std::array<DizuAction, 6> manualRoster = allCases;

using AmbientEntry = ZuzoroRozavPoseAmbientEntry<DizuAction>;
// Case order; the weights total 14.
inline constexpr std::array<AmbientEntry, 6> ambientRoster{{{DizuAction::staffLean, 4},
                                                            {DizuAction::beardStroke, 3},
                                                            {DizuAction::glance, 3},
                                                            {DizuAction::backHurts, 2},
                                                            {DizuAction::teaSip, 1},
                                                            {DizuAction::sleep, 1}}};

// The weighted ambient choice, never `excluding`; the staff lean when nothing is left.
DizuAction selectAmbient(std::optional<DizuAction> excluding, double randomUnit);

// The table the shared model plays Dizu's beats from.
const ZuzoroRozavBeatTable& beatTable();

}  // namespace DizuActions

// menuTitle, playbackDuration, stem and largePixelStem read the action's row in the pose table.

// largePixelStem of every action, in declaration order.
std::vector<std::string> dizuLargePixelStems();

}  // namespace glimmets
