#pragma once

#include "Characters/SillyTurtles/SillyTurtleActionRow.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

// Duvived's actions, in declaration order. His clue sequence runs from the discovery to the
// confirmation.
enum class DuvivedAction : std::uint8_t {
    studyMap, suspiciousGlance, franticInvestigation, clueDiscovery, attachClue, realization, pointEvidence,
    conspiracyConfirmed, ufoTractorBeam,
};

template <>
struct SillyTurtleActionRows<DuvivedAction> {
    static std::span<const SillyTurtleActionRow> rows();
};

namespace DuvivedActions {

using A = DuvivedAction;
inline constexpr std::array<A, 9> allCases{
    A::studyMap, A::suspiciousGlance, A::franticInvestigation, A::clueDiscovery, A::attachClue, A::realization,
    A::pointEvidence, A::conspiracyConfirmed, A::ufoTractorBeam,
};
// What the context menu offers; the rest are played only by the clue sequence.
inline constexpr std::array<A, 5> manualRoster{
    A::studyMap, A::suspiciousGlance, A::franticInvestigation, A::conspiracyConfirmed, A::ufoTractorBeam,
};
// The clue sequence, in the order it plays.
inline constexpr std::array<A, 5> clueSequence{
    A::clueDiscovery, A::attachClue, A::realization, A::pointEvidence, A::conspiracyConfirmed,
};
// The confirmation is a six-frame animation over its performance.
inline constexpr double conspiracyFrameDuration = 0.62;
inline constexpr int conspiracyFrameCount = 6;

}  // namespace DuvivedActions

// 6 for the confirmation, 1 for every other action.
int frameCount(DuvivedAction action);
// "duvived-conspiracy-confirmed-00" to "-05" for the confirmation; the pose stem alone otherwise.
std::vector<std::string> frameStems(DuvivedAction action);
// The frame shown `timeSinceStart` into the action (a negative or non-finite time counts as 0): 0 but
// for the confirmation, whose frames follow one another every 0.62 s after the lead-in, up to 5.
int frameIndex(DuvivedAction action, double timeSinceStart);

}  // namespace glimmets
