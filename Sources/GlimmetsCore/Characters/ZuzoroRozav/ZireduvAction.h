#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavPoseActions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// Zireduv's actions, in declaration order. Each is a single pose; the rest never plays as a beat but
// lays Zireduv down for a rest, and the last two are played only at a paper slip.
enum class ZireduvAction : std::uint8_t {
    maskPeek, shush, innocent, giggle, tease, rest, pounce, ofudaInspect,
};

template <>
struct ZuzoroRozavPoseActionTraits<ZireduvAction> {
    static constexpr ZuzoroRozavPoseMember member = ZuzoroRozavPoseMember::zireduv;
};

inline constexpr std::array<ZireduvAction, 8> allZireduvActions = {
    ZireduvAction::maskPeek, ZireduvAction::shush, ZireduvAction::innocent, ZireduvAction::giggle,
    ZireduvAction::tease,    ZireduvAction::rest,  ZireduvAction::pounce,   ZireduvAction::ofudaInspect,
};

namespace ZireduvActions {

inline constexpr std::array<ZireduvAction, 8> allCases = allZireduvActions;

// What the context menu offers and a manual start accepts: the first six actions.
inline constexpr std::array<ZireduvAction, 6> manualRoster{ZireduvAction::maskPeek, ZireduvAction::shush,
                                                           ZireduvAction::innocent, ZireduvAction::giggle,
                                                           ZireduvAction::tease,    ZireduvAction::rest};

using AmbientEntry = ZuzoroRozavPoseAmbientEntry<ZireduvAction>;
// Case order; the weights total 15.
inline constexpr std::array<AmbientEntry, 6> ambientRoster{{{ZireduvAction::maskPeek, 4},
                                                            {ZireduvAction::shush, 3},
                                                            {ZireduvAction::innocent, 3},
                                                            {ZireduvAction::giggle, 2},
                                                            {ZireduvAction::tease, 2},
                                                            {ZireduvAction::rest, 1}}};

// The weighted ambient choice, never `excluding`; the mask peek when nothing is left.
ZireduvAction selectAmbient(std::optional<ZireduvAction> excluding, double randomUnit);

// The table the shared model plays Zireduv's beats from.
const ZuzoroRozavBeatTable& beatTable();

}  // namespace ZireduvActions

// menuTitle, playbackDuration, stem and largePixelStem read the action's row in the pose table.

// largePixelStem of every action, in declaration order.
std::vector<std::string> zireduvLargePixelStems();

}  // namespace glimmets
