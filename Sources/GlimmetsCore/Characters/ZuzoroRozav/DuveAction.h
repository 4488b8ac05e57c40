#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavBeats.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Duve's beats, in case order. The four poses reuse one frame of the wayfarer art each.
enum class DuveAction : std::uint8_t { kasaAdjust, horizonScan, handNearHilt, dignityPause, wayfarer };

namespace DuveActions {

inline constexpr int wayfarerFrameCount = 6;

// Every action in case order: what the context menu offers and a manual start accepts.
inline constexpr std::array<DuveAction, 5> manualRoster{DuveAction::kasaAdjust, DuveAction::horizonScan,
                                                        DuveAction::handNearHilt, DuveAction::dignityPause,
                                                        DuveAction::wayfarer};

struct AmbientEntry {
    DuveAction action;
    int weight;
};
// Case order; the weights total 13.
inline constexpr std::array<AmbientEntry, 5> ambientRoster{{{DuveAction::kasaAdjust, 4},
                                                            {DuveAction::horizonScan, 3},
                                                            {DuveAction::handNearHilt, 3},
                                                            {DuveAction::dignityPause, 2},
                                                            {DuveAction::wayfarer, 1}}};

// "duve-wayfarer-00" to "duve-wayfarer-05".
const std::vector<std::string>& allAssetStems();

// The weighted ambient choice, never `excluding`; see ZuzoroRozavBeats::selectAmbient.
DuveAction selectAmbient(std::optional<DuveAction> excluding, double randomUnit);

// The table the shared model plays Duve's beats from.
const ZuzoroRozavBeatTable& beatTable();

}  // namespace DuveActions

std::string_view menuTitle(DuveAction action);
// Seconds; the wayfarer plays the sum of its frame durations.
double playbackDuration(DuveAction action);
// The single wayfarer frame a pose shows; none for the wayfarer itself.
std::optional<int> staticFrame(DuveAction action);
// The frame shown `time` seconds into the beat.
int frame(DuveAction action, double time);
// "duve-wayfarer-NN" with the frame clamped to the wayfarer's frames, whatever the action.
std::string stem(DuveAction action, int frame);

}  // namespace glimmets
