#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavBeats.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Dizu's actions, in declaration order. Each is a single pose; the sleep never plays as a beat but
// puts Dizu down for a nap.
enum class DizuAction : std::uint8_t {
    staffLean, beardStroke, glance, backHurts, teaSip, sleep,
};

inline constexpr std::array<DizuAction, 6> allDizuActions = {
    DizuAction::staffLean, DizuAction::beardStroke, DizuAction::glance,
    DizuAction::backHurts, DizuAction::teaSip,      DizuAction::sleep,
};

namespace DizuActions {

inline constexpr std::array<DizuAction, 6> allCases = allDizuActions;

// What the context menu offers and a manual start accepts: every action, in case order.
inline constexpr std::array<DizuAction, 6> manualRoster = allCases;

struct AmbientEntry {
    DizuAction action;
    int weight;
};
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

std::string_view menuTitle(DizuAction action);
// Seconds; the sleep's 0 is never waited on (it starts a nap instead).
double playbackDuration(DizuAction action);
// The small pose's stem, e.g. "dizu-personality-staff-lean".
std::string_view stem(DizuAction action);
// Stem of the action's large (400-pixel) art.
std::string_view largePixelStem(DizuAction action);

// largePixelStem of every action, in declaration order.
std::vector<std::string> dizuLargePixelStems();

}  // namespace glimmets
