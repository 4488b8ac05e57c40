#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Zadi's actions, in declaration order.
enum class ZadiAction : std::uint8_t {
    stir, sniff, hungryLook, emptyBowl, wipe, slurp, sleep,
};

inline constexpr std::array<ZadiAction, 7> allZadiActions = {
    ZadiAction::stir, ZadiAction::sniff, ZadiAction::hungryLook, ZadiAction::emptyBowl,
    ZadiAction::wipe, ZadiAction::slurp, ZadiAction::sleep,
};

// Stem of the action's large (400-pixel) art.
std::string_view largePixelStem(ZadiAction action);

// largePixelStem of every action, in declaration order.
std::vector<std::string> zadiLargePixelStems();

}  // namespace glimmets
