#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Dizu's actions, in declaration order.
enum class DizuAction : std::uint8_t {
    staffLean, beardStroke, glance, backHurts, teaSip, sleep,
};

inline constexpr std::array<DizuAction, 6> allDizuActions = {
    DizuAction::staffLean, DizuAction::beardStroke, DizuAction::glance,
    DizuAction::backHurts, DizuAction::teaSip,      DizuAction::sleep,
};

// Stem of the action's large (400-pixel) art.
std::string_view largePixelStem(DizuAction action);

// largePixelStem of every action, in declaration order.
std::vector<std::string> dizuLargePixelStems();

}  // namespace glimmets
