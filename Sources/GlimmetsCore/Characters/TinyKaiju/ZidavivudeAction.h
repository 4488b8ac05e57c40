#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace glimmets {

// Zidavivude's actions, in declaration order.
enum class ZidavivudeAction : std::uint8_t {
    excitedFlutter, monitorBonk, glowChase,
};

inline constexpr std::array<ZidavivudeAction, 3> allZidavivudeActions = {
    ZidavivudeAction::excitedFlutter, ZidavivudeAction::monitorBonk, ZidavivudeAction::glowChase,
};

// The frame stems of one action, in play order.
std::vector<std::string> frameStems(ZidavivudeAction action);

}  // namespace glimmets
