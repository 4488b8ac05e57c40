#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavBeats.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Vav's beats, in case order. Each plays as a timed run of frames; the rest never plays as a beat but
// starts Vav's three-phase rest, and the puddle step is started by a puddle only.
enum class AmeAction : std::uint8_t { courtesy, umbrellaBeat, rest, puddleStep, extendedSword, awareness };

namespace AmeActions {

inline constexpr std::array<AmeAction, 6> allCases{AmeAction::courtesy,   AmeAction::umbrellaBeat,
                                                   AmeAction::rest,       AmeAction::puddleStep,
                                                   AmeAction::extendedSword, AmeAction::awareness};

// What the context menu offers and a manual start accepts, in menu order.
inline constexpr std::array<AmeAction, 5> manualRoster{AmeAction::courtesy, AmeAction::umbrellaBeat, AmeAction::rest,
                                                       AmeAction::extendedSword, AmeAction::awareness};

struct AmbientEntry {
    AmeAction action;
    int weight;
};
// The weights total 10.
inline constexpr std::array<AmbientEntry, 4> ambientRoster{{{AmeAction::courtesy, 3},
                                                            {AmeAction::umbrellaBeat, 4},
                                                            {AmeAction::rest, 1},
                                                            {AmeAction::awareness, 2}}};

// The rest's way in, frame by frame, and its way out.
inline constexpr std::array<double, 2> restEnterFrameDurations{0.16, 0.24};
inline constexpr double restEnterDuration = ZuzoroRozavBeats::summed(restEnterFrameDurations);
inline constexpr double restExitDuration = 0.24;

// The weighted ambient choice, never `excluding`; the umbrella beat when nothing is left.
AmeAction selectAmbient(std::optional<AmeAction> excluding, double randomUnit);

// The table the shared model plays Vav's beats from.
const ZuzoroRozavBeatTable& beatTable();

// Every action's frame stems in case and frame order.
const std::vector<std::string>& allFrameStems();

}  // namespace AmeActions

std::string_view stemPrefix(AmeAction action);
int frameCount(AmeAction action);
std::span<const double> frameDurations(AmeAction action);
// The sum of the frame durations, added in frame order from 0.
double playbackDuration(AmeAction action);
// "<prefix>-00" onwards, one per frame.
const std::vector<std::string>& frameStems(AmeAction action);
// The frame shown `time` seconds into the beat. The rest counts its way in (frames 0 and 1) and then
// shows its hold frame 2.
int frame(AmeAction action, double time);

}  // namespace glimmets
