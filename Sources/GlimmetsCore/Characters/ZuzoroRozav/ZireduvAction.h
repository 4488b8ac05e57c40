#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavBeats.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Zireduv's actions, in declaration order. Each is a single pose; the rest never plays as a beat but
// lays Zireduv down for a rest, and the last two are played only at a paper slip.
enum class ZireduvAction : std::uint8_t {
    maskPeek, shush, innocent, giggle, tease, rest, pounce, ofudaInspect,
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

struct AmbientEntry {
    ZireduvAction action;
    int weight;
};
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

std::string_view menuTitle(ZireduvAction action);
// Seconds; the rest's 0 is never waited on (it starts a rest instead).
double playbackDuration(ZireduvAction action);
// The small pose's stem, e.g. "zireduv-personality-mask-peek".
std::string_view stem(ZireduvAction action);
// Stem of the action's large (400-pixel) art.
std::string_view largePixelStem(ZireduvAction action);

// largePixelStem of every action, in declaration order.
std::vector<std::string> zireduvLargePixelStems();

}  // namespace glimmets
