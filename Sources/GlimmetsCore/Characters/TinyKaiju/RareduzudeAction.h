#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glimmets {

// Rareduzude's actions, in declaration order.
enum class RareduzudeAction : std::uint8_t {
    curiousReach, grabWrap, mouseCapture, angry, annoyed, crossedTentacles, earScratch, grooming, wiggle, sleep,
};

inline constexpr std::array<RareduzudeAction, 10> allRareduzudeActions = {
    RareduzudeAction::curiousReach, RareduzudeAction::grabWrap, RareduzudeAction::mouseCapture,
    RareduzudeAction::angry,        RareduzudeAction::annoyed,  RareduzudeAction::crossedTentacles,
    RareduzudeAction::earScratch,   RareduzudeAction::grooming, RareduzudeAction::wiggle,
    RareduzudeAction::sleep,
};

// The frame stems of one action, in play order.
std::vector<std::string> frameStems(RareduzudeAction action);

}  // namespace glimmets
