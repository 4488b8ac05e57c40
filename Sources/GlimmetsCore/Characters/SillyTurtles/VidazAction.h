#pragma once

#include "Characters/SillyTurtles/SillyTurtleActionRow.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

// Vidaz's actions, in declaration order; the mechanic. The last fifteen are his reactions and play longer.
enum class VidazAction : std::uint8_t {
    tightenBolt, hammer, inspect, kneelRepair, openToolbox, reachForTool, carryToolbox, holdPart, wrenchUp, tinker,
    oopsWrenchSlips, surprisePartPops, confusedWhichPart, proudRepair, startledSparks, frustratedBolt, thinking,
    idea, tooHeavy, tired, messyGrease, cleanUp, checkList, help, happyDance,
};

template <>
struct SillyTurtleActionRows<VidazAction> {
    static std::span<const SillyTurtleActionRow> rows();
};

namespace VidazActions {

using A = VidazAction;
// Every case, in declaration order.
inline constexpr std::array<A, 25> allCases{
    A::tightenBolt, A::hammer, A::inspect, A::kneelRepair, A::openToolbox, A::reachForTool, A::carryToolbox,
    A::holdPart, A::wrenchUp, A::tinker, A::oopsWrenchSlips, A::surprisePartPops, A::confusedWhichPart,
    A::proudRepair, A::startledSparks, A::frustratedBolt, A::thinking, A::idea, A::tooHeavy, A::tired,
    A::messyGrease, A::cleanUp, A::checkList, A::help, A::happyDance,
};
// The context menu's Actions list.
inline constexpr std::array<A, 6> manualRoster{
    A::tightenBolt, A::hammer, A::inspect, A::kneelRepair, A::openToolbox, A::wrenchUp,
};
// The context menu's Comedy list.
inline constexpr std::array<A, 6> comedyRoster{
    A::oopsWrenchSlips, A::surprisePartPops, A::startledSparks, A::frustratedBolt, A::messyGrease, A::happyDance,
};
// The Stand Still beat.
inline constexpr std::array<A, 5> standStillAmbientRoster{
    A::thinking, A::idea, A::checkList, A::tired, A::proudRepair,
};
// The wander-personality beat.
inline constexpr std::array<A, 4> wanderPersonalityRoster{
    A::inspect, A::thinking, A::checkList, A::tired,
};
// The repair chain, played in this order.
inline constexpr std::array<A, 3> repairSequence{
    A::inspect, A::kneelRepair, A::proudRepair,
};
// The fifteen cases from oopsWrenchSlips on.
inline constexpr std::array<A, 15> reactionRoster{
    A::oopsWrenchSlips, A::surprisePartPops, A::confusedWhichPart, A::proudRepair, A::startledSparks,
    A::frustratedBolt, A::thinking, A::idea, A::tooHeavy, A::tired, A::messyGrease, A::cleanUp, A::checkList,
    A::help, A::happyDance,
};

}  // namespace VidazActions

}  // namespace glimmets
