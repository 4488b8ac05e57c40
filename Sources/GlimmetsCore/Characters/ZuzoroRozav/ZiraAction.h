#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavBeats.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// Zira's beats, in case order. Each is a single pose; the sleep never plays as a beat but puts Zira
// down for a nap.
enum class ZiraAction : std::uint8_t { watchful, armsFolded, handOnHilt, chinScratch, stoicLookaway, eating, sleep };

namespace ZiraActions {

inline constexpr std::array<ZiraAction, 7> allCases{ZiraAction::watchful,      ZiraAction::armsFolded,
                                                    ZiraAction::handOnHilt,    ZiraAction::chinScratch,
                                                    ZiraAction::stoicLookaway, ZiraAction::eating,
                                                    ZiraAction::sleep};

// What the context menu offers and a manual start accepts: every action, in case order.
inline constexpr std::array<ZiraAction, 7> manualRoster = allCases;

struct AmbientEntry {
    ZiraAction action;
    int weight;
};
// Case order; the weights total 16.
inline constexpr std::array<AmbientEntry, 7> ambientRoster{{{ZiraAction::watchful, 4},
                                                            {ZiraAction::armsFolded, 3},
                                                            {ZiraAction::handOnHilt, 3},
                                                            {ZiraAction::chinScratch, 2},
                                                            {ZiraAction::stoicLookaway, 2},
                                                            {ZiraAction::eating, 1},
                                                            {ZiraAction::sleep, 1}}};

// The frames Zira dangles through while held.
inline constexpr int grabbedFrameCount = 4;

// The weighted ambient choice, never `excluding`; watchful when nothing is left.
ZiraAction selectAmbient(std::optional<ZiraAction> excluding, double randomUnit);

// The table the shared model plays Zira's beats from.
const ZuzoroRozavBeatTable& beatTable();

}  // namespace ZiraActions

std::string_view menuTitle(ZiraAction action);
// Seconds; the sleep's 0 is never waited on (it starts a nap instead).
double playbackDuration(ZiraAction action);
// The small pose's stem, e.g. "zira-personality-watchful".
std::string_view stem(ZiraAction action);

}  // namespace glimmets
