#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Zireduv's actions, in declaration order.
enum class ZireduvAction : std::uint8_t {
    maskPeek, shush, innocent, giggle, tease, rest, pounce, ofudaInspect,
};

inline constexpr std::array<ZireduvAction, 8> allZireduvActions = {
    ZireduvAction::maskPeek, ZireduvAction::shush, ZireduvAction::innocent, ZireduvAction::giggle,
    ZireduvAction::tease,    ZireduvAction::rest,  ZireduvAction::pounce,   ZireduvAction::ofudaInspect,
};

// Stem of the action's large (400-pixel) art.
std::string_view largePixelStem(ZireduvAction action);

// largePixelStem of every action, in declaration order.
std::vector<std::string> zireduvLargePixelStems();

}  // namespace glimmets
