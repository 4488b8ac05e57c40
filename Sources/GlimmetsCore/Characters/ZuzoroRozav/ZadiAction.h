#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavPoseActions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// Zadi's actions, in declaration order. Each is a single pose; the sleep never plays as a beat but
// puts Zadi down for a nap.
enum class ZadiAction : std::uint8_t {
    stir, sniff, hungryLook, emptyBowl, wipe, slurp, sleep,
};

template <>
struct ZuzoroRozavPoseActionTraits<ZadiAction> {
    static constexpr ZuzoroRozavPoseMember member = ZuzoroRozavPoseMember::zadi;
};

inline constexpr std::array<ZadiAction, 7> allZadiActions = {
    ZadiAction::stir, ZadiAction::sniff, ZadiAction::hungryLook, ZadiAction::emptyBowl,
    ZadiAction::wipe, ZadiAction::slurp, ZadiAction::sleep,
};

namespace ZadiActions {

inline constexpr std::array<ZadiAction, 7> allCases = allZadiActions;

// What the context menu offers and a manual start accepts: every action, in case order.
inline constexpr std::array<ZadiAction, 7> manualRoster = allCases;

using AmbientEntry = ZuzoroRozavPoseAmbientEntry<ZadiAction>;
// Case order; the weights total 15.
inline constexpr std::array<AmbientEntry, 7> ambientRoster{{{ZadiAction::stir, 4},
                                                            {ZadiAction::sniff, 3},
                                                            {ZadiAction::hungryLook, 2},
                                                            {ZadiAction::emptyBowl, 2},
                                                            {ZadiAction::wipe, 2},
                                                            {ZadiAction::slurp, 1},
                                                            {ZadiAction::sleep, 1}}};

// The weighted ambient choice, never `excluding`; the stir when nothing is left.
ZadiAction selectAmbient(std::optional<ZadiAction> excluding, double randomUnit);

// The table the shared model plays Zadi's beats from.
const ZuzoroRozavBeatTable& beatTable();

}  // namespace ZadiActions

// menuTitle, playbackDuration, stem and largePixelStem read the action's row in the pose table.

// largePixelStem of every action, in declaration order.
std::vector<std::string> zadiLargePixelStems();

}  // namespace glimmets
